// The job summary page in a document window: its lines and totals, the line commands with
// their questions, the template files, and the undo history of every change made there.
#include "DocumentFixture.h"
#include "PageDriver.h"

#include "files/DULOReadResult.h"
#include "model/DULOWorkbook.h"
#include "support/WorkedExample.h"
#include "ui/dialogs/DULOInfoPopupWindowController.h"
#include "ui/document/ProjectDocument.h"
#include "ui/edits/CustomLineEdits.h"
#include "ui/pages/DULOJobSummaryViewController.h"
#include "ui/pages/JobSummaryTableModel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <memory>

using namespace PageDriver;

namespace {

// A line as the contractor would enter it, built without the form. Fields not given here keep the
// defaults of the item.
std::shared_ptr<DULOCustomItem> ownLine(std::string name, double quantity, std::string unit,
                                        double cost, bool visible = true)
{
    auto item = std::make_shared<DULOCustomItem>();
    item->name = std::move(name);
    item->quantity = quantity;
    item->unit = std::move(unit);
    item->cost = cost;
    item->visible = visible;
    return item;
}

// The names in the workbook's own list, hidden lines included. visibleNames() below reads the
// table instead, which leaves hidden lines out.
QStringList namesOf(const DULOWorkbook::CustomItemList &items)
{
    QStringList names;
    for (const auto &item : items)
        names << QString::fromStdString(item->name);
    return names;
}

// A short write counts as a failure too: the number of bytes written must equal the size.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class JobSummaryPageTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_fixture = std::make_unique<DocumentFixture>();
        m_workbook = std::make_shared<DULOWorkbook>(makeWorkedExampleWorkbook());
        m_document = m_fixture->controller.newDocument();
        m_document->project().adoptFile(m_workbook, m_fixture->path(QStringLiteral("worked.dulo")));
        m_document->show();
        m_page = m_document->page(DULODocument::JobSummary);
        control<QTabWidget>(m_document, "tabView")->setCurrentIndex(DULODocument::JobSummary);
    }
    void cleanup()
    {
        QVERIFY2(m_fixture->alerts.unexpected.isEmpty(),
                 qPrintable(m_fixture->alerts.unexpected.join(u'|')));
        QVERIFY(m_fixture->alerts.scriptDone());
        delete m_document;
        m_workbook.reset();
        m_fixture.reset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void columnsAndHelpButtons()
    {
        const QAbstractItemModel *model = table()->model();
        const QStringList identifiers = {QStringLiteral("PartName"), QStringLiteral("Quantity"),
                                         QStringLiteral("Unit"), QStringLiteral("UnitPrice"),
                                         QStringLiteral("TotalCost")};
        QCOMPARE(model->columnCount(), identifiers.size());
        for (int column = 0; column < identifiers.size(); ++column) {
            // Compares the columns' identifiers, not their visible titles, so a reworded heading
            // does not matter here.
            QCOMPARE(model->headerData(column, Qt::Horizontal, JobSummaryTableModel::IdentifierRole)
                         .toString(),
                     identifiers[column]);
        }
        // Each help button carries a picture name as a property. It is turned back into its info
        // type, so a wrong or misspelt name is noticed.
        const std::pair<const char *, int> help[] = {
            {"customItemInfo", 28}, {"adjustTabsInfo", 29}, {"templateInfo", 30}};
        for (const auto &[name, infoType] : help) {
            const QString picture =
                control<QToolButton>(m_page, name)->property("helpPicture").toString();
            QCOMPARE(DULOInfoPopupWindowController::infoTypeForPictureName(picture),
                     std::optional<std::int32_t>(infoType));
        }
    }

    void workedExampleLinesAndTotals()
    {
        // The package costs the workbook summary's $605.05; the man hours 216 hours at $30.00.
        QCOMPARE(row(0), QStringList({QStringLiteral("Dulo Blocks Package"), QStringLiteral("1.00"),
                                      QStringLiteral("Package"), QStringLiteral("$605.05"),
                                      QStringLiteral("$605.05")}));
        // Money in the lines as in the totals: the United States put a credit in brackets.
        QCOMPARE(row(2)[3], QStringLiteral("($150.00)"));
        QCOMPARE(row(10), QStringList({QStringLiteral("Total Man Hours"), QStringLiteral("216.00"),
                                       QStringLiteral("Hours"), QStringLiteral("$30.00"),
                                       QStringLiteral("$6,480.00")}));
        QCOMPARE(table()->model()->rowCount(), 11);
        QCOMPARE(shown("totalCost"), QStringLiteral("$7,785.05"));
        QCOMPARE(shown("grossSqFt"), QStringLiteral("900.1"));
        QCOMPARE(shown("netSqFt"), QStringLiteral("800.1"));
    }

    void linesFollowTheLocaleAsTheTotalsDo()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        m_document->loadWorksheetDataWithIndex(0);
        QCOMPARE(shown("totalCost").replace(QChar(0xa0), u' '), QStringLiteral("7.785,05 $"));
        QCOMPARE(shown("grossSqFt"), QStringLiteral("900,1"));
        QCOMPARE(row(0)[1], QStringLiteral("1,00"));
        QCOMPARE(row(10)[4].replace(QChar(0xa0), u' '), QStringLiteral("6.480,00 $"));
    }

    void hiddenLinesAreNeitherListedNorCounted()
    {
        auto workbook = std::make_shared<DULOWorkbook>();
        workbook->customItems = {ownLine("Delivery", 3, "Loads", 10),
                                 ownLine("Crane", 1, "Days", 900, false),
                                 ownLine("Pump", 2.5, "Hours", 4)};
        m_document->project().adoptFile(workbook, m_fixture->path(QStringLiteral("lines.dulo")));
        QCOMPARE(visibleNames(), QStringList({QStringLiteral("Delivery"), QStringLiteral("Pump")}));
        QCOMPARE(shown("totalCost"), QStringLiteral("$40.00"));
        // A workbook whose walls are empty has no square feet.
        QCOMPARE(shown("grossSqFt"), QStringLiteral("0"));
        QCOMPARE(shown("netSqFt"), QStringLiteral("0"));
    }

    void showingTheSummaryChangesNothing()
    {
        // Bringing the generated lines up to date is not a change of the contractor's.
        QVERIFY(m_workbook->customItems.size() > 2);
        QVERIFY(!m_document->isModified());
        QCOMPARE(history()->count(), 0);
        const QString path = m_fixture->path(QStringLiteral("saved.dulo"));
        QVERIFY(m_document->saveToFile(path));
        const QString copy = m_fixture->path(QStringLiteral("saved copy.dulo"));
        QVERIFY(QFile::copy(path, copy));
        DULODocument *opened = m_fixture->controller.openFile(copy);
        QVERIFY(opened && opened != m_document);
        opened->show();
        control<QTabWidget>(opened, "tabView")->setCurrentIndex(DULODocument::JobSummary);
        opened->workbook().worksheets[0]->wallData.wallLength = 120;
        control<QTabWidget>(opened, "tabView")->setCurrentIndex(DULODocument::WallEntry);
        control<QTabWidget>(opened, "tabView")->setCurrentIndex(DULODocument::JobSummary);
        QVERIFY(!opened->isModified());
        QVERIFY(!opened->isWindowModified());
        QCOMPARE(opened->project().undoStack()->count(), 0);
        delete opened;
    }

    // Editing the package line must lead to an alert that points to the price list, and not to the
    // form.
    void packageLineIsPricedElsewhere()
    {
        selectLine("Dulo Blocks Package");
        bool formOpened = false;
        // Runs at the next turn of the event loop. If the click opened the form, that would be
        // inside the form's own loop, and the form would be seen as the active modal window.
        QTimer::singleShot(0, [&] { formOpened = QApplication::activeModalWidget() != nullptr; });
        m_fixture->alerts.answer(0);
        QTest::mouseClick(control<QPushButton>(m_page, "editItem"), Qt::LeftButton);
        // Gives the timer its turn if no dialog ran a loop, before the local variable it writes to
        // goes away.
        QTest::qWait(1);
        QVERIFY(!formOpened);
        QCOMPARE(m_fixture->alerts.requests.size(), std::size_t{1});
        const dulo::AlertRequest &alert = m_fixture->alerts.requests.front();
        QCOMPARE(alert.message, std::string("To adjust pricing of Wall Parts, please use the Edit "
                                            "Pricing tool from the Workbook menu"));
        QCOMPARE(alert.informativeText, std::string());
        QCOMPARE(alert.buttons, std::vector<std::string>({"Ok"}));
        QCOMPARE(history()->count(), 0);
    }

    // The price is changed in the shared price list while the pricing window is open, and closing
    // that window must refresh the page. The package goes from 605.05 to 605.05 + 82 × 1.00 =
    // 687.05.
    void packageFollowsThePriceList()
    {
        // Where the pricing alert sends the contractor; the package shows the new price at once.
        withModal([&] { m_document->editPricing(); },
                  [&](QWidget *window) {
                      for (const auto &item : m_workbook->pricingData.priceItems) {
                          if (item->partType == DULOBlockType::Straight && item->partSize == 8)
                              item->price = 5.25;
                      }
                      QTest::mouseClick(control<QPushButton>(window, "closeButton"),
                                        Qt::LeftButton);
                  });
        // 82 straight blocks at $1.00 more.
        QCOMPARE(row(0)[3], QStringLiteral("$687.05"));
    }

    // A generated line cannot simply be taken out, as the next pass would make it again. Deleting
    // it therefore switches off its whole kind, which the question says and Adjust Tabs can
    // reverse.
    void deletingAGeneratedLineHidesItsKind()
    {
        selectLine("Total Man Hours");
        m_fixture->alerts.answer(1); // No
        clickDelete();
        // Read from the end of the list, where the latest question is.
        const dulo::AlertRequest &question = m_fixture->alerts.requests.back();
        QCOMPARE(question.message,
                 std::string("Deleting this item will set all ManHours items to hide. Continue?"));
        QCOMPARE(question.buttons, std::vector<std::string>({"Yes", "No"}));
        QCOMPARE(question.defaultButton, 0);
        QVERIFY(visibleNames().contains(QStringLiteral("Total Man Hours")));
        QCOMPARE(history()->count(), 0);

        selectLine("Total Man Hours");
        m_fixture->alerts.answer(0); // Yes
        clickDelete();
        QVERIFY(!m_workbook->summarizeManHours);
        QVERIFY(!visibleNames().contains(QStringLiteral("Total Man Hours")));
        // The total loses the man hours: 7,785.05 − 6,480.00 = 1,305.05.
        QCOMPARE(shown("totalCost"), QStringLiteral("$1,305.05"));
        QVERIFY(m_document->isModified());
        // The next pass does not bring it back; switching its kind on again does.
        m_document->loadWorksheetDataWithIndex(0);
        QVERIFY(!visibleNames().contains(QStringLiteral("Total Man Hours")));
        withModal(
            [&] { QTest::mouseClick(control<QPushButton>(m_page, "adjustTabs"), Qt::LeftButton); },
            [](QWidget *dialog) {
                auto *manHours = control<QCheckBox>(dialog, "manHours");
                QVERIFY(!manHours->isChecked());
                manHours->click();
                QTest::mouseClick(control<QPushButton>(dialog, "save"), Qt::LeftButton);
            });
        QVERIFY(visibleNames().contains(QStringLiteral("Total Man Hours")));

        // Two steps back, the newest first: the change in Adjust Tabs, then the deletion. Together
        // they return to the state as opened, so the document no longer counts as modified.
        undo();
        undo();
        QVERIFY(m_workbook->summarizeManHours);
        QVERIFY(visibleNames().contains(QStringLiteral("Total Man Hours")));
        QVERIFY(!m_document->isModified());
    }

    // The contractor's own line really leaves the list, in contrast to a generated one. This test
    // uses the Delete key, the one above the button.
    void deletingOwnLineAndUndo()
    {
        selectLine("Concrete pump truck");
        m_fixture->alerts.answer(0);
        // A key press reaches the table just when its window is active and it has the focus, and
        // activation may take a while, so the test waits for it.
        m_document->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_document));
        table()->setFocus();
        QTest::keyClick(table(), Qt::Key_Delete);
        QCOMPARE(m_fixture->alerts.requests.size(), std::size_t{1});
        QCOMPARE(m_fixture->alerts.requests.back().message,
                 std::string("Are you sure you want to delete this item?"));
        QVERIFY(!namesOf(m_workbook->customItems).contains(QStringLiteral("Concrete pump truck")));
        QCOMPARE(action("undoAction")->text(), QStringLiteral("Undo Delete Item"));

        undo();
        // Undo puts the line back where it was, right behind the package, and not at the end; the
        // cost shows that its values came back with it.
        QCOMPARE(namesOf(m_workbook->customItems).indexOf(QStringLiteral("Concrete pump truck")),
                 1);
        QCOMPARE(m_workbook->customItems[1]->cost, 850.0);
        action("redoAction")->trigger();
        QVERIFY(!namesOf(m_workbook->customItems).contains(QStringLiteral("Concrete pump truck")));
    }

    void addingALineThroughTheForm()
    {
        withModal(
            [&] {
                QTest::mouseClick(control<QPushButton>(m_page, "addCustomItem"), Qt::LeftButton);
            },
            [](QWidget *form) {
                type(control<QLineEdit>(form, "name"), QStringLiteral("Rebar chairs"));
                auto *quantity = control<QLineEdit>(form, "quantity");
                // The field refuses the letter and keeps the digits around it, so "12x5" becomes
                // 125, the quantity checked after saving.
                type(quantity, QStringLiteral("12x5"));
                QCOMPARE(quantity->text(), QStringLiteral("125"));
                control<QComboBox>(form, "unit")->setCurrentText(QStringLiteral("Each"));
                type(control<QLineEdit>(form, "pricePerUnit"), QStringLiteral("0.4"));
                QTest::mouseClick(control<QPushButton>(form, "save"), Qt::LeftButton);
            });
        const DULOCustomItem &added = *m_workbook->customItems.back();
        QCOMPARE(added.name, std::string("Rebar chairs"));
        QCOMPARE(added.quantity, 125.0);
        QCOMPARE(added.unit, std::string("Each"));
        QCOMPARE(added.cost, 0.4);
        // A line entered by hand is not tied to the workbook.
        QVERIFY(!added.tiedToWorkbook);
        QCOMPARE(visibleNames().back(), QStringLiteral("Rebar chairs"));
        // 125 pieces at $0.40 add $50.00 to 7,785.05.
        QCOMPARE(shown("totalCost"), QStringLiteral("$7,835.05"));
        QCOMPARE(history()->count(), 1);
        QCOMPARE(action("undoAction")->text(), QStringLiteral("Undo Add Item"));

        // Undo must remove the line and also bring the total up to date, not just change the list.
        undo();
        QVERIFY(!namesOf(m_workbook->customItems).contains(QStringLiteral("Rebar chairs")));
        QCOMPARE(shown("totalCost"), QStringLiteral("$7,785.05"));
        action("redoAction")->trigger();
        QCOMPARE(visibleNames().back(), QStringLiteral("Rebar chairs"));
    }

    // Text typed before Cancel must reach neither the workbook nor the history.
    void cancellingTheFormChangesNothing()
    {
        withModal(
            [&] {
                QTest::mouseClick(control<QPushButton>(m_page, "addCustomItem"), Qt::LeftButton);
            },
            [](QWidget *form) {
                type(control<QLineEdit>(form, "name"), QStringLiteral("Crane"));
                QTest::mouseClick(control<QPushButton>(form, "cancel"), Qt::LeftButton);
            });
        QVERIFY(!namesOf(m_workbook->customItems).contains(QStringLiteral("Crane")));
        QCOMPARE(history()->count(), 0);
    }

    // The generated lines are made from the estimates again and again, so an edited price has to
    // be carried over from one pass to the next, and undo has to work on a list rebuilt since the
    // edit.
    void editedGeneratedPriceSurvivesTheEstimatesAndUndo()
    {
        selectLine("Total Man Hours");
        withModal(
            [&] { QTest::mouseClick(control<QPushButton>(m_page, "editItem"), Qt::LeftButton); },
            [](QWidget *form) {
                // The name and the quantity follow from the estimates and are locked in the form;
                // the price is the contractor's to set.
                QVERIFY(!control<QLineEdit>(form, "name")->isEnabled());
                QVERIFY(!control<QLineEdit>(form, "quantity")->isEnabled());
                auto *price = control<QLineEdit>(form, "pricePerUnit");
                // Emptied first, so that 45 replaces the price in the field and is not added to
                // its digits.
                clear(price);
                type(price, QStringLiteral("45"));
                QTest::mouseClick(control<QPushButton>(form, "save"), Qt::LeftButton);
            });
        QCOMPARE(row(10)[3], QStringLiteral("$45.00"));
        QCOMPARE(action("undoAction")->text(), QStringLiteral("Undo Edit Item"));

        // The estimates change; every pass makes the package line anew and the man hours follow
        // the wall, at the price the contractor gave.
        const std::shared_ptr<DULOCustomItem> package = m_workbook->customItems.front();
        // Changed in the model without a history step, so the edit of the price stays the newest
        // step for the undo below.
        m_workbook->worksheets[0]->manHourData.squareFeetOfWall = 3000;
        m_document->loadWorksheetDataWithIndex(0);
        // The pointers are compared, not the contents. Holding the old line in package keeps it
        // alive, so the new one cannot turn up at the same address.
        QVERIFY(m_workbook->customItems.front() != package);
        QVERIFY(row(10)[1] != QStringLiteral("216.00"));
        QCOMPARE(row(10)[3], QStringLiteral("$45.00"));

        undo();
        // Undo brings back the price alone. The package line is still in front, so the list was
        // not exchanged for an older one.
        QCOMPARE(row(10)[3], QStringLiteral("$30.00"));
        QCOMPARE(row(0)[0], QStringLiteral("Dulo Blocks Package"));
        action("redoAction")->trigger();
        QCOMPARE(row(10)[3], QStringLiteral("$45.00"));
    }

    // Two boxes are changed but saved once, so the history gets one step, and a single undo brings
    // both kinds back.
    void adjustTabsIsOneStep()
    {
        withModal(
            [&] { QTest::mouseClick(control<QPushButton>(m_page, "adjustTabs"), Qt::LeftButton); },
            [](QWidget *dialog) {
                // The clicks below toggle, so they switch a kind off just because it was on; that
                // is checked first.
                for (const char *name : {"wallParts", "rebar", "concrete", "tilt", "manHours"})
                    QVERIFY2(control<QCheckBox>(dialog, name)->isChecked(), name);
                control<QCheckBox>(dialog, "rebar")->click();
                control<QCheckBox>(dialog, "manHours")->click();
                QTest::mouseClick(control<QPushButton>(dialog, "save"), Qt::LeftButton);
            });
        QVERIFY(!m_workbook->summarizeRebar);
        QVERIFY(!m_workbook->summarizeManHours);
        QVERIFY(!visibleNames().contains(QStringLiteral("#4 Rebar")));
        QVERIFY(!visibleNames().contains(QStringLiteral("Total Man Hours")));
        QCOMPARE(history()->count(), 1);
        QCOMPARE(action("undoAction")->text(), QStringLiteral("Undo Adjust Tabs"));

        undo();
        QVERIFY(m_workbook->summarizeRebar);
        QVERIFY(m_workbook->summarizeManHours);
        QVERIFY(visibleNames().contains(QStringLiteral("#4 Rebar")));
        QVERIFY(visibleNames().contains(QStringLiteral("Total Man Hours")));
    }

    // Saves the lines as a template, puts other lines in their place and loads the template again.
    // The name list taken first is what the workbook must hold at the end.
    void templateRoundTripIsOneStep()
    {
        const QStringList saved = namesOf(m_workbook->customItems);
        // Given without an ending: the page has to add .dci itself, as the path checked below
        // shows.
        m_fixture->panels.savePaths << m_fixture->path(QStringLiteral("basement lines"));
        QTest::mouseClick(control<QPushButton>(m_page, "saveTemplate"), Qt::LeftButton);
        QCOMPARE(m_fixture->panels.saveTypes, QStringList({QStringLiteral("dci")}));
        const QString path = m_fixture->path(QStringLiteral("basement lines.dci"));
        QVERIFY(QFile::exists(path));
        // Writing a template leaves the project as it was, so it adds no step.
        QCOMPARE(history()->count(), 0);

        // Another project's lines: one of the contractor's own, and none generated yet.
        m_workbook->customItems = {ownLine("Permit", 1, "ea", 250)};
        // Loads the page with the replaced list, so the generated lines join Permit before the
        // template comes in.
        m_document->loadWorksheetDataWithIndex(0);
        QVERIFY(!visibleNames().contains(QStringLiteral("Concrete pump truck")));

        m_fixture->panels.openPaths << path;
        QTest::mouseClick(control<QPushButton>(m_page, "loadTemplate"), Qt::LeftButton);
        QCOMPARE(m_fixture->panels.openTypes, QStringList({QStringLiteral("dci")}));
        // The template replaces the list and does not add to it: Permit is gone, the generated
        // lines are not doubled, and the order is the saved one.
        QCOMPARE(namesOf(m_workbook->customItems), saved);
        QCOMPARE(shown("totalCost"), QStringLiteral("$7,785.05"));
        QCOMPARE(history()->count(), 1);
        QCOMPARE(action("undoAction")->text(), QStringLiteral("Undo Load Template"));
        // The loaded lines are the project's now, and are saved with it.
        QVERIFY(m_document->isModified());

        // One undo restores the entire former list, including the line that the template had
        // pushed out.
        undo();
        QVERIFY(visibleNames().contains(QStringLiteral("Permit")));
        QVERIFY(!visibleNames().contains(QStringLiteral("Concrete pump truck")));
        action("redoAction")->trigger();
        QCOMPARE(namesOf(m_workbook->customItems), saved);
    }

    // Three ways to fail with two messages: a file cut off in a tag and a missing file cannot be
    // opened, while bytes that are not valid text cannot be decoded.
    void unreadableTemplateChangesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("ends inside a tag")
            << "broken.dci"
            << QByteArray("<?xml version=\"1.0\"?>\n<CustomItems>\n\t<Items>\n\t\t<Cust")
            << DULOFileMessage::OpenError;
        // The byte e9 is é in Latin-1, but at the end of the data it is an incomplete sequence in
        // UTF-8.
        QTest::newRow("not text") << "latin.dci"
                                  << QByteArray("<CustomItems><Items><CustomItem><Name>Caf\xe9")
                                  << DULOFileMessage::DecodeError;
        QTest::newRow("no such file") << "gone.dci" << QByteArray() << DULOFileMessage::OpenError;
    }
    void unreadableTemplateChangesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString path = m_fixture->path(name);
        // Empty bytes mean that no file is written, which makes the case of the missing file.
        if (!bytes.isEmpty())
            QVERIFY(writeFile(path, bytes));
        const QStringList before = namesOf(m_workbook->customItems);

        m_fixture->panels.openPaths << path;
        m_fixture->alerts.answer(0);
        QTest::mouseClick(control<QPushButton>(m_page, "loadTemplate"), Qt::LeftButton);
        const dulo::AlertRequest &alert = m_fixture->alerts.requests.back();
        QCOMPARE(QString::fromStdString(alert.message), message);
        // The detail begins with the file's name, as in "broken.dci:", so the contractor can tell
        // which file is meant.
        QVERIFY2(QString::fromStdString(alert.informativeText).startsWith(name + u':'),
                 alert.informativeText.c_str());
        QCOMPARE(alert.buttons, std::vector<std::string>({"OK"}));
        // Reading must succeed as a whole before the list is touched: the names, the history and
        // the modified mark are all as before.
        QCOMPARE(namesOf(m_workbook->customItems), before);
        QCOMPARE(history()->count(), 0);
        QVERIFY(!m_document->isModified());
    }

    // The folder in the path does not exist, so the file cannot be created. The message names
    // "lines.dci", which shows that the ending was added before the attempt.
    void failedTemplateSaveIsReported()
    {
        m_fixture->panels.savePaths << m_fixture->path(QStringLiteral("no folder/lines"));
        m_fixture->alerts.answer(0);
        QTest::mouseClick(control<QPushButton>(m_page, "saveTemplate"), Qt::LeftButton);
        QCOMPARE(m_fixture->alerts.requests.size(), std::size_t{1});
        const dulo::AlertRequest &alert = m_fixture->alerts.requests.front();
        QCOMPARE(alert.message, std::string("The file could not be saved."));
        QVERIFY2(
            QString::fromStdString(alert.informativeText).startsWith(QStringLiteral("lines.dci:")),
            alert.informativeText.c_str());
    }

    // A template the loader would refuse is not written: the contractor hears why, with its
    // size, and the template saved before is kept.
    void templateTooLargeToLoadAgainIsNotSaved()
    {
        const QString path = m_fixture->path(QStringLiteral("lines.dci"));
        QVERIFY(writeFile(path, "the template of last spring"));
        // Lines of 64 KiB names, one line shared many times over: cheap to hold, 67 MB written.
        const auto line = ownLine(std::string(64 * 1024, 'w'), 1, "ea", 1);
        m_workbook->customItems.assign(1025, line);
        m_fixture->panels.savePaths << path;
        m_fixture->alerts.answer(0);
        QTest::mouseClick(control<QPushButton>(m_page, "saveTemplate"), Qt::LeftButton);
        QCOMPARE(m_fixture->alerts.requests.size(), std::size_t{1});
        const dulo::AlertRequest &alert = m_fixture->alerts.requests.front();
        QCOMPARE(alert.message, std::string(DULOFileMessage::SaveError));
        QCOMPARE(QString::fromStdString(alert.informativeText),
                 QStringLiteral("lines.dci: The template is too large to save (67 MB); the largest "
                                "file Dulo Estimator opens is 64 MiB."));
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("the template of last spring"));
        // Nor is a temporary file left beside it.
        QCOMPARE(QDir(m_fixture->folder.path())
                     .entryList({QStringLiteral("*lines.dci*")}, QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("lines.dci")});
    }

    // The man hours line keeps its $30.00 when the page's rate goes to $40.00: it is marked with
    // the page's price, and Update Prices from Pages takes it over as one step.
    void aLabourRateChangedOnItsPageIsMarkedAndTakenOverInOneStep()
    {
        const int manHours = visibleNames().indexOf(QStringLiteral("Total Man Hours"));
        QVERIFY(manHours >= 0);
        auto *update = control<QPushButton>(m_page, "updatePrices");
        QCOMPARE(markedRows(), QList<int>());
        QVERIFY(!update->isEnabled());

        auto *tabs = control<QTabWidget>(m_document, "tabView");
        tabs->setCurrentIndex(DULODocument::ManHoursEntry);
        retype(control<QLineEdit>(m_document->page(DULODocument::ManHoursEntry), "costPerHour"),
               QStringLiteral("40"));
        tabs->setCurrentIndex(DULODocument::JobSummary);
        QCOMPARE(row(manHours)[3], QStringLiteral("$30.00"));
        QCOMPARE(markedRows(), QList<int>{manHours});
        QCOMPARE(mark(manHours), QStringLiteral("Man hours page: $40.00"));
        QVERIFY(update->isEnabled());
        const int steps = history()->count();

        QTest::mouseClick(update, Qt::LeftButton);
        QCOMPARE(row(manHours)[3], QStringLiteral("$40.00"));
        QCOMPARE(row(manHours)[4], QStringLiteral("$8,640.00"));
        QCOMPARE(shown("totalCost"), QStringLiteral("$9,945.05"));
        QCOMPARE(markedRows(), QList<int>());
        QVERIFY(!update->isEnabled());
        QCOMPARE(history()->count(), steps + 1);
        QCOMPARE(action("undoAction")->text(), QStringLiteral("Undo Update Prices from Pages"));

        // One Undo puts the old price back, and the mark with it; the page keeps its $40.00.
        undo();
        QCOMPARE(row(manHours)[3], QStringLiteral("$30.00"));
        QCOMPARE(mark(manHours), QStringLiteral("Man hours page: $40.00"));
        QVERIFY(update->isEnabled());
        QCOMPARE(m_workbook->worksheets[0]->manHourData.laborCost, 40.0);
        action("redoAction")->trigger();
        QCOMPARE(row(manHours)[3], QStringLiteral("$40.00"));
        QCOMPARE(markedRows(), QList<int>());
    }

    // A price typed over a generated line is marked just the same, so that keeping it is the
    // contractor's choice; the lines the contractor prices (rebar, concrete, tilt, and their own)
    // never are, whatever they are given.
    void onlyLinesWhosePagePricesThemAreMarked()
    {
        for (const char *name : {"#4 Rebar", "Footing Concrete", "Ostrum Tilt Parts",
                                 "Concrete pump truck", "Total Man Hours"}) {
            selectLine(name);
            withModal(
                [&] {
                    QTest::mouseClick(control<QPushButton>(m_page, "editItem"), Qt::LeftButton);
                },
                [](QWidget *form) {
                    auto *price = control<QLineEdit>(form, "pricePerUnit");
                    clear(price);
                    type(price, QStringLiteral("45"));
                    QTest::mouseClick(control<QPushButton>(form, "save"), Qt::LeftButton);
                });
        }
        const int manHours = visibleNames().indexOf(QStringLiteral("Total Man Hours"));
        QCOMPARE(row(manHours)[3], QStringLiteral("$45.00"));
        QCOMPARE(markedRows(), QList<int>{manHours});
        QCOMPARE(mark(manHours), QStringLiteral("Man hours page: $30.00"));

        QTest::mouseClick(control<QPushButton>(m_page, "updatePrices"), Qt::LeftButton);
        QCOMPARE(row(manHours)[3], QStringLiteral("$30.00"));
        for (const char *name :
             {"#4 Rebar", "Footing Concrete", "Ostrum Tilt Parts", "Concrete pump truck"}) {
            QCOMPARE(row(int(visibleNames().indexOf(QLatin1String(name))))[3],
                     QStringLiteral("$45.00"));
        }
        QCOMPARE(markedRows(), QList<int>());
    }

    void stepsFindTheirLineWhereverRegenerationPutsIt()
    {
        // A project whose lines were never brought up to date: the package line is not there
        // yet, and the first pass puts it in front of the contractor's line.
        auto workbook = std::make_shared<DULOWorkbook>(makeWorkedExampleWorkbook());
        workbook->customItems = {ownLine("Permit", 1, "ea", 250)};
        DULOCustomItem edited = *workbook->customItems[0];
        edited.cost = 300;
        const auto edit = CustomLineEdits::editLine(*workbook->customItems[0], edited, 0);
        workbook->customItems = edit->apply(workbook->customItems, true);
        workbook->generateCustomItems();
        QCOMPARE(workbook->customItems[1]->name, std::string("Permit"));
        workbook->customItems = edit->apply(workbook->customItems, false);
        QCOMPARE(workbook->customItems[1]->cost, 250.0);

        const auto remove = CustomLineEdits::removeLine(*workbook->customItems[1], 1);
        workbook->customItems = remove->apply(workbook->customItems, true);
        QVERIFY(!namesOf(workbook->customItems).contains(QStringLiteral("Permit")));
        workbook->customItems = remove->apply(workbook->customItems, false);
        QCOMPARE(namesOf(workbook->customItems).indexOf(QStringLiteral("Permit")), 1);
    }

