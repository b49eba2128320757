/*
 * Checks web addresses and passes those that qualify to the desktop's URL handler.
 */
#include "platform/WebAddress.h"

#include <QDesktopServices>

namespace dulo {

bool isOpenableWebAddress(const QUrl &address)
{
    // "http:page" is valid but has no host, so the scheme test alone would accept it.
    if (!address.isValid() || address.host().isEmpty())
        return false;
    const QString scheme = address.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool openWebAddress(const QUrl &address)
{
    if (!isOpenableWebAddress(address))
        return false;
    return QDesktopServices::openUrl(address);
}

} // namespace dulo
