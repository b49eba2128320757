// The custom item form and the tab toggle dialog of the job summary, on their own.
#include "PageDriver.h"

#include "model/DULOCustomItem.h"
#include "ui/dialogs/DULOCustomItemFormWindowController.h"
#include "ui/dialogs/DULOTabToggleWindowController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

using namespace PageDriver;

namespace {

// A line tied to the workbook, as the form tests need it. The division is deliberate: 10480 / 316
// does not end after two decimals, so a rate that was kept can be told from one read back out of
// the rounded text.
DULOCustomItem manHoursLine()
{
    DULOCustomItem line;
    line.name = "Total Man Hours";
    line.unit = "Hours";
    line.quantity = 316;
    line.cost = 10480.0 / 316; // $33.1645… an hour
    line.tiedToWorkbook = true;
    line.calculatorType = DULOCalculatorType::ManHours;
    return line;
}

} // namespace

class CustomItemDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test and each data row, failed ones too. The default locale belongs to the
    // whole process, so without this a de_DE row would change how the later tests read and show
    // numbers.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void numberFieldsTakeKeystrokes_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("saved");
        QTest::newRow("letter cleaned away") << "en_US"
                                             << "12x5"
                                             << "125" << 125.0;
        QTest::newRow("unfinished minus") << "en_US"
                                          << "-"
                                          << "-" << 0.0;
        QTest::newRow("negative") << "en_US"
                                  << "-2.5"
                                  << "-2.5" << -2.5;
        QTest::newRow("second point") << "en_US"
                                      << "1.2.5"
                                      << "1.2.5" << 1.2;
        QTest::newRow("decimal comma") << "de_DE"
                                       << "12,5"
                                       << "12,5" << 12.5;
        QTest::newRow("full stop in Germany") << "de_DE"
                                              << "12.5"
                                              << "12.5" << 12.5;
        // An English comma groups thousands: "12,5" may still become "12,500", and until then
        // the figure is what it starts with.
        QTest::newRow("group not finished") << "en_US"
                                            << "12,5"
                                            << "12,5" << 12.0;
        QTest::newRow("thousands grouped") << "en_US"
                                           << "1,234.5"
                                           << "1,234.5" << 1234.5;
        QTest::newRow("thousands grouped in Germany") << "de_DE"
                                                      << "1.234,5"
                                                      << "1.234,5" << 1234.5;
    }
    void numberFieldsTakeKeystrokes()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(double, saved);
        QLocale::setDefault(QLocale(locale));
        DULOCustomItemFormWindowController form;
        form.show();
        for (const char *name : {"quantity", "pricePerUnit"}) {
            auto *field = control<QLineEdit>(&form, name);
            type(field, typed);
            QCOMPARE(field->text(), shown);
        }
        const DULOCustomItem line = form.customItem();
        QCOMPARE(line.quantity, saved);
        QCOMPARE(line.cost, saved);
    }

    // The first callback opens the dialog and the second works it while it is open. A null item
    // asks for a new line; saving it untouched still returns a line, which is how the caller tells
    // Save from Cancel.
    void emptyFormSavesAnEmptyVisibleLine()
    {
        std::optional<DULOCustomItem> line;
        withModal(
            [&] { line = DULOCustomItemFormWindowController::editCustomItem(nullptr, nullptr); },
            [](QWidget *form) {
                QTest::mouseClick(control<QPushButton>(form, "save"), Qt::LeftButton);
            });
        // Must come before the checks below: it leaves the test when the optional is empty, so
        // they never dereference nothing.
        QVERIFY(line);
        QCOMPARE(line->name, std::string());
        QCOMPARE(line->quantity, 0.0);
        QCOMPARE(line->unit, std::string());
        QCOMPARE(line->cost, 0.0);
        QVERIFY(!line->tiedToWorkbook);
        QVERIFY(line->visible);
    }

    void cancelGivesNothing()
    {
        const DULOCustomItem shown = manHoursLine();
        // Starts out filled, so that an empty result can only have come from the cancelled dialog.
        std::optional<DULOCustomItem> line = shown;
        withModal(
            [&] { line = DULOCustomItemFormWindowController::editCustomItem(nullptr, &shown); },
            [](QWidget *form) {
                // A price is typed first to show that Cancel discards an edit and does not hand it
                // back.
                type(control<QLineEdit>(form, "pricePerUnit"), QStringLiteral("9"));
                QTest::mouseClick(control<QPushButton>(form, "cancel"), Qt::LeftButton);
            });
        QVERIFY(!line);
    }

    // Name, quantity and unit of a tied line are locked and only the price is open. The lock must
    // not lose the locked values: they have to come back from customItem() unchanged.
    void generatedLineOnlyTakesAPrice()
    {
        const DULOCustomItem shown = manHoursLine();
        DULOCustomItemFormWindowController form;
        form.setCustomItem(&shown);
        QVERIFY(!control<QLineEdit>(&form, "name")->isEnabled());
        QVERIFY(!control<QLineEdit>(&form, "quantity")->isEnabled());
        QVERIFY(!control<QComboBox>(&form, "unit")->isEnabled());
        auto *price = control<QLineEdit>(&form, "pricePerUnit");
        QVERIFY(price->isEnabled());
        QCOMPARE(control<QLineEdit>(&form, "name")->text(), QStringLiteral("Total Man Hours"));
        // 33.1645… is shown with two decimals, which is why the form cannot simply read the price
        // back from this text.
        QCOMPARE(price->text(), QStringLiteral("33.16"));

        // Saved as shown, the rate keeps all of its decimals.
        QCOMPARE(form.customItem().cost, shown.cost);
        // Once the text is really edited, the typed 45 replaces the kept rate, while the quantity
        // of 316 and the tie to the workbook stay.
        clear(price);
        type(price, QStringLiteral("45"));
        const DULOCustomItem saved = form.customItem();
        QCOMPARE(saved.cost, 45.0);
        QCOMPARE(saved.quantity, 316.0);
        QCOMPARE(saved.name, shown.name);
        QVERIFY(saved.tiedToWorkbook);
    }

    // Nothing sets tiedToWorkbook here, so every field is open. The price is left alone on
    // purpose: 250 must survive while the name, unit and quantity around it change.
    void ownLineIsEditedWhole()
    {
        DULOCustomItem shown;
        shown.name = "Permit";
        shown.unit = "Each";
        shown.quantity = 1;
        shown.cost = 250;
        DULOCustomItemFormWindowController form;
        form.setCustomItem(&shown);
        auto *name = control<QLineEdit>(&form, "name");
        clear(name);
        type(name, QStringLiteral("Building permit"));
        control<QComboBox>(&form, "unit")->setCurrentText(QStringLiteral("Lump Sum"));
        auto *quantity = control<QLineEdit>(&form, "quantity");
        clear(quantity);
        type(quantity, QStringLiteral("2"));
        const DULOCustomItem saved = form.customItem();
        QCOMPARE(saved.name, std::string("Building permit"));
        QCOMPARE(saved.unit, std::string("Lump Sum"));
        QCOMPARE(saved.quantity, 2.0);
        QCOMPARE(saved.cost, 250.0);
        QVERIFY(!saved.tiedToWorkbook);
    }

    // Only tilt is switched off beforehand, so the boxes must follow the given kinds and not a
    // fixed state. Clicking man hours then changes one more.
    void tabToggleShowsAndSavesTheKinds()
    {
        DULOTabToggleWindowController::Kinds kinds;
        kinds.summarizeTilt = false;
        DULOTabToggleWindowController::Kinds chosen;
        withModal([&] { chosen = DULOTabToggleWindowController::chooseKinds(nullptr, kinds); },
                  [](QWidget *dialog) {
                      QVERIFY(control<QCheckBox>(dialog, "wallParts")->isChecked());
                      QVERIFY(control<QCheckBox>(dialog, "rebar")->isChecked());
                      QVERIFY(control<QCheckBox>(dialog, "concrete")->isChecked());
                      QVERIFY(!control<QCheckBox>(dialog, "tilt")->isChecked());
                      control<QCheckBox>(dialog, "manHours")->click();
                      QTest::mouseClick(control<QPushButton>(dialog, "save"), Qt::LeftButton);
                  });
        // Built from the input with a single flip, so the comparison also proves that the kinds
        // nobody clicked, tilt among them, came back as they went in.
        DULOTabToggleWindowController::Kinds expected = kinds;
        expected.summarizeManHours = false;
        QVERIFY(chosen == expected);
    }

    void tabToggleHasNoWayOutButSave()
    {
        DULOTabToggleWindowController::Kinds chosen;
        // Starts false and is checked after the dialog has gone, so the test also fails if the
        // callback never reaches the line that sets it.
        bool stayedOpen = false;
        withModal([&] { chosen = DULOTabToggleWindowController::chooseKinds(nullptr, {}); },
                  [&](QWidget *dialog) {
                      const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
                      QCOMPARE(buttons.size(), 1);
                      QCOMPARE(buttons.front()->text(), QStringLiteral("Save"));
                      QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
                      // The change is made before the attempts to leave. Its presence in the
                      // result shows that Escape and close() neither ended the dialog nor reset
                      // the boxes.
                      control<QCheckBox>(dialog, "rebar")->click();
                      QTest::keyClick(dialog, Qt::Key_Escape);
                      // close() returns false when the widget refuses its close event, so this
                      // tests the refusal itself and not just a missing title bar button.
                      QVERIFY(!dialog->close());
                      stayedOpen = dialog->isVisible();
                      QTest::mouseClick(buttons.front(), Qt::LeftButton);
                  });
        QVERIFY(stayedOpen);
        QVERIFY(!chosen.summarizeRebar);
    }
};

QTEST_MAIN(CustomItemDialogsTest)
#include "customitemdialogs_test.moc"