private:
    QTableView *table() { return control<QTableView>(m_page, "summaryTable"); }
    QString shown(const char *name) { return control<QLabel>(m_page, name)->text(); }
    QUndoStack *history() { return m_document->project().undoStack(); }
    QAction *action(const char *name) { return control<QAction>(m_document, name); }
    void undo() { action("undoAction")->trigger(); }
    QStringList row(int index)
    {
        QStringList cells;
        const QAbstractItemModel *model = table()->model();
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(index, column).data().toString();
        return cells;
    }
    QStringList visibleNames()
    {
        QStringList names;
        for (int i = 0; i < table()->model()->rowCount(); ++i)
            names << row(i)[0];
        return names;
    }
    void selectLine(const char *name)
    {
        const int index = visibleNames().indexOf(QLatin1String(name));
        QVERIFY2(index >= 0, name);
        table()->selectRow(index);
    }
    void clickDelete()
    {
        QTest::mouseClick(control<QPushButton>(m_page, "deleteItem"), Qt::LeftButton);
    }
    // The tool tip of the row's unit price cell: the page's price when the line differs from it.
    QString mark(int index)
    {
        return table()
            ->model()
            ->index(index, JobSummaryTableModel::UnitPriceColumn)
            .data(Qt::ToolTipRole)
            .toString();
    }
    // The rows whose unit price cell carries the mark, its picture and its tool tip together; a
    // row with only one of them is listed as -1 - row.
    QList<int> markedRows()
    {
        QList<int> rows;
        const QAbstractItemModel *model = table()->model();
        for (int i = 0; i < model->rowCount(); ++i) {
            const QModelIndex cell = model->index(i, JobSummaryTableModel::UnitPriceColumn);
            const bool picture = !cell.data(Qt::DecorationRole).value<QIcon>().isNull();
            const bool tip = !mark(i).isEmpty();
            if (picture || tip)
                rows.append(picture == tip ? i : -1 - i);
        }
        return rows;
    }

    // Remade for each test in init() and released in cleanup().
    std::unique_ptr<DocumentFixture> m_fixture;
    // Shared with the document, except where a test has the document adopt another workbook.
    std::shared_ptr<DULOWorkbook> m_workbook;
    // Deleted by cleanup(), before the fixture whose controller made it.
    DULODocument *m_document = nullptr;
    // Belongs to the document and goes with it, so it is fetched anew in init() and never deleted
    // here.
    QWidget *m_page = nullptr;
};

QTEST_MAIN(JobSummaryPageTest)
#include "jobsummarypage_test.moc"
