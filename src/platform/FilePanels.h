#pragma once

#include <QString>

class QWidget;

namespace dulo {

// One kind of file the application opens and saves, named by its extension.
struct FileType
{
    QString extension;   // without the dot: "dulo", "dp", "dci"
    QString description; // shown in the panel's filter

    static FileType project();
    static FileType priceList();
    static FileType customItemTemplate();
    static FileType pdf();
    static FileType spreadsheet();

    // "Dulo Estimator project (*.dulo)"
    QString filter() const;
    // Whether the file's name ends in ".extension" (any letter case).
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
};

} // namespace dulo
