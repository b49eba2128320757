#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

class QSettings;

namespace dulo {

// Who sends the proposals: the contractor's or distributor's own details, printed at the head
// of every proposal, and the terms the offer is made on.
struct CompanyDetails
{
    QString name;
    QString address;
    QString phone;
    QString email;
    QString licenceNumber;
    // A PNG or SVG picture; empty for none.
    QString logoPath;
    QString paymentTerms;
    // How many days after the proposal's date the offer stands.
    int validityDays = 30;
    // What a price takes in and leaves out, printed under the scope of work of every proposal
    // whose project has no texts of its own.
    QString inclusions;
    QString exclusions;

    bool operator==(const CompanyDetails &) const = default;
};

// The user's settings of the application, kept in a QSettings store that the caller owns:
// the printed pages of the print settings dialog (ten true-or-false keys), the address of
// the technical bulletins page and the size and place of the document window.
class Preferences
{
public:
    // Key of the bulletins address.
    static constexpr const char *kBulletinsAddressKey = "TechnicalBulletinsAddress";
    // Key of the document window's size and place.
    static constexpr const char *kWindowGeometryKey = "DocumentWindowGeometry";
    // Where the technical bulletins are published unless the setting says otherwise.
    static constexpr const char *kDefaultBulletinsAddress =
        "https://www.duloestimator.example/resource-center/technical-bulletins/";

    explicit Preferences(QSettings &settings);

    // False when the key was never written.
    bool boolValue(const QString &key) const;
    void setBoolValue(const QString &key, bool value);

    // The bulletins address as the setting holds it (the default when absent or empty). It may
    // be anything the user typed into the settings file; openWebAddress decides whether it is
    // opened.
    QUrl bulletinsAddress() const;
    void setBulletinsAddress(const QUrl &address);

    // The size and place of the last document window that closed, as QWidget::saveGeometry
    // gives it (empty when no window has closed yet).
    QByteArray windowGeometry() const;
    void setWindowGeometry(const QByteArray &geometry);

    // The company details of the proposals (the defaults until they are first saved).
    CompanyDetails companyDetails() const;
    void setCompanyDetails(const CompanyDetails &details);

    QSettings &settings() const { return m_settings; }

private:
    QSettings &m_settings;
};

} // namespace dulo
