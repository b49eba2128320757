#include "platform/Preferences.h"

#include <QSettings>

#include <algorithm>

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
    // The text is trimmed before this test, so a setting of blanks alone also gives the default.
    if (text.isEmpty())
        return QUrl(QLatin1String(kDefaultBulletinsAddress));
    // Strict parsing does not repair malformed text: the result is then an invalid QUrl.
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

namespace {

// The company details live in a group of their own.
struct CompanyKey
{
    const char *key;
    QString CompanyDetails::*field;
};

constexpr CompanyKey kCompanyKeys[] = {
    {"Company/Name", &CompanyDetails::name},
    {"Company/Address", &CompanyDetails::address},
    {"Company/Phone", &CompanyDetails::phone},
    {"Company/Email", &CompanyDetails::email},
    {"Company/LicenceNumber", &CompanyDetails::licenceNumber},
    {"Company/Logo", &CompanyDetails::logoPath},
    {"Company/PaymentTerms", &CompanyDetails::paymentTerms},
    {"Company/Inclusions", &CompanyDetails::inclusions},
    {"Company/Exclusions", &CompanyDetails::exclusions},
};
constexpr const char *kValidityDaysKey = "Company/ValidityDays";

} // namespace

CompanyDetails Preferences::companyDetails() const
{
    CompanyDetails details;
    for (const CompanyKey &entry : kCompanyKeys)
        details.*entry.field = m_settings.value(QLatin1String(entry.key)).toString();
    bool ok = false;
    // The 30 here covers an absent key, and the 30 below covers text that is no number: "abc"
    // gives 30, "0" gives 1 and "5000" gives 3650.
    const int days = m_settings.value(QLatin1String(kValidityDaysKey), 30).toInt(&ok);
    // A settings file edited by hand may hold anything: an offer stands for a day at least
    // and ten years at most.
    details.validityDays = ok ? std::clamp(days, 1, 3650) : 30;
    return details;
}

void Preferences::setCompanyDetails(const CompanyDetails &details)
{
    for (const CompanyKey &entry : kCompanyKeys)
        m_settings.setValue(QLatin1String(entry.key), details.*entry.field);
    m_settings.setValue(QLatin1String(kValidityDaysKey), details.validityDays);
}

} // namespace dulo
