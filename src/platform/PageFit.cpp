#include "platform/PageFit.h"

#include <algorithm>
#include <cmath>

namespace dulo {

QRectF PageFit::fitPageOnSheet(const QSizeF &page, const QRectF &sheet)
{
    const bool usable = page.width() > 0 && page.height() > 0 && sheet.width() > 0 &&
                        sheet.height() > 0 && std::isfinite(page.width()) &&
                        std::isfinite(page.height()) && std::isfinite(sheet.width()) &&
                        std::isfinite(sheet.height());
    if (!usable)
        return {};
    const double scale =
        std::min({1.0, sheet.width() / page.width(), sheet.height() / page.height()});
    const QSizeF size = page * scale;
    return {sheet.x() + (sheet.width() - size.width()) / 2,
            sheet.y() + (sheet.height() - size.height()) / 2, size.width(), size.height()};
}

} // namespace dulo
