#include "platform/QtFilePanels.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>

namespace dulo {

namespace {

// A file dialog that will not accept a file of another type: the Open button does nothing for
// it, as if the file were greyed out. Qt's own dialog is used so that this check applies. With a
// choice of types, a name typed without an extension takes the one of the filter chosen.
class TypedFileDialog : public QFileDialog
{
public:
    TypedFileDialog(QWidget *parent, const QList<dulo::FileType> &types)
        : QFileDialog(parent), m_types(types)
    {
        setOption(QFileDialog::DontUseNativeDialog);
        QStringList filters;
        for (const dulo::FileType &type : types)
            filters.append(type.filter());
        setNameFilters(filters);
        setDefaultSuffix(types.front().extension);
        connect(this, &QFileDialog::filterSelected, this,
                [this](const QString &filter) { setDefaultSuffix(chosenType(filter).extension); });
    }

    // The type of the file's name, else that of the filter chosen.
    const dulo::FileType &typeFor(const QString &path) const
    {
        for (const dulo::FileType &type : m_types) {
            if (type.matches(path))
                return type;
        }
        return chosenType(selectedNameFilter());
    }

    void accept() override
    {
        if (acceptMode() == QFileDialog::AcceptOpen) {
            const QStringList files = selectedFiles();
            if (files.isEmpty() || QFileInfo(files.front()).isDir() || !matchesAny(files.front())) {
                // Let the dialog step into a folder; refuse a file of the wrong type.
                if (!files.isEmpty() && QFileInfo(files.front()).isDir())
                    QFileDialog::accept();
                return;
            }
        } else {
            // "plan.txt" becomes "plan.txt.dulo" before the dialog asks about replacing a file,
            // so that it asks about the file that will really be written.
            const QStringList files = selectedFiles();
            if (!files.isEmpty() && !QFileInfo(files.front()).isDir() && !matchesAny(files.front()))
                selectFile(
                    typeFor(files.front()).withExtension(QFileInfo(files.front()).fileName()));
        }
        QFileDialog::accept();
    }

private:
    const dulo::FileType &chosenType(const QString &filter) const
    {
        for (const dulo::FileType &type : m_types) {
            if (type.filter() == filter)
                return type;
        }
        return m_types.front();
    }
    bool matchesAny(const QString &path) const
    {
        return std::any_of(m_types.begin(), m_types.end(),
                           [&](const dulo::FileType &type) { return type.matches(path); });
    }

    QList<dulo::FileType> m_types;
};

QString startFolder(const QString &lastFolder)
{
    return lastFolder.isEmpty() ? QDir::homePath() : lastFolder;
}

} // namespace

QString QtFilePanels::openFile(QWidget *parent, const FileType &type)
{
    TypedFileDialog dialog(parent, {type});
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDirectory(startFolder(m_lastFolder));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = dialog.selectedFiles().front();
    m_lastFolder = QFileInfo(path).absolutePath();
    return path;
}

QString QtFilePanels::saveFile(QWidget *parent, const FileType &type, const QString &suggestedPath)
{
    return saveFileOfTypes(parent, {type}, suggestedPath);
}

QString QtFilePanels::saveFileOfTypes(QWidget *parent, const QList<FileType> &types,
                                      const QString &suggestedPath)
{
    if (types.isEmpty())
        return {};
    TypedFileDialog dialog(parent, types);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QFileInfo suggested(suggestedPath);
    if (suggested.isAbsolute())
        dialog.setDirectory(suggested.absolutePath());
    else
        dialog.setDirectory(startFolder(m_lastFolder));
    // A suggested file of one of the types starts with that type's filter.
    const FileType &start = dialog.typeFor(suggested.fileName());
    dialog.selectNameFilter(start.filter());
    dialog.setDefaultSuffix(start.extension);
    dialog.selectFile(start.withExtension(suggested.fileName()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().front();
    const QString path = dialog.typeFor(chosen).withExtension(chosen);
    m_lastFolder = QFileInfo(path).absolutePath();
    return path;
}

} // namespace dulo
