// The preferences dialog: the company details and terms of the proposals.
#include "platform/Preferences.h"
#include "ui/dialogs/DULOPreferencesWindowController.h"

#include <QBuffer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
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

    void aChosenLogoIsShown_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QImage wide(600, 100, QImage::Format_RGB32);
        wide.fill(Qt::darkGreen);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        wide.save(&buffer, "PNG");
        QTest::newRow("PNG") << "logo.png" << png;
        QTest::newRow("SVG") << "logo.svg"
                             << QByteArray("<?xml version=\"1.0\"?>\n<svg "
                                           "xmlns=\"http://www.w3.org/2000/svg\" width=\"90\" "
                                           "height=\"300\"><rect width=\"90\" height=\"300\" "
                                           "fill=\"navy\"/></svg>\n");
    }
    void aChosenLogoIsShown()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QString path = writeFile(name, bytes);
        DULOPreferencesWindowController dialog(*m_preferences);
        QVERIFY(!preview(dialog)->isVisibleTo(&dialog));
        QVERIFY(dialog.takeLogo(path));
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("logoPath"))->text(), path);
        QVERIFY(preview(dialog)->isVisibleTo(&dialog));
        QVERIFY(!problem(dialog)->isVisibleTo(&dialog));
        // Drawn whole, 240 x 60 at the most.
        const QPixmap shown = preview(dialog)->pixmap();
        QVERIFY(!shown.isNull());
        const QSizeF size = shown.deviceIndependentSize();
        QVERIFY2(size.width() <= 240 && size.height() <= 60 &&
                     (size.width() == 240 || size.height() == 60),
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));

        // Shown again when the dialog opens with it.
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(m_preferences->companyDetails().logoPath, path);
        DULOPreferencesWindowController again(*m_preferences);
        QVERIFY(!preview(again)->pixmap().isNull());
    }

    void aFileThatIsNoPictureIsRefusedWithItsNameAndWhy_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why");
        QTest::newRow("text") << "notes.png" << QByteArray("Call the pump truck at 7")
                              << "it is not a PNG or SVG picture";
        QTest::newRow("too large")
            << "huge.png" << QByteArray("\x89PNG\r\n\x1a\n").append(5'000'000, 'x')
            << "it is larger than 4 MB";
        QTest::newRow("folder") << "pictures" << QByteArray() << "It is a folder";
    }
    void aFileThatIsNoPictureIsRefusedWithItsNameAndWhy()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        const QString path = bytes.isEmpty() ? m_folder->filePath(name) : writeFile(name, bytes);
        if (bytes.isEmpty())
            QVERIFY(QDir().mkdir(path));
        const QString before = writeFile(QStringLiteral("before.svg"), kSquare);
        DULOPreferencesWindowController dialog(*m_preferences);
        QVERIFY(dialog.takeLogo(before));
        QVERIFY(!dialog.takeLogo(path));
        // The logo chosen before stays, and is still shown.
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("logoPath"))->text(), before);
        QVERIFY(!preview(dialog)->pixmap().isNull());
        QVERIFY(problem(dialog)->isVisibleTo(&dialog));
        QCOMPARE(problem(dialog)->text(),
                 QStringLiteral("%1 was not taken as the logo: %2.").arg(name, why));
    }

    // Typed into the field rather than chosen: OK keeps the dialog open until the field names
    // a picture or nothing; the other details are kept as typed meanwhile.
    void aTypedLogoThatIsNoPictureIsNotSaved()
    {
        const QString notes = writeFile(QStringLiteral("notes.txt"), "Pump truck at 7");
        DULOPreferencesWindowController dialog(*m_preferences);
        dialog.show();
        QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("companyName")),
                         QStringLiteral("Prairie ICF"));
        auto *logo = dialog.findChild<QLineEdit *>(QStringLiteral("logoPath"));
        QTest::keyClicks(logo, notes);
        QPushButton *ok = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        ok->click();
        QVERIFY(dialog.isVisible());
        QVERIFY(m_settings->allKeys().isEmpty());
        QCOMPARE(problem(dialog)->text(),
                 QStringLiteral("notes.txt cannot be used as the logo: it is not a PNG or SVG "
                                "picture."));
        logo->clear();
        ok->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(m_preferences->companyDetails().name, QStringLiteral("Prairie ICF"));
        QCOMPARE(m_preferences->companyDetails().logoPath, QString());
    }

    // A logo kept from before whose file has gone since is said, and holds nothing up.
    void aKeptLogoThatHasGoneIsSaid()
    {
        dulo::CompanyDetails details;
        details.logoPath = m_folder->filePath(QStringLiteral("gone.png"));
        m_preferences->setCompanyDetails(details);
        DULOPreferencesWindowController dialog(*m_preferences);
        QVERIFY(problem(dialog)->isVisibleTo(&dialog));
        QVERIFY(problem(dialog)->text().startsWith(
            QStringLiteral("gone.png cannot be used as the logo: ")));
        dialog.findChild<QLineEdit *>(QStringLiteral("companyName"))
            ->setText(QStringLiteral("Ortiz"));
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(m_preferences->companyDetails().name, QStringLiteral("Ortiz"));
    }

    void aHandEditedValidityStaysSensible()
    {
        m_settings->setValue(QStringLiteral("Company/ValidityDays"), QStringLiteral("-4"));
        QCOMPARE(m_preferences->companyDetails().validityDays, 1);
        m_settings->setValue(QStringLiteral("Company/ValidityDays"), QStringLiteral("soon"));
        QCOMPARE(m_preferences->companyDetails().validityDays, 30);
    }

private:
    static constexpr const char *kSquare =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\"><rect "
        "width=\"40\" height=\"40\"/></svg>";

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_folder->filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    static QLabel *preview(const QDialog &dialog)
    {
        return dialog.findChild<QLabel *>(QStringLiteral("logoPreview"));
    }
    static QLabel *problem(const QDialog &dialog)
    {
        return dialog.findChild<QLabel *>(QStringLiteral("logoProblem"));
    }

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<dulo::Preferences> m_preferences;
};

QTEST_MAIN(PreferencesTest)
#include "preferences_test.moc"
