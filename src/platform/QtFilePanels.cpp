#include "platform/QtFilePanels.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace dulo {

namespace {

// A file dialog that will not accept a file of another type: the Open button does nothing for
// it, as if the file were greyed out. Qt's own dialog is used so that this check applies.
class TypedFileDialog : public QFileDialog
{
public:
    TypedFileDialog(QWidget *parent, const dulo::FileType &type) : QFileDialog(parent), m_type(type)
    {
        setOption(QFileDialog::DontUseNativeDialog);
        setNameFilter(type.filter());
        setDefaultSuffix(type.extension);
    }

    void accept() override
    {
        if (acceptMode() == QFileDialog::AcceptOpen) {
            const QStringList files = selectedFiles();
            if (files.isEmpty() || QFileInfo(files.front()).isDir() ||
                !m_type.matches(files.front())) {
                // Let the dialog step into a folder; refuse a file of the wrong type.
                if (!files.isEmpty() && QFileInfo(files.front()).isDir())
                    QFileDialog::accept();
                return;
            }
        } else {
            // "plan.txt" becomes "plan.txt.dulo" before the dialog asks about replacing a file,
            // so that it asks about the file that will really be written.
            const QStringList files = selectedFiles();
            if (!files.isEmpty() && !QFileInfo(files.front()).isDir() &&
                !m_type.matches(files.front()))
                selectFile(m_type.withExtension(QFileInfo(files.front()).fileName()));
        }
        QFileDialog::accept();
    }

private:
    dulo::FileType m_type;
};

QString startFolder(const QString &lastFolder)
{
    return lastFolder.isEmpty() ? QDir::homePath() : lastFolder;
}

} // namespace

QString QtFilePanels::openFile(QWidget *parent, const FileType &type)
{
    TypedFileDialog dialog(parent, type);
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
    TypedFileDialog dialog(parent, type);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QFileInfo suggested(suggestedPath);
    if (suggested.isAbsolute())
        dialog.setDirectory(suggested.absolutePath());
    else
        dialog.setDirectory(startFolder(m_lastFolder));
    dialog.selectFile(type.withExtension(suggested.fileName()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = type.withExtension(dialog.selectedFiles().front());
    m_lastFolder = QFileInfo(path).absolutePath();
    return path;
}

} // namespace dulo
