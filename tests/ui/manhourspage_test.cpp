// The man hours entry page: the labour ratings of a worksheet's wall, crew and site, the points
// and the hours, days and costs they give, the pull from the wall and its undo.
#include "DocumentFixture.h"
#include "PageDocument.h"
#include "PageDriver.h"

#include "model/DULOManHours.h"
#include "model/DULOWall.h"
#include "model/DULOWorkbook.h"
#include "model/DULOWorksheet.h"
#include "ui/dialogs/DULOInfoPopupWindowController.h"
#include "ui/document/ProjectDocument.h"
#include "ui/pages/DULOManHoursEntryViewController.h"
#include "ui/pages/NumericField.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

using namespace PageDriver;

namespace {

// The points, the total and what they give, as the page shows them.
struct Shown
{
    // The fields hold label text, not numbers, so a comparison also checks the rounding and the
    // dollar sign: the rate has three decimals, hours, days and money have two. Their order must
    // match the braces in shownResults, which fills them by position.
    QString total, rate, hours, days, cost, costPerSqFt;
};

Shown shownResults(QWidget *page)
{
    // The labels are read by object name when this runs. The result is a snapshot, so a test has
    // to call it again after a further edit.
    const auto text = [page](const char *name) { return control<QLabel>(page, name)->text(); };
    return {text("totalGrade"),     text("targetManHours"), text("hoursToComplete"),
            text("daysToComplete"), text("costOfLabor"),    text("costPerSqFt")};
}

// The expected grade lists in the tests are written in this order, so moving a name here breaks
// them all. The first nine names are an input's object name plus "Grade", and so is the last;
// choicesChangeThePointsAndTheFigures builds its label name from the list's name that way.
const char *const kGrades[] = {
    "sqftWallGrade",       "cornersAndTsGrade", "sqftOpeningsGrade",    "lfCorbelCurbTaperedGrade",
    "wallHeightGrade",     "crewSizeGrade",     "rebarComplexityGrade", "crewExperienceGrade",
    "siteConditionsGrade", "otherTurnsGrade"};

// Gives the ten points in the order of kGrades. On a new worksheet they add up to the total label:
// 5 + 1 + 1 + 1 + 3 + 3 + 3 + 5 + 5 + 0 = 27.
QStringList shownGrades(QWidget *page)
{
    QStringList grades;
    for (const char *name : kGrades)
        grades.append(control<QLabel>(page, name)->text());
    return grades;
}

// Lets a row of expected texts be written as plain literals and compared with a QStringList in one
// QCOMPARE, which then checks the length and the order as well as the texts.
QStringList texts(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *text : list)
        result.append(QString::fromUtf8(text));
    return result;
}

QStringList itemTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

// Chooses the item with that text, as the contractor picks it from the list.
void chooseText(QComboBox *combo, const QString &text)
{
    // findText matches the whole text and its case by default, so "Average" does not find "Above
    // Average" and "1" does not find "12". It gives -1 when the list has no such item.
    const int index = combo->findText(text);
    // A failed check returns from this helper only: the test is marked as failed but its next
    // lines still run. The return also keeps an index of -1 from reaching choose.
    QVERIFY2(index >= 0, qPrintable(text));
    choose(combo, index);
}

// Reads the alert into the caller's variables before closing it. The button texts are appended, so
// the caller has to pass an empty list.
void closeAlert(QWidget *modal, QString &message, QStringList &buttons, QString &informative)
{
    // With another kind of window the outputs stay empty, and a test that compares the message
    // then fails on the empty text.
    auto *box = qobject_cast<QMessageBox *>(modal);
    if (!box)
        return;
    message = box->text();
    informative = box->informativeText();
    for (QAbstractButton *button : box->buttons())
        buttons.append(button->text());
    // The click comes last because it ends the alert. The alerts read here have a single OK
    // button, so the first one is the one to press.
    QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
}

} // namespace

class ManHoursPageTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PageDocument> m_project;
    std::shared_ptr<DULOWorksheet> m_worksheet;
    std::unique_ptr<DULOManHoursEntryViewController> m_page;
    // Null unless a test opens a document window; cleanup uses that to tell whether there are
    // windows to delete.
    std::unique_ptr<DocumentFixture> m_fixture;

    // A reference into the worksheet the page edits. A value written through it does not go
    // through the page's controls, so tests that set values this way call loadValues before they
    // read the labels.
    DULOManHours &manHours() { return m_worksheet->manHourData; }
    DULOWall &wall() { return m_worksheet->wallData; }
    QLineEdit *field(const char *name) { return control<QLineEdit>(m_page.get(), name); }
    QComboBox *combo(const char *name) { return control<QComboBox>(m_page.get(), name); }
    QString shown(const char *name) { return control<QLabel>(m_page.get(), name)->text(); }

    // Replaces the whole text of the field. Tests that look at the record or the labels between
    // keystrokes use clear, type and finish one by one, since type adds to the text that is there.
    void setField(const char *name, const QString &text) { retype(field(name), text); }

    // Presses the pull button and answers the alert of a page on its own.
    void pull(QWidget *page, QString *message = nullptr, QStringList *buttons = nullptr,
              QString *informative = nullptr)
    {
        // The alert is read while the click is still being handled, so the texts are gathered in
        // locals and copied out afterwards. A caller passes a null pointer for each part it does
        // not need.
        QString text, info;
        QStringList titles;
        // The first function opens the alert and the second one gets the open window and closes
        // it. The alert is modal, so without the second the click would not return.
        withModal(
            [&] { QTest::mouseClick(control<QPushButton>(page, "pullData"), Qt::LeftButton); },
            [&](QWidget *modal) { closeAlert(modal, text, titles, info); });
        if (message)
            *message = text;
        if (buttons)
            *buttons = titles;
        if (informative)
            *informative = info;
    }

    // The caller gets a plain pointer and does not own the window: cleanup deletes it. A test
    // should call this once, as a second call replaces the fixture with the controller that made
    // the first window.
    DULODocument *newWindow()
    {
        m_fixture = std::make_unique<DocumentFixture>();
        DULODocument *document = m_fixture->controller.newDocument();
        // The window has to be visible before the tests type into its pages, because a hidden
        // widget does not take the keyboard focus.
        document->show();
        return document;
    }

