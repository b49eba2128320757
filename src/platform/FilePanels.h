#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace dulo {

// One kind of file the application opens and saves, named by its extension.
struct FileType
{
    QString extension;   // without the dot: "dulo", "dp", "dci"
    QString description; // shown in the panel's filter
    // Further extensions of the same kind of file, offered in the same filter: a distributor's
    // price sheet is an .xlsx, .ods or .csv file alike. A name given none of them gets
    // `extension`.
    QStringList otherExtensions = {};

    static FileType project();
    static FileType priceList();
    static FileType customItemTemplate();
    static FileType pdf();
    static FileType spreadsheet();
    // A distributor's price sheet to import: an Excel or OpenDocument spreadsheet, or CSV.
    static FileType priceSheet();
    // A plan to trace walls over: a PDF of drawings or a scanned sheet.
    static FileType plan();

    // "Dulo Estimator project (*.dulo)", "Price sheet (*.xlsx *.ods *.csv)"
    QString filter() const;
    // Whether the file's name ends in ".extension", or one of the other extensions (any letter
    // case).
    bool matches(const QString &path) const;
    // The path itself when it matches, else the path with ".extension" appended, so that a
    // project is never saved under a name the open panel would not offer again.
    QString withExtension(const QString &path) const;
};

// Asks the user for a file to open or a place to save, limited to one file type. Each call
// runs its panel modally over `parent` and returns the chosen path, or an empty string when
// the user cancelled.
class FilePanels
{
public:
    virtual ~FilePanels() = default;

    virtual QString openFile(QWidget *parent, const FileType &type) = 0;
    // `suggestedPath` is the file's current path or name; the result always ends in the type's
    // extension.
    virtual QString saveFile(QWidget *parent, const FileType &type,
                             const QString &suggestedPath) = 0;
    // The same with a choice of types, one filter each, the first chosen at the start: the
    // result ends in the extension of one of them, that of the filter chosen when the name
    // typed has none. The panels that offer no choice save as the first type.
    virtual QString saveFileOfTypes(QWidget *parent, const QList<FileType> &types,
                                    const QString &suggestedPath);
};

} // namespace dulo
