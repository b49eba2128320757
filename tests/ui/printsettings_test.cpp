// The print settings dialog: what it offers on first use, its page count and what it keeps.
#include "platform/Preferences.h"
#include "ui/dialogs/DULOPrintSettingsWindowController.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class PrintSettingsTest : public QObject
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

    void firstUseChoosesNothing()
    {
        DULOPrintSettingsWindowController dialog(*m_preferences, 3);
        for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
            QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
        QVERIFY(radio(dialog, "printCurrentWorksheetButton")->isChecked());
        QCOMPARE(pageCount(dialog), QStringLiteral("Page Count: 0"));
    }

    void pageCountFollowsTheChoices()
    {
        DULOPrintSettingsWindowController dialog(*m_preferences, 3);
        radio(dialog, "printAllWorksheetsButton")->click();
        for (const char *name :
             {"printConcreteCheckbox", "printWallCheckbox", "printSummaryCheckbox"})
            box(dialog, name)->click();
        QCOMPARE(pageCount(dialog), QStringLiteral("Page Count: 7"));
        box(dialog, "printManHourCheckbox")->click();
        QCOMPARE(pageCount(dialog), QStringLiteral("Page Count: 10"));
        box(dialog, "printManHourCheckbox")->click();
        radio(dialog, "printCurrentWorksheetButton")->click();
        QCOMPARE(pageCount(dialog), QStringLiteral("Page Count: 3"));
    }

    void okKeepsTheChoicesAndCancelDoesNot()
    {
        {
            DULOPrintSettingsWindowController dialog(*m_preferences, 1);
            box(dialog, "printManHourCheckbox")->click();
            box(dialog, "printJobSummaryCheckbox")->click();
            // Nothing is written before OK.
            QVERIFY(m_settings->allKeys().isEmpty());
            dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            QVERIFY(dialog.acceptedChanges());
        }
        for (const std::string_view key : DULOPrintSettings::getKeys()) {
            const QString name = QString::fromLatin1(key.data(), qsizetype(key.size()));
            QVERIFY2(m_settings->contains(name), qPrintable(name));
            QCOMPARE(m_preferences->boolValue(name),
                     name == u"PrintManHour" || name == u"PrintJobSummary");
        }
        {
            DULOPrintSettingsWindowController dialog(*m_preferences, 1);
            QVERIFY(box(dialog, "printManHourCheckbox")->isChecked());
            QVERIFY(box(dialog, "printJobSummaryCheckbox")->isChecked());
            box(dialog, "printTiltCheckbox")->click();
            dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
            QVERIFY(!dialog.acceptedChanges());
        }
        QCOMPARE(m_preferences->boolValue(QStringLiteral("PrintTilt")), false);
    }

    void footprintPageCountsForAProjectWithAFootprint_data()
    {
        QTest::addColumn<bool>("hasFootprint");
        QTest::addColumn<QString>("count");
        QTest::newRow("with a footprint") << true << QStringLiteral("Page Count: 2");
        QTest::newRow("without one") << false << QStringLiteral("Page Count: 1");
    }

    void footprintPageCountsForAProjectWithAFootprint()
    {
        QFETCH(bool, hasFootprint);
        QFETCH(QString, count);
        DULOPrintSettingsWindowController dialog(*m_preferences, 3, nullptr, hasFootprint);
        QCheckBox *footprint = box(dialog, "printFootprintCheckbox");
        QVERIFY(footprint);
        // Offered either way: the choice is kept for the next project.
        QVERIFY(footprint->isEnabled());
        box(dialog, "printJobSummaryCheckbox")->click();
        footprint->click();
        QCOMPARE(pageCount(dialog), count);
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(m_preferences->boolValue(QStringLiteral("PrintFootprint")), true);
        QVERIFY(dialog.getDuloPrintSettings().printFootprint);

        DULOPrintSettingsWindowController again(*m_preferences, 3, nullptr, hasFootprint);
        QVERIFY(box(again, "printFootprintCheckbox")->isChecked());
        QCOMPARE(pageCount(again), count);
    }

    void planUnderTheFootprintIsAChoiceOfItsOwn()
    {
        {
            DULOPrintSettingsWindowController dialog(*m_preferences, 3, nullptr, true);
            QCheckBox *plan = box(dialog, "printFootprintPlanCheckbox");
            QVERIFY(plan);
            QVERIFY(!plan->isChecked());
            box(dialog, "printFootprintCheckbox")->click();
            QCOMPARE(pageCount(dialog), QStringLiteral("Page Count: 1"));
            // The plan lies on the footprint page: no page more.
            plan->click();
            QCOMPARE(pageCount(dialog), QStringLiteral("Page Count: 1"));
            QVERIFY(dialog.getDuloPrintSettings().printFootprintPlan);
            dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        }
        QCOMPARE(m_preferences->boolValue(QStringLiteral("PrintFootprintPlan")), true);
        {
            DULOPrintSettingsWindowController dialog(*m_preferences, 3, nullptr, true);
            QVERIFY(box(dialog, "printFootprintPlanCheckbox")->isChecked());
            box(dialog, "printFootprintPlanCheckbox")->click();
            dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        }
        QCOMPARE(m_preferences->boolValue(QStringLiteral("PrintFootprintPlan")), false);
        QCOMPARE(m_preferences->boolValue(QStringLiteral("PrintFootprint")), true);
    }

private:
    static QCheckBox *box(QDialog &dialog, const char *name)
    {
        return dialog.findChild<QCheckBox *>(QLatin1String(name));
    }
    static QRadioButton *radio(QDialog &dialog, const char *name)
    {
        return dialog.findChild<QRadioButton *>(QLatin1String(name));
    }
    static QString pageCount(QDialog &dialog)
    {
        return dialog.findChild<QLabel *>(QStringLiteral("pageCount"))->text();
    }

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<dulo::Preferences> m_preferences;
};

QTEST_MAIN(PrintSettingsTest)
#include "printsettings_test.moc"
