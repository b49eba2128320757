/*
 * Describes the file types the panels offer and tests or completes file names against them;
 * withExtension relies on matches to leave a fitting path alone.
 */
#include "platform/FilePanels.h"

#include <QFileInfo>

namespace dulo {

FileType FileType::project()
{
    return {QStringLiteral("dulo"), QStringLiteral("Dulo Estimator project")};
}

FileType FileType::priceList()
{
    return {QStringLiteral("dp"), QStringLiteral("Dulo Estimator price list")};
}

FileType FileType::customItemTemplate()
{
    return {QStringLiteral("dci"), QStringLiteral("Dulo Estimator custom item template")};
}

FileType FileType::pdf()
{
    return {QStringLiteral("pdf"), QStringLiteral("PDF document")};
}

FileType FileType::spreadsheet()
{
    return {QStringLiteral("xlsx"), QStringLiteral("Excel workbook")};
}

QString FileType::filter() const
{
    return description + QStringLiteral(" (*.") + extension + QLatin1Char(')');
}

bool FileType::matches(const QString &path) const
{
    // Only the last suffix counts, and a bare ".dulo" is refused because nothing stands before the
    // dot.
    return QFileInfo(path).suffix().compare(extension, Qt::CaseInsensitive) == 0 &&
           QFileInfo(path).completeBaseName().size() > 0;
}

QString FileType::withExtension(const QString &path) const
{
    if (path.isEmpty() || matches(path))
        return path;
    QString result = path;
    // Reuses a trailing dot: "house." becomes "house.dulo", while "house.pdf" becomes
    // "house.pdf.dulo".
    if (!result.endsWith(QLatin1Char('.')))
        result += QLatin1Char('.');
    return result + extension;
}

} // namespace dulo