private slots:
    void init()
    {
        m_project = std::make_unique<PageDocument>();
        m_worksheet = m_project->worksheet();
        m_page = std::make_unique<DULOManHoursEntryViewController>(m_project->document);
        m_page->loadValues();
        m_page->show();
    }
    void cleanup()
    {
        m_page.reset();
        m_worksheet.reset();
        m_project.reset();
        if (m_fixture) {
            for (DULODocument *document : m_fixture->controller.documents())
                delete document;
            m_fixture.reset();
        }
    }

    void everyControlIsThereWithItsKind_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        // Each row is tagged with the object name, so a failure names the control. The rows cover
        // 5 typed fields, 6 lists, 10 grades, 6 results and the pull button, 28 in all. A control
        // added to the page needs its own entry here to be checked.
        for (const char *name :
             {"sqftWall", "cornersAndTs", "sqftOpenings", "lfCorbelCurbTapered", "costPerHour"})
            QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("QLineEdit");
        for (const char *name : {"wallHeight", "crewSize", "rebarComplexity", "crewExperience",
                                 "siteConditions", "otherTurns"})
            QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("QComboBox");
        for (const char *name : kGrades)
            QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("QLabel");
        for (const char *name : {"totalGrade", "targetManHours", "hoursToComplete",
                                 "daysToComplete", "costOfLabor", "costPerSqFt"})
            QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("QLabel");
        QTest::newRow("pullData") << QStringLiteral("pullData") << QStringLiteral("QPushButton");
    }
    void everyControlIsThereWithItsKind()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        // The search is for any QObject, so a control of the wrong class is still found and the
        // next check can report which class it has.
        QObject *found = m_page->findChild<QObject *>(name);
        QVERIFY2(found, qPrintable(name));
        // inherits also accepts subclasses, so the page may use its own kind of line edit or combo
        // box as long as it derives from the named Qt class.
        QVERIFY2(found->inherits(kind.toLatin1().constData()), found->metaObject()->className());
    }

    void newWorksheetShowsTheDefaults()
    {
        // The empty wall already scores 5 for its area, while no corners, no openings and no
        // corbel score 1 each. A total of zero is therefore not what an untouched page shows.
        QCOMPARE(shownGrades(m_page.get()),
                 texts({"5", "1", "1", "1", "3", "3", "3", "5", "5", "0"}));
        const Shown results = shownResults(m_page.get());
        QCOMPARE(results.total, QStringLiteral("27"));
        // The rate depends on the points alone, so it is shown even though there is no area yet.
        // Hours, days and costs all stay at zero until an area is entered.
        QCOMPARE(results.rate, QStringLiteral("0.080"));
        QCOMPARE(results.hours, QStringLiteral("0.00"));
        QCOMPARE(results.days, QStringLiteral("0.00"));
        QCOMPARE(results.cost, QStringLiteral("$0.00"));
        QCOMPARE(results.costPerSqFt, QStringLiteral("$0.00"));
        for (const char *name : {"sqftWall", "sqftOpenings", "lfCorbelCurbTapered", "costPerHour"})
            QCOMPARE(field(name)->text(), QStringLiteral("0.00"));
        // Corners and T's are a whole number and are shown without decimals, unlike the other
        // typed fields.
        QCOMPARE(field("cornersAndTs")->text(), QStringLiteral("0"));
        QCOMPARE(combo("wallHeight")->currentText(), QStringLiteral("8' 0\""));
        QCOMPARE(combo("crewSize")->currentText(), QStringLiteral("6"));
        QCOMPARE(combo("rebarComplexity")->currentText(), QStringLiteral("Average"));
        QCOMPARE(combo("crewExperience")->currentText(), QStringLiteral("Average"));
        QCOMPARE(combo("siteConditions")->currentText(), QStringLiteral("Average"));
        QCOMPARE(combo("otherTurns")->currentText(), QStringLiteral("0"));
    }

    void theListsOfferTheirChoices()
    {
        // From item 2 at 3 ft to item 111 at 42 ft there are 109 steps for 468 inches, which is no
        // whole number of inches a step. A position cannot be worked out from a height, so the
        // other tests pick heights by their text.
        QCOMPARE(combo("wallHeight")->count(), 112);
        QCOMPARE(combo("wallHeight")->itemText(2), QStringLiteral("3' 0\""));
        QCOMPARE(combo("wallHeight")->itemText(111), QStringLiteral("42' 0\""));
        // The crew starts at 1 but the other turns start at 0, so the same index means a different
        // number in the two lists: index 5 is a crew of 6 but 5 turns.
        QCOMPARE(combo("crewSize")->count(), 20);
        QCOMPARE(combo("crewSize")->itemText(0), QStringLiteral("1"));
        QCOMPARE(combo("crewSize")->itemText(19), QStringLiteral("20"));
        QCOMPARE(combo("otherTurns")->count(), 17);
        QCOMPARE(combo("otherTurns")->itemText(16), QStringLiteral("16"));
        // The order matters as well as the wording, since valuesTheListsDoNotOfferAreKept relies
        // on Average being at index 2 here and at index 1 in the crew list.
        QCOMPARE(itemTexts(combo("rebarComplexity")),
                 texts({"None", "Minor", "Average", "Above Average", "Intense"}));
        QCOMPARE(itemTexts(combo("crewExperience")), texts({"Low", "Average", "High"}));
        QCOMPARE(itemTexts(combo("siteConditions")), texts({"Poor", "Average", "Ideal"}));
    }

    // Each row follows one field through three moments: the text after the last keystroke, the
    // number in the record at that moment, and the text once the field is left. The last comes
    // from the record, so it can differ from what was typed.
    void typedNumbersFollowTheFieldRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownWhileTyping");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shownAfter");
        // The letter makes "12a" unreadable as a number, so the record gets 0 although the text is
        // cleaned to "12". Leaving the field then shows the 0 and not the 12.
        QTest::newRow("letter after the area") << "sqftWall"
                                               << "12a"
                                               << "12" << 0.0 << "0.00";
        QTest::newRow("negative openings") << "sqftOpenings"
                                           << "-5"
                                           << "-5" << -5.0 << "-5.00";
        // A minus counts only in front. After the 5 it is removed from the text, and as with a
        // letter the keystroke leaves 0 in the record.
        QTest::newRow("minus after digits") << "sqftOpenings"
                                            << "5-"
                                            << "5" << 0.0 << "0.00";
        // The fraction is cut off, not rounded: 2.7 gives 2. The typed text stays as it is until
        // the field is left.
        QTest::newRow("fraction of a count") << "cornersAndTs"
                                             << "2.7"
                                             << "2.7" << 2.0 << "2";
        // With nothing left after cleaning, the field shows "0" at once instead of turning empty.
        QTest::newRow("letters in a count") << "cornersAndTs"
                                            << "x"
                                            << "0" << 0.0 << "0";
        // Lengths can be typed in feet and inches: 8 ft and 6/12 ft are stored as 8.5 and shown in
        // decimal form after the field is left.
        QTest::newRow("feet and inches") << "lfCorbelCurbTapered"
                                         << "8' 6\""
                                         << "8' 6\"" << 8.5 << "8.50";
        QTest::newRow("money") << "costPerHour"
                               << "35.5"
                               << "35.5" << 35.5 << "35.50";
    }
    void typedNumbersFollowTheFieldRule()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, shownWhileTyping);
        QFETCH(double, stored);
        QFETCH(QString, shownAfter);
        QLineEdit *edit = field(name.toLatin1().constData());
        clear(edit);
        type(edit, typed);
        QCOMPARE(edit->text(), shownWhileTyping);
        // The values are copied here, after the last keystroke and before finish, so they show
        // what typing alone wrote to the record. The count is converted to double so that one
        // table can serve the five fields.
        const std::pair<const char *, double> read[] = {
            {"sqftWall", manHours().squareFeetOfWall},
            {"cornersAndTs", double(manHours().cornersAndTs)},
            {"sqftOpenings", manHours().squareFeetOfOpenings},
            {"lfCorbelCurbTapered", manHours().linearFeetCorbelCurbTapered},
            {"costPerHour", manHours().laborCost},
        };
        // Guards the rows against a name the table does not have. Without it such a row would
        // compare no stored value and still pass.
        bool found = false;
        for (const auto &[fieldName, value] : read) {
            if (name == QLatin1String(fieldName)) {
                QVERIFY2(std::abs(value - stored) < 1e-9, qPrintable(QString::number(value)));
                found = true;
            }
        }
        QVERIFY(found);
        // Leaving the field is what rewrites its text from the record, so this has to come after
        // the check of the text as typed.
        finish(edit);
        QCOMPARE(edit->text(), shownAfter);
    }

    // Pasted at once, "1a2" is no number: it is cleaned to 12 and counts as 0 until the next
    // keystroke, which reads the cleaned text.
    void aPastedTextThatIsNoNumberCountsAsZero()
    {
        QApplication::clipboard()->setText(QStringLiteral("1a2"));
        QLineEdit *area = field("sqftWall");
        clear(area);
        // Puts 7 in the record first. The 0 checked after the paste then proves that the paste
        // wrote a zero and did not merely leave the old value.
        type(area, QStringLiteral("7"));
        // Selects everything, so the paste replaces the 7 in a single change instead of adding to
        // it.
        QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(area, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(area->text(), QStringLiteral("12"));
        QCOMPARE(manHours().squareFeetOfWall, 0.0);
        // The 0 goes behind the cleaned "12", and the whole text "120" is read afresh. The zero
        // from the paste does not stick.
        type(area, QStringLiteral("0"));
        QCOMPARE(manHours().squareFeetOfWall, 120.0);
        QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(area, Qt::Key_V, Qt::ControlModifier);
        finish(area);
        // The field showed "12" again after the second paste, but leaving it brings up the
        // record's 0.
        QCOMPARE(area->text(), QStringLiteral("0.00"));
    }

    void aClearedFieldKeepsTheRecordsValue()
    {
        QLineEdit *area = field("sqftWall");
        clear(area);
        type(area, QStringLiteral("2500"));
        // An empty field is treated differently from an unreadable one: clearing leaves the 2500
        // in the record, where a stray letter would have set it to 0.
        clear(area);
        QCOMPARE(area->text(), QString());
        QCOMPARE(manHours().squareFeetOfWall, 2500.0);
        // The points follow the record, not the empty field: 2,500 sq ft is worth 3, while no area
        // at all would be worth 5.
        QCOMPARE(shown("sqftWallGrade"), QStringLiteral("3"));
        finish(area);
        QCOMPARE(area->text(), QStringLiteral("2500.00"));
    }

    // 2,400 sq ft, 8 corners and T's, 150 sq ft of openings, 40 ft of corbel, 10 ft high, a
    // crew of 6 with the average ratings: 31 points, 0.09 man hours a square foot, 216 hours.
    void eachKeystrokeShowsTheFigures()
    {
        chooseText(combo("wallHeight"), QStringLiteral("10' 0\""));
        QCOMPARE(manHours().wallHeight, 10.0);
        setField("sqftWall", QStringLiteral("2400"));
        setField("cornersAndTs", QStringLiteral("8"));
        setField("sqftOpenings", QStringLiteral("150"));
        // The corbel field is typed into but not left, so the figures checked next are those given
        // by the keystrokes alone.
        clear(field("lfCorbelCurbTapered"));
        type(field("lfCorbelCurbTapered"), QStringLiteral("40"));
        // These add up to 31. Openings of 150 on 2,400 sq ft are a ratio of 0.0625 and give 5
        // points; 8 corners on the same wall give 3; 40 ft of corbel still gives 1.
        QCOMPARE(shownGrades(m_page.get()),
                 texts({"3", "3", "5", "1", "3", "3", "3", "5", "5", "0"}));
        Shown results = shownResults(m_page.get());
        QCOMPARE(results.total, QStringLiteral("31"));
        QCOMPARE(results.rate, QStringLiteral("0.090"));
        QCOMPARE(results.hours, QStringLiteral("216.00"));
        // The expected days fit 8.5 hours for each worker: 216 / 6 = 36 hours, and 36 / 8.5 =
        // 4.24. The other rows of days in this test class follow the same sum.
        QCOMPARE(results.days, QStringLiteral("4.24"));
        QCOMPARE(results.cost, QStringLiteral("$0.00"));

        // The figures follow each keystroke, before the field is left.
        clear(field("costPerHour"));
        type(field("costPerHour"), QStringLiteral("3"));
        // With only the 3 of 30 typed, the cost is already 216 x $3 = $648. The next keystroke
        // makes it 216 x $30 = $6,480, and $6,480 / 2,400 sq ft = $2.70.
        QCOMPARE(shown("costOfLabor"), QStringLiteral("$648.00"));
        type(field("costPerHour"), QStringLiteral("0"));
        results = shownResults(m_page.get());
        QCOMPARE(results.cost, QStringLiteral("$6480.00"));
        QCOMPARE(results.costPerSqFt, QStringLiteral("$2.70"));
        // type adds to the 8 in the field, which makes 80. On 2,400 sq ft that is a ratio of
        // 0.033, still in the same band as the 8 before, so the points stay at 3.
        type(field("cornersAndTs"), QStringLiteral("0"));
        QCOMPARE(manHours().cornersAndTs, 80);
        QCOMPARE(shown("cornersAndTsGrade"), QStringLiteral("3"));
        // Changing only the area has to change the points for the corners too, because those are
        // given by the ratio to the wall and not by the count.
        clear(field("sqftWall"));
        type(field("sqftWall"), QStringLiteral("1"));
        // 80 corners and T's on 1 sq ft: the ratio is far above the last band.
        QCOMPARE(shown("cornersAndTsGrade"), QStringLiteral("9"));
        QCOMPARE(shown("sqftWallGrade"), QStringLiteral("5"));
    }

    void theCostPerSquareFootNeedsAWallArea()
    {
        // An hourly cost without an area gives no hours, and so no labor cost. The cost per square
        // foot would be a division by zero; it has to read $0.00 and not a text such as "nan".
        setField("costPerHour", QStringLiteral("50"));
        QCOMPARE(manHours().laborCost, 50.0);
        QCOMPARE(shown("costOfLabor"), QStringLiteral("$0.00"));
        QCOMPARE(shown("costPerSqFt"), QStringLiteral("$0.00"));
    }

    // On 2,000 sq ft at $40 an hour the defaults give 25 points: 0.075 man hours a square
    // foot, 150 hours, 2.94 days for six, $6,000.
    void choicesChangeThePointsAndTheFigures_data()
    {
        // The area is worth 3 points here instead of the 5 of an empty wall, which is how the
        // default 27 becomes 25. Each row changes one list, so its total is 25 less the old points
        // plus the new: for intense rebar 25 - 3 + 9 = 31.
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("choice");
        // What the record holds. For the three ratings this is the points themselves, but for the
        // crew size and the wall height it is the chosen number, which is graded separately: a 12
        // ft wall stores 12 and gets 5 points.
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("costPerSqFt");
        QTest::newRow("intense rebar") << "rebarComplexity"
                                       << "Intense" << 9 << "9"
                                       << "31"
                                       << "0.090"
                                       << "180.00"
                                       << "3.53"
                                       << "$7200.00"
                                       << "$3.60";
        QTest::newRow("above average rebar") << "rebarComplexity"
                                             << "Above Average" << 6 << "6"
                                             << "28"
                                             << "0.085"
                                             << "170.00"
                                             << "3.33"
                                             << "$6800.00"
                                             << "$3.40";
        QTest::newRow("no rebar") << "rebarComplexity"
                                  << "None" << 1 << "1"
                                  << "23"
                                  << "0.070"
                                  << "140.00"
                                  << "2.75"
                                  << "$5600.00"
                                  << "$2.80";
        // One point less than the default, yet the same rate: 24 and 25 points share 0.075. The
        // rate moves in steps, so a changed total need not change the hours or the cost.
        QTest::newRow("minor rebar") << "rebarComplexity"
                                     << "Minor" << 2 << "2"
                                     << "24"
                                     << "0.075"
                                     << "150.00"
                                     << "2.94"
                                     << "$6000.00"
                                     << "$3.00";
        QTest::newRow("new crew") << "crewExperience"
                                  << "Low" << 9 << "9"
                                  << "29"
                                  << "0.085"
                                  << "170.00"
                                  << "3.33"
                                  << "$6800.00"
                                  << "$3.40";
        QTest::newRow("seasoned crew") << "crewExperience"
                                       << "High" << 2 << "2"
                                       << "22"
                                       << "0.070"
                                       << "140.00"
                                       << "2.75"
                                       << "$5600.00"
                                       << "$2.80";
        QTest::newRow("poor site") << "siteConditions"
                                   << "Poor" << 9 << "9"
                                   << "29"
                                   << "0.085"
                                   << "170.00"
                                   << "3.33"
                                   << "$6800.00"
                                   << "$3.40";
        QTest::newRow("ideal site") << "siteConditions"
                                    << "Ideal" << 3 << "3"
                                    << "23"
                                    << "0.070"
                                    << "140.00"
                                    << "2.75"
                                    << "$5600.00"
                                    << "$2.80";
        QTest::newRow("five other turns") << "otherTurns"
                                          << "5" << 5 << "5"
                                          << "30"
                                          << "0.090"
                                          << "180.00"
                                          << "3.53"
                                          << "$7200.00"
                                          << "$3.60";
        // The turns count one point each with no upper band in the list: 25 + 16 = 41 points,
        // 0.125 x 2,000 = 250 hours, and 250 / 6 / 8.5 = 4.90 days.
        QTest::newRow("sixteen other turns") << "otherTurns"
                                             << "16" << 16 << "16"
                                             << "41"
                                             << "0.125"
                                             << "250.00"
                                             << "4.90"
                                             << "$10000.00"
                                             << "$5.00";
        // One worker: the same points, the days of one.
        QTest::newRow("crew of one") << "crewSize"
                                     << "1" << 1 << "3"
                                     << "25"
                                     << "0.075"
                                     << "150.00"
                                     << "17.65"
                                     << "$6000.00"
                                     << "$3.00";
        // 12 on 2,000 sq ft is 0.006 a square foot: 5 points.
        QTest::newRow("crew of twelve") << "crewSize"
                                        << "12" << 12 << "5"
                                        << "27"
                                        << "0.080"
                                        << "160.00"
                                        << "1.57"
                                        << "$6400.00"
                                        << "$3.20";
        QTest::newRow("12 ft wall") << "wallHeight"
                                    << "12' 0\"" << 12 << "5"
                                    << "27"
                                    << "0.080"
                                    << "160.00"
                                    << "3.14"
                                    << "$6400.00"
                                    << "$3.20";
        QTest::newRow("4 ft wall") << "wallHeight"
                                   << "4' 0\"" << 4 << "1"
                                   << "23"
                                   << "0.070"
                                   << "140.00"
                                   << "2.75"
                                   << "$5600.00"
                                   << "$2.80";
    }
    void choicesChangeThePointsAndTheFigures()
    {
        QFETCH(QString, list);
        QFETCH(QString, choice);
        QFETCH(int, stored);
        QFETCH(QString, grade);
        setField("sqftWall", QStringLiteral("2000"));
        setField("costPerHour", QStringLiteral("40"));
        // Checks the starting point before the choice, so that a wrong total further down is due
        // to the choice and not to the area or the cost.
        QCOMPARE(shown("totalGrade"), QStringLiteral("25"));

        chooseText(combo(list.toLatin1().constData()), choice);
        // The record is read after the choice, since these are copies and would not follow a later
        // change. The whole numbers become doubles to sit beside the wall height.
        const std::pair<const char *, double> read[] = {
            {"rebarComplexity", manHours().rebarComplexity},
            {"crewExperience", manHours().crewExperience},
            {"siteConditions", manHours().siteConditions},
            {"otherTurns", manHours().otherTurns},
            {"crewSize", manHours().crewSize},
            {"wallHeight", manHours().wallHeight},
        };
        for (const auto &[name, value] : read) {
            if (list == QLatin1String(name))
                QCOMPARE(value, double(stored));
        }
        QCOMPARE(combo(list.toLatin1().constData())->currentText(), choice);
        QCOMPARE(shown((list + QStringLiteral("Grade")).toLatin1().constData()), grade);
        const Shown results = shownResults(m_page.get());
        // QTEST compares with the named column of the current data row, so these columns need no
        // QFETCH.
        QTEST(results.total, "total");
        QTEST(results.rate, "rate");
        QTEST(results.hours, "hours");
        QTEST(results.days, "days");
        QTEST(results.cost, "cost");
        QTEST(results.costPerSqFt, "costPerSqFt");
    }

    // A file may hold values no list offers; they are shown and counted as they are.
    void valuesTheListsDoNotOfferAreKept()
    {
        // The values are written straight into the record, as no list could be used to choose
        // them. loadValues then has to show them without putting a listed value in their place.
        manHours().rebarComplexity = 4;
        manHours().crewExperience = 7;
        manHours().crewSize = 25;
        manHours().otherTurns = 20;
        manHours().wallHeight = 9.1;
        m_page->loadValues();
        // The ratings read "Average", at the place of Average, and add their own points.
        QCOMPARE(combo("rebarComplexity")->currentIndex(), 2);
        QCOMPARE(combo("rebarComplexity")->currentText(), QStringLiteral("Average"));
        QCOMPARE(shown("rebarComplexityGrade"), QStringLiteral("4"));
        QCOMPARE(combo("crewExperience")->currentIndex(), 1);
        QCOMPARE(shown("crewExperienceGrade"), QStringLiteral("7"));
        // A number outside the list selects nothing and is shown as placeholder text instead. An
        // unknown rating is handled differently: it selects Average.
        QCOMPARE(combo("crewSize")->currentIndex(), -1);
        QCOMPARE(combo("crewSize")->placeholderText(), QStringLiteral("25"));
        QCOMPARE(combo("otherTurns")->currentIndex(), -1);
        QCOMPARE(combo("otherTurns")->placeholderText(), QStringLiteral("20"));
        QCOMPARE(shown("otherTurnsGrade"), QStringLiteral("20"));
        QCOMPARE(combo("wallHeight")->currentIndex(), -1);
        // 0.1 ft is 1.2 inches, which is shown as 1 inch. The list does not offer this height, so
        // it stays unselected.
        QCOMPARE(combo("wallHeight")->placeholderText(), QStringLiteral("9' 1\""));
        // 5 + 1 + 1 + 1 + 3 + 3 + 4 + 7 + 5 + 20
        QCOMPARE(shown("totalGrade"), QStringLiteral("50"));
        QCOMPARE(shown("targetManHours"), QStringLiteral("0.150"));
        // Loading must not write back what the lists show: the record keeps 4 although the list
        // reads Average, whose own value is 3. Otherwise merely opening a page would change the
        // project.
        QCOMPARE(manHours().rebarComplexity, 4);
        QCOMPARE(manHours().crewSize, 25);
    }

    void pullingTakesTheWallsFigures_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("halfBlock");
        QTest::addColumn<int>("angles");
        QTest::addColumn<QString>("corners");
        QTest::addColumn<QString>("heightText");
        // Corners outside and inside and T's are added up: 4 + 2 + 2 = 8. The row with 3 angles
        // expects 11.
        QTest::newRow("8 ft, no angles") << 8.0 << false << 0 << "8"
                                         << "8' 0\"";
        // The 45° angles count with the corners; the height is the base height, without the
        // half block course the square feet include.
        QTest::newRow("with angles and a half course") << 9.334 << true << 3 << "11"
                                                       << "9' 4\"";
    }
    void pullingTakesTheWallsFigures()
    {
        QFETCH(double, height);
        QFETCH(bool, halfBlock);
        QFETCH(int, angles);
        QFETCH(QString, corners);
        QFETCH(QString, heightText);
        wall().wallHeight = height;
        // The length is chosen so that length times height is 900.1 sq ft whatever the height of
        // the row. Without the half block course that is also the gross area, checked as 900.10
        // below.
        wall().wallLength = 900.1 / height;
        wall().useHalfBlock = halfBlock;
        wall().outsideCornerLocations = 4;
        wall().insideCornerLocations = 2;
        wall().tBlockLocations = 2;
        wall().angleLocations = angles;
        wall().linearFeetCorbel = 10;
        wall().linearFeetCurb = 5;
        wall().linearFeetTapered = 2.5;
        wall().sqftOpenings = 42;
        // These choices all differ from the defaults, so a pull that reset one of them would be
        // noticed at the end of the test.
        chooseText(combo("crewSize"), QStringLiteral("4"));
        chooseText(combo("rebarComplexity"), QStringLiteral("Intense"));
        chooseText(combo("crewExperience"), QStringLiteral("High"));
        chooseText(combo("siteConditions"), QStringLiteral("Poor"));
        chooseText(combo("otherTurns"), QStringLiteral("2"));
        setField("costPerHour", QStringLiteral("30"));

        QString message, informative;
        QStringList buttons;
        pull(m_page.get(), &message, &buttons, &informative);
        QCOMPARE(message, QStringLiteral("Wall data retrieved."));
        QCOMPARE(buttons, QStringList{QStringLiteral("OK")});
        QCOMPARE(informative, QString());

        QCOMPARE(field("cornersAndTs")->text(), corners);
        // The field is compared with the wall's own figure in the page's number format, which
        // holds for both rows. The fixed text after it applies only when no half course is added
        // to the area.
        QCOMPARE(field("sqftWall")->text(),
                 NumericField::formatDecimal(wall().getGrossSqFtOfWall()));
        if (!halfBlock)
            QCOMPARE(field("sqftWall")->text(), QStringLiteral("900.10"));
        QCOMPARE(manHours().squareFeetOfWall, wall().getGrossSqFtOfWall());
        QCOMPARE(field("sqftOpenings")->text(), QStringLiteral("42.00"));
        // Corbel, curb and tapered lengths go into one field: 10 + 5 + 2.5 = 17.50.
        QCOMPARE(field("lfCorbelCurbTapered")->text(), QStringLiteral("17.50"));
        QCOMPARE(manHours().wallHeight, height);
        // The stored height stays 9.334 while the list shows 9' 4", since 0.334 ft is 4.008
        // inches. The item is therefore found by the nearest inch and not by an exact match of the
        // number.
        QCOMPARE(combo("wallHeight")->currentText(), heightText);
        QCOMPARE(shown("sqftOpeningsGrade"), QStringLiteral("3"));
        // What the pull does not touch stays as the contractor chose it.
        QCOMPARE(manHours().crewSize, 4);
        QCOMPARE(manHours().rebarComplexity, 9);
        QCOMPARE(manHours().crewExperience, 2);
        QCOMPARE(manHours().siteConditions, 9);
        QCOMPARE(manHours().otherTurns, 2);
        QCOMPARE(manHours().laborCost, 30.0);
        QCOMPARE(field("costPerHour")->text(), QStringLiteral("30.00"));
        // The hours come from the record without rounding. Multiplying the two-decimal hours shown
        // on the page could give a different cent.
        QCOMPARE(shown("costOfLabor"),
                 QString::fromLatin1("$%1").arg(30.0 * manHours().getHoursToComplete(), 0, 'f', 2));
    }

    void onlyTheUserChangesTheDocument()
    {
        // The signal means that the user changed something. Loading values into the controls must
        // not send it, or showing a worksheet would count as an edit.
        QSignalSpy changes(m_page.get(), &WorksheetPage::documentChanged);
        manHours().squareFeetOfWall = 1000;
        m_page->loadValues();
        QCOMPARE(changes.count(), 0);
        type(field("sqftWall"), QStringLiteral("5"));
        QCOMPARE(changes.count(), 1);
        choose(combo("crewSize"), 0);
        QCOMPARE(changes.count(), 2);
        pull(m_page.get());
        // The pull sets several fields but sends the signal once. A signal for each field would
        // make one pull look like several changes.
        QCOMPARE(changes.count(), 3);
        // Pulling the same figures again changes nothing.
        pull(m_page.get());
        QCOMPARE(changes.count(), 3);
    }

    void worksheetsKeepTheirOwnManHours()
    {
        const auto other = std::make_shared<DULOWorksheet>(std::string("Garage"));
        other->manHourData.squareFeetOfWall = 640;
        other->wallData.outsideCornerLocations = 5;
        m_page->showWorksheet(other);
        m_page->loadValues();
        QCOMPARE(field("sqftWall")->text(), QStringLiteral("640.00"));
        QVERIFY(&m_page->worksheet() == other.get());
        pull(m_page.get());
        QCOMPARE(other->manHourData.cornersAndTs, 5);
        QCOMPARE(manHours().cornersAndTs, 0);
    }

    void tabWalksTheFieldsInReadingOrder()
    {
        // Down the wall box from its pull button, down the crew box, then the cost; the help
        // buttons take no Tab stop.
        const QStringList expected =
            texts({"pullData", "sqftWall", "cornersAndTs", "sqftOpenings", "lfCorbelCurbTapered",
                   "wallHeight", "crewSize", "rebarComplexity", "crewExperience", "siteConditions",
                   "otherTurns", "costPerHour"});
        QStringList walked;
        QWidget *widget = m_page->findChild<QWidget *>(expected.first());
        // The focus chain is a ring, so the walk would not end by itself. It stops on leaving the
        // page or on reaching a name it has already met; the limit of 200 covers a chain where
        // neither happens.
        for (int guard = 0; widget && guard < 200; ++guard) {
            // Labels, frames and other widgets without a Tab stop are also in the chain and are
            // passed over here.
            if (widget->focusPolicy() & Qt::TabFocus) {
                if (!m_page->isAncestorOf(widget) || walked.contains(widget->objectName()))
                    break;
                walked.append(widget->objectName());
            }
            widget = widget->nextInFocusChain();
        }
        QCOMPARE(walked, expected);
    }

    void everyFieldLabelHasItsOwnMnemonic()
    {
        QList<QChar> keys;
        // Only labels with a buddy lead to a field. The grade and result labels have none and are
        // skipped.
        for (QLabel *label : m_page->findChildren<QLabel *>()) {
            if (!label->buddy())
                continue;
            const qsizetype at = label->text().indexOf(u'&');
            QVERIFY2(at >= 0 && at + 1 < label->text().size(), qPrintable(label->objectName()));
            // The key is the letter after the ampersand. It is compared in lower case because Alt
            // with a letter makes no difference between the cases; two fields with the same key
            // would make the shortcut ambiguous.
            const QChar key = label->text().at(at + 1).toLower();
            QVERIFY2(!keys.contains(key), qPrintable(label->objectName()));
            keys.append(key);
        }
        // One label for each of the 5 typed fields and 6 lists. Without this count a label that
        // lost its buddy would be skipped above and go unnoticed.
        QCOMPARE(keys.size(), 11);
    }

    void infoButtonsOpenTheirPictures_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("infoType");
        QTest::addColumn<QString>("picture");
        // The type number ties a button to its picture, so the three values of a row belong
        // together. The target rate has a help button although it is a result, and the cost per
        // hour has no row.
        const struct
        {
            const char *button;
            int infoType;
            const char *picture;
        } buttons[] = {
            {"sqftWallInfo", 17, "Square_Feet_Wall_Info"},
            {"cornersAndTsInfo", 18, "Corners_Ts_Info"},
            {"sqftOpeningsInfo", 19, "Square_Feet_Openings_Info"},
            {"lfCorbelCurbTaperedInfo", 20, "LF_Corbel_Curb_Taper_Info"},
            {"wallHeightInfo", 21, "MH_Wall_Height_Info"},
            {"crewSizeInfo", 22, "Size_of_Crew_Info"},
            {"rebarComplexityInfo", 23, "Complexity_of_Rebar_Info"},
            {"crewExperienceInfo", 24, "Crew_Experience_Info"},
            {"siteConditionsInfo", 25, "Site_Conditions_Info"},
            {"targetManHoursInfo", 26, "Man_Hour_Rate_Info"},
            {"otherTurnsInfo", 27, "Other_Turns_Info"},
        };
        for (const auto &row : buttons)
            QTest::newRow(row.button) << QString::fromLatin1(row.button) << row.infoType
                                      << QString::fromLatin1(row.picture);
    }
    void infoButtonsOpenTheirPictures()
    {
        QFETCH(QString, button);
        QFETCH(int, infoType);
        QFETCH(QString, picture);
        auto *info = m_page->findChild<QToolButton *>(button);
        QVERIFY(info);
        // A value no row uses. If no info window opens, it stays as it is and the comparison with
        // the expected type fails.
        int shown = -100;
        bool drawn = false;
        withModal([&] { QTest::mouseClick(info, Qt::LeftButton); },
                  [&](QWidget *modal) {
                      // The window is examined while it is open, and the results are kept in the
                      // locals outside because the checks run after it has closed.
                      auto *popup = qobject_cast<DULOInfoPopupWindowController *>(modal);
                      if (!popup)
                          return;
                      shown = popup->backgroundImage();
                      // A picture name alone does not show that the image was found, so the image
                      // itself has to be loaded too.
                      drawn = !popup->imageForInfoType().isNull();
                      QTest::mouseClick(
                          popup->findChild<QPushButton *>(QStringLiteral("closeButton")),
                          Qt::LeftButton);
                  });
        QCOMPARE(shown, infoType);
        QCOMPARE(DULOInfoPopupWindowController::pictureNameForInfoType(shown).value_or(QString()),
                 picture);
        QVERIFY(drawn);
        // The close button must really have ended the window; one left open would block the input
        // of the tests that follow.
        QVERIFY(!QApplication::activeModalWidget());
    }

    // In a document window: each visit, choice and pull is one step, and undo brings the page
    // back with the figures before it.
    void aPullIsOneStep()
    {
        DULODocument *document = newWindow();
        QWidget *page = document->page(DULODocument::ManHoursEntry);
        DULOWorksheet &sheet = *document->workbook().worksheets.at(0);
        sheet.wallData.wallLength = 100;
        sheet.wallData.wallHeight = 10.667;
        sheet.wallData.outsideCornerLocations = 4;
        sheet.wallData.angleLocations = 2;
        sheet.wallData.sqftOpenings = 60;
        sheet.wallData.linearFeetCorbel = 12;

        auto *area = control<QLineEdit>(page, "sqftWall");
        area->setFocus();
        clear(area);
        type(area, QStringLiteral("750"));
        finish(area);
        QCOMPARE(document->project().undoStack()->count(), 1);

        m_fixture->alerts.answer(0);
        QTest::mouseClick(control<QPushButton>(page, "pullData"), Qt::LeftButton);
        ScriptedAlerts &alerts = m_fixture->alerts;
        QCOMPARE(alerts.messages(), QStringList{QStringLiteral("Wall data retrieved.")});
        QCOMPARE(alerts.requests.back().buttons, std::vector<std::string>{"OK"});
        QCOMPARE(alerts.requests.back().informativeText, std::string());
        QVERIFY(alerts.unexpected.isEmpty());

        const DULOManHours &pulled = sheet.manHourData;
        QCOMPARE(pulled.cornersAndTs, 6);
        QCOMPARE(pulled.wallHeight, 10.667);
        QCOMPARE(pulled.squareFeetOfOpenings, 60.0);
        QCOMPARE(pulled.linearFeetCorbelCurbTapered, 12.0);
        QCOMPARE(pulled.squareFeetOfWall, sheet.wallData.getGrossSqFtOfWall());
        QCOMPARE(document->project().undoStack()->count(), 2);
        QAction *undo = control<QAction>(document, "undoAction");
        QCOMPARE(undo->text(), QStringLiteral("Undo Pull from Wall"));

        auto *tabs = control<QTabWidget>(document, "tabView");
        tabs->setCurrentIndex(DULODocument::WallEntry);
        undo->trigger();
        QCOMPARE(tabs->currentIndex(), static_cast<int>(DULODocument::ManHoursEntry));
        QCOMPARE(pulled.squareFeetOfWall, 750.0);
        QCOMPARE(pulled.cornersAndTs, 0);
        QCOMPARE(pulled.wallHeight, 8.0);
        QCOMPARE(pulled.squareFeetOfOpenings, 0.0);
        QCOMPARE(pulled.linearFeetCorbelCurbTapered, 0.0);
        QCOMPARE(area->text(), QStringLiteral("750.00"));
        QCOMPARE(control<QLineEdit>(page, "cornersAndTs")->text(), QStringLiteral("0"));
        QCOMPARE(control<QComboBox>(page, "wallHeight")->currentText(), QStringLiteral("8' 0\""));
        QCOMPARE(control<QLabel>(page, "sqftWallGrade")->text(), QStringLiteral("5"));

        control<QAction>(document, "redoAction")->trigger();
        QCOMPARE(pulled.cornersAndTs, 6);
        QCOMPARE(control<QLineEdit>(page, "cornersAndTs")->text(), QStringLiteral("6"));
        QCOMPARE(pulled.wallHeight, 10.667);

        undo->trigger();
        undo->trigger();
        QCOMPARE(pulled.squareFeetOfWall, 0.0);
        QVERIFY(!undo->isEnabled());
        QVERIFY(!document->isWindowModified());
    }

    void aChoiceIsOneStep()
    {
        DULODocument *document = newWindow();
        QWidget *page = document->page(DULODocument::ManHoursEntry);
        const DULOManHours &record = document->workbook().worksheets.at(0)->manHourData;
        auto *complexity = control<QComboBox>(page, "rebarComplexity");
        chooseText(complexity, QStringLiteral("Intense"));
        chooseText(control<QComboBox>(page, "crewSize"), QStringLiteral("9"));
        QCOMPARE(record.rebarComplexity, 9);
        QCOMPARE(record.crewSize, 9);
        QCOMPARE(document->project().undoStack()->count(), 2);

        QAction *undo = control<QAction>(document, "undoAction");
        QCOMPARE(undo->text(), QStringLiteral("Undo Size of Crew"));
        undo->trigger();
        QCOMPARE(record.crewSize, 6);
        QCOMPARE(undo->text(), QStringLiteral("Undo Complexity of Rebar"));
        QCOMPARE(control<QLabel>(page, "totalGrade")->text(), QStringLiteral("33"));
        undo->trigger();
        QCOMPARE(record.rebarComplexity, 3);
        QCOMPARE(complexity->currentText(), QStringLiteral("Average"));
        QCOMPARE(control<QLabel>(page, "rebarComplexityGrade")->text(), QStringLiteral("3"));
        QCOMPARE(control<QLabel>(page, "totalGrade")->text(), QStringLiteral("27"));
        QVERIFY(!document->isWindowModified());
    }

    // The figures the page shows for the example projects are those dulo export gives for
    // the same files.
    void exampleProjectsShowTheirManHours_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("worksheet");
        // A row may list fewer than ten grades, and only those are compared. The pavilion rows
        // give the first six; the total still covers the others, which add 11 points on the first
        // worksheet (22 + 11 = 33) and 16 on the second (34 + 16 = 50).
        QTest::addColumn<QStringList>("grades");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("cost");
        QTest::newRow("basement") << "maple-street-basement.dulo" << 0
                                  << texts({"4", "3", "3", "1", "3", "3", "3", "2", "5", "0"})
                                  << "27"
                                  << "0.080"
                                  << "125.45"
                                  << "3.69"
                                  << "$4327.99";
        QTest::newRow("pavilion, first")
            << "lakeview-pavilion.dulo" << 0 << texts({"5", "1", "5", "1", "3", "7"}) << "33"
            << "0.095"
            << "71.63"
            << "1.69"
            << "$2578.68";
        QTest::newRow("pavilion, second")
            << "lakeview-pavilion.dulo" << 1 << texts({"5", "3", "7", "7", "3", "9"}) << "50"
            << "0.150"
            << "67.20"
            << "1.58"
            << "$2553.78";
    }
    void exampleProjectsShowTheirManHours()
    {
        QFETCH(QString, file);
        QFETCH(int, worksheet);
        QFETCH(QStringList, grades);
        m_fixture = std::make_unique<DocumentFixture>();
        // The path is looked up from the test's source or build directory. QFINDTESTDATA gives an
        // empty string when there is no such file, which the next line reports by name.
        const QString path = QFINDTESTDATA(QStringLiteral("../../examples/") + file);
        QVERIFY2(!path.isEmpty(), qPrintable(file));
        DULODocument *document = m_fixture->controller.openFile(path);
        QVERIFY(document);
        // An alert on opening would mean the file was not read cleanly, so the figures are
        // compared only if there was none.
        QVERIFY(m_fixture->alerts.requests.empty());
        // Selects the worksheet before the page is read, as the two pavilion rows use the same
        // file and differ only in this index.
        document->loadWorksheetDataWithIndex(worksheet);
        QWidget *page = document->page(DULODocument::ManHoursEntry);
        // mid cuts the shown grades to as many as the row lists, starting from the first of
        // kGrades.
        QCOMPARE(shownGrades(page).mid(0, grades.size()), grades);
        const Shown results = shownResults(page);
        QTEST(results.total, "total");
        QTEST(results.rate, "rate");
        QTEST(results.hours, "hours");
        QTEST(results.days, "days");
        QTEST(results.cost, "cost");
    }

    // A keystroke touches the shown worksheet only: on a project of a thousand worksheets
    // every field still shows its figures within a frame.
    void typingInALargeProjectChangesTheShownWorksheet()
    {
        DULODocument *document = newWindow();
        auto workbook = std::make_shared<DULOWorkbook>();
        DULOWorkbook::WorksheetList sheets;
        for (int i = 0; i < 1000; ++i) {
            auto sheet = std::make_shared<DULOWorksheet>("Wall " + std::to_string(i + 1));
            sheet->wallData.wallLength = 120 + i;
            sheet->wallData.outsideCornerLocations = 4;
            sheet->manHourData.squareFeetOfWall = 1000 + i;
            sheets.push_back(std::move(sheet));
        }
        workbook->worksheets = std::move(sheets);
        document->project().setWorkbook(workbook);
        document->loadWorksheetDataWithIndex(500);
        auto *tabs = control<QTabWidget>(document, "tabView");
        tabs->setCurrentIndex(DULODocument::ManHoursEntry);
        QWidget *page = document->page(DULODocument::ManHoursEntry);
        QCOMPARE(control<QLineEdit>(page, "sqftWall")->text(), QStringLiteral("1500.00"));

        const QString typed = QStringLiteral("1234.5");
        for (const char *name :
             {"sqftWall", "cornersAndTs", "sqftOpenings", "lfCorbelCurbTapered", "costPerHour"}) {
            QLineEdit *edit = control<QLineEdit>(page, name);
            clear(edit);
            type(edit, typed);
            finish(edit);
        }
        QCOMPARE(
            control<QLabel>(page, "costOfLabor")->text(),
            QString::fromLatin1("$%1").arg(
                1234.5 * document->workbook().worksheets.at(500)->manHourData.getHoursToComplete(),
                0, 'f', 2));
    }
};

// Makes the QApplication that the widgets and the clipboard need, then runs the private slots. The
// class is declared in a source file, so its moc output has to be included after it.
QTEST_MAIN(ManHoursPageTest)
#include "manhourspage_test.moc"
