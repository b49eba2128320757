// The preferences dialog: the company details and terms of the proposals.
#include "platform/Preferences.h"
#include "ui/dialogs/DULOPreferencesWindowController.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

class PreferencesTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        m_settings = std::make_unique<QSettings>(m_folder->filePath(QStringLiteral("s.ini")),
                                                 QSettings::IniFormat);
        m_preferences = std::make_unique<dulo::Preferences>(*m_settings);
    }

    void detailsAreKeptOnOkOnly()
    {
        {
            DULOPreferencesWindowController dialog(*m_preferences);
            QCOMPARE(dialog.findChild<QSpinBox *>(QStringLiteral("validityDays"))->value(), 30);
            QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("companyName")),
                             QStringLiteral("Prairie <ICF> & Sons"));
            dialog.findChild<QPlainTextEdit *>(QStringLiteral("paymentTerms"))
                ->setPlainText(QStringLiteral("Half on signing, half on completion."));
            dialog.findChild<QSpinBox *>(QStringLiteral("validityDays"))->setValue(45);
            dialog.findChild<QPlainTextEdit *>(QStringLiteral("inclusions"))
                ->setPlainText(QStringLiteral("Forms, rebar\nand bracing.\n"));
            dialog.findChild<QPlainTextEdit *>(QStringLiteral("exclusions"))
                ->setPlainText(QStringLiteral("Excavation & backfill."));
            QVERIFY(m_settings->allKeys().isEmpty());
            dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        }
        dulo::CompanyDetails details = m_preferences->companyDetails();
        QCOMPARE(details.name, QStringLiteral("Prairie <ICF> & Sons"));
        QCOMPARE(details.paymentTerms, QStringLiteral("Half on signing, half on completion."));
        QCOMPARE(details.validityDays, 45);
        QCOMPARE(details.inclusions, QStringLiteral("Forms, rebar\nand bracing."));
        QCOMPARE(details.exclusions, QStringLiteral("Excavation & backfill."));

        {
            DULOPreferencesWindowController dialog(*m_preferences);
            QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("companyName"))->text(),
                     details.name);
            QCOMPARE(
                dialog.findChild<QPlainTextEdit *>(QStringLiteral("inclusions"))->toPlainText(),
                details.inclusions);
            dialog.findChild<QLineEdit *>(QStringLiteral("companyName"))->clear();
            dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        }
        QCOMPARE(m_preferences->companyDetails(), details);
    }

    void aHandEditedValidityStaysSensible()
    {
        m_settings->setValue(QStringLiteral("Company/ValidityDays"), QStringLiteral("-4"));
        QCOMPARE(m_preferences->companyDetails().validityDays, 1);
        m_settings->setValue(QStringLiteral("Company/ValidityDays"), QStringLiteral("soon"));
        QCOMPARE(m_preferences->companyDetails().validityDays, 30);
    }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<dulo::Preferences> m_preferences;
};

QTEST_MAIN(PreferencesTest)
#include "preferences_test.moc"
