#include "platform/Preferences.h"

#include <QSettings>

namespace dulo {

Preferences::Preferences(QSettings &settings) : m_settings(settings) {}

bool Preferences::boolValue(const QString &key) const
{
    return m_settings.value(key, false).toBool();
}

void Preferences::setBoolValue(const QString &key, bool value)
{
    m_settings.setValue(key, value);
}

QUrl Preferences::bulletinsAddress() const
{
    const QString text = m_settings.value(QLatin1String(kBulletinsAddressKey)).toString().trimmed();
    if (text.isEmpty())
        return QUrl(QLatin1String(kDefaultBulletinsAddress));
    return QUrl(text, QUrl::StrictMode);
}

void Preferences::setBulletinsAddress(const QUrl &address)
{
    m_settings.setValue(QLatin1String(kBulletinsAddressKey), address.toString());
}

QByteArray Preferences::windowGeometry() const
{
    return m_settings.value(QLatin1String(kWindowGeometryKey)).toByteArray();
}

void Preferences::setWindowGeometry(const QByteArray &geometry)
{
    m_settings.setValue(QLatin1String(kWindowGeometryKey), geometry);
}

} // namespace dulo
