#include "platform/FilePanels.h"

#include <QFileInfo>

#include <algorithm>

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

FileType FileType::plan()
{
    return {QStringLiteral("pdf"),
            QStringLiteral("Plan"),
            {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
             QStringLiteral("tif"), QStringLiteral("tiff")}};
}

FileType FileType::priceSheet()
{
    return {QStringLiteral("xlsx"),
            QStringLiteral("Price sheet"),
            {QStringLiteral("ods"), QStringLiteral("csv")}};
}

QString FileType::filter() const
{
    QString patterns = QStringLiteral("*.") + extension;
    for (const QString &other : otherExtensions)
        patterns += QStringLiteral(" *.") + other;
    return description + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

bool FileType::matches(const QString &path) const
{
    const QFileInfo info(path);
    if (info.completeBaseName().isEmpty())
        return false;
    const QString suffix = info.suffix();
    if (suffix.compare(extension, Qt::CaseInsensitive) == 0)
        return true;
    return std::any_of(otherExtensions.begin(), otherExtensions.end(), [&](const QString &other) {
        return suffix.compare(other, Qt::CaseInsensitive) == 0;
    });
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

QString FilePanels::saveFileOfTypes(QWidget *parent, const QList<FileType> &types,
                                    const QString &suggestedPath)
{
    return types.isEmpty() ? QString() : saveFile(parent, types.front(), suggestedPath);
}

} // namespace dulo
