#include "platform/LogoFile.h"

#include "platform/FileStorage.h"
#include "report/DULOCompanyDetails.h"

#include <QCoreApplication>

namespace dulo {

std::optional<LogoPicture> readLogoFile(const QString &path, QString *error)
{
    QString why;
    std::optional<std::string> bytes = readFileBytes(path, kLargestLogo, &why);
    std::optional<LogoPicture> logo;
    if (bytes && bytes->size() > kLargestLogo) {
        why = QCoreApplication::translate("dulo::LogoFile", "it is larger than 4 MB");
    } else if (bytes) {
        const std::int32_t type = DULOCompanyDetails::getImageTypeWithBytes(*bytes);
        if (type == DULOImageType::None)
            why = QCoreApplication::translate("dulo::LogoFile", "it is not a PNG or SVG picture");
        else
            logo = LogoPicture{std::move(*bytes), type};
    }
    if (!logo && error)
        *error = why;
    return logo;
}

} // namespace dulo
