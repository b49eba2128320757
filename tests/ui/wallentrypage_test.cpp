#include "PageDocument.h"
#include "PageDriver.h"

#include "model/DULOWall.h"
#include "model/DULOWorksheet.h"
#include "ui/dialogs/DULOInfoPopupWindowController.h"
#include "ui/pages/DULOWallEntryViewController.h"
#include "ui/pages/Stepper.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <limits>
#include <memory>

using namespace PageDriver;

class WallEntryPageTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PageDocument> m_project;
    std::shared_ptr<DULOWorksheet> m_worksheet;
    std::unique_ptr<DULOWallEntryViewController> m_page;

    // Returns a reference to the live record, so a test can read what the page stored or plant a
    // value before calling loadValues().
    DULOWall &wall() { return m_worksheet->wallData; }
    template <typename T> T *control(const char *name)
    {
        // The lookup matches both name and type, so a control of another class under the right
        // name counts as missing here.
        T *found = m_page->findChild<T *>(QString::fromLatin1(name));
        // QVERIFY returns from a void function and cannot be used in a helper that returns a
        // value, so a missing control stops the whole run with its name instead.
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QLineEdit *field(const char *name) { return control<QLineEdit>(name); }
    QComboBox *combo(const char *name) { return control<QComboBox>(name); }
    QString totalHeight() { return control<QLabel>("totalHeight")->text(); }
    // Toggles the box through its keyboard handling rather than with setChecked(), so the page
    // sees a user action. Pressing the same box twice brings it back to where it was.
    void press(const char *name) { QTest::keyClick(control<QCheckBox>(name), Qt::Key_Space); }
    // The arrows are tool buttons inside the Stepper, named "stepUp" and "stepDown". Both steppers
    // use the same arrow names, so the search starts from the named stepper and not from the page.
    void step(const char *stepper, const char *arrow)
    {
        QTest::mouseClick(
            control<Stepper>(stepper)->findChild<QToolButton *>(QString::fromLatin1(arrow)),
            Qt::LeftButton);
    }

private slots:
    void init()
    {
        m_project = std::make_unique<PageDocument>();
        m_worksheet = m_project->worksheet();
        m_page = std::make_unique<DULOWallEntryViewController>(m_project->document);
        m_page->loadValues();
        m_page->show();
    }
    void cleanup()
    {
        m_page.reset();
        m_worksheet.reset();
        m_project.reset();
    }

    // Makes one row per control, named after it, so a failure points straight at the missing or
    // mistyped control.
    void everyControlIsThereWithItsKind_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        const char *fields[] = {"wallLength",
                                "insideCornerLocations",
                                "outsideCornerLocations",
                                "angleLocations",
                                "tBlockLocations",
                                "lfCorbelBlock",
                                "lfCurbBlock",
                                "cornerCurbLocations",
                                "lfTaperedBlock",
                                "sqftOpenings",
                                "lfDuloBuck",
                                "lfRadiusBlock",
                                "lfBrick",
                                "brickHeight",
                                "addedStraightBlocks",
                                "addedCornerBlocks"};
        for (const char *name : fields)
            QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("QLineEdit");
        for (const char *name :
             {"wallHeight", "blockSize", "radius", "lumoraStickLayers", "sarnelPerBlock"})
            QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("QComboBox");
        for (const char *name : {"addHalfBlock", "addCutBlock", "addExtenders", "addCorvane"})
            QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("QCheckBox");
        for (const char *name : {"addStraightStepper", "addCornerStepper"})
            QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("Stepper");
        QTest::newRow("totalHeight") << QStringLiteral("totalHeight") << QStringLiteral("QLabel");
        for (const char *name : {"wallHeightInfo", "wallLengthInfo", "cornerInfo", "angleInfo",
                                 "tBlockInfo", "corbelInfo", "curbInfo", "taperedInfo",
                                 "radiusInfo", "duloBuckInfo", "addStraightInfo", "addCornerInfo",
                                 "lumoraStickInfo", "halfBlockInfo", "extendersInfo"})
            QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("QToolButton");
    }
    void everyControlIsThereWithItsKind()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        // Searches for a plain QObject, so that a control of the wrong class is still found and
        // the next check can report its real class name.
        QObject *found = m_page->findChild<QObject *>(name);
        QVERIFY2(found, qPrintable(name));
        // inherits() also accepts subclasses, so the page may use its own kind of line edit or
        // combo box without breaking this test.
        QVERIFY2(found->inherits(kind.toLatin1().constData()), found->metaObject()->className());
    }

    void newWorksheetShowsTheDefaults()
    {
        QCOMPARE(combo("wallHeight")->currentText(), QStringLiteral("8' 0\""));
        QCOMPARE(combo("wallHeight")->count(), 31);
        QCOMPARE(totalHeight(), QStringLiteral("8' 0\""));
        QCOMPARE(combo("blockSize")->currentText(), QStringLiteral("8\""));
        QCOMPARE(combo("radius")->currentText(), QStringLiteral("10"));
        QCOMPARE(combo("lumoraStickLayers")->currentText(), QStringLiteral("0"));
        // No item is selected for this list on a new worksheet, unlike the other lists, which
        // start on a real entry.
        QCOMPARE(combo("sarnelPerBlock")->currentIndex(), -1);
        for (const char *name :
             {"wallLength", "lfCorbelBlock", "lfCurbBlock", "lfTaperedBlock", "sqftOpenings",
              "lfDuloBuck", "lfRadiusBlock", "lfBrick", "brickHeight"})
            QCOMPARE(field(name)->text(), QStringLiteral("0.00"));
        for (const char *name :
             {"insideCornerLocations", "outsideCornerLocations", "angleLocations",
              "tBlockLocations", "cornerCurbLocations", "addedStraightBlocks", "addedCornerBlocks"})
            QCOMPARE(field(name)->text(), QStringLiteral("0"));
        for (const char *name : {"addHalfBlock", "addCutBlock", "addExtenders", "addCorvane"})
            QVERIFY(!control<QCheckBox>(name)->isChecked());
    }

    // Follows the total from the default 8' 0": the half block adds 8", the extenders 4" and the
    // cut block 8", giving 9' 8". Taking the half block off again leaves 9' 0", which shows that
    // the total also comes down. Corvane is stored but adds no height.
    void courseBoxesRaiseTheTotalHeight()
    {
        press("addHalfBlock");
        QVERIFY(wall().useHalfBlock);
        QCOMPARE(totalHeight(), QStringLiteral("8' 8\""));
        press("addExtenders");
        QVERIFY(wall().useExtenders);
        QCOMPARE(totalHeight(), QStringLiteral("9' 0\""));
        press("addCutBlock");
        QCOMPARE(totalHeight(), QStringLiteral("9' 8\""));
        press("addHalfBlock");
        QVERIFY(!wall().useHalfBlock);
        QCOMPARE(totalHeight(), QStringLiteral("9' 0\""));
        press("addCorvane");
        QVERIFY(wall().useCorvane);
        QCOMPARE(totalHeight(), QStringLiteral("9' 0\""));
    }

    // Each row pairs the position in the size list with the inches that must be stored, then says
    // which groups of fields that size switches on. T-block, corbel and tapered share a column
    // because they are enabled for the same sizes, 6" and 8".
    void blockSizeEnablesTheBlocksMadeInIt_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("angle");
        QTest::addColumn<bool>("tBlockCorbelTapered");
        QTest::addColumn<bool>("radius");
        QTest::addColumn<bool>("curb");
        QTest::newRow("4") << 0 << 4 << true << false << false << false;
        QTest::newRow("6") << 1 << 6 << true << true << true << false;
        QTest::newRow("8") << 2 << 8 << true << true << false << true;
        QTest::newRow("10") << 3 << 10 << false << false << false << true;
        QTest::newRow("12") << 4 << 12 << false << false << false << false;
    }
    void blockSizeEnablesTheBlocksMadeInIt()
    {
        QFETCH(int, item);
        QFETCH(int, size);
        QFETCH(bool, angle);
        QFETCH(bool, tBlockCorbelTapered);
        QFETCH(bool, radius);
        QFETCH(bool, curb);
        // Typed before the size is chosen, while the default 8" still has the corbel field
        // enabled. A disabled widget ignores key presses, so typing afterwards would fail for 4",
        // 10" and 12".
        clear(field("lfCorbelBlock"));
        type(field("lfCorbelBlock"), QStringLiteral("12"));
        choose(combo("blockSize"), item);
        QCOMPARE(wall().blockSize, size);
        QCOMPARE(field("angleLocations")->isEnabled(), angle);
        QCOMPARE(field("tBlockLocations")->isEnabled(), tBlockCorbelTapered);
        QCOMPARE(field("lfCorbelBlock")->isEnabled(), tBlockCorbelTapered);
        QCOMPARE(field("lfTaperedBlock")->isEnabled(), tBlockCorbelTapered);
        QCOMPARE(field("lfRadiusBlock")->isEnabled(), radius);
        QCOMPARE(combo("radius")->isEnabled(), radius);
        QCOMPARE(field("lfCurbBlock")->isEnabled(), curb);
        QCOMPARE(field("cornerCurbLocations")->isEnabled(), curb);
        // This field does not depend on the block size and stays enabled in every row.
        QVERIFY(field("lfDuloBuck")->isEnabled());
        // A control that is switched off keeps what was typed into it, and so does the wall.
        QCOMPARE(field("lfCorbelBlock")->text(), QStringLiteral("12"));
        QCOMPARE(wall().linearFeetCorbel, 12.0);
    }

    // Each row gives the keys typed, the text left in the field while editing, the number in the
    // wall at that moment, and the text once editing is finished.
    void typedNumbersFollowTheFieldRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownWhileTyping");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shownAfter");
        // The letter is removed from the text but still makes the entry count as 0. So the field
        // shows "12" while the wall holds 0.0, and finishing rewrites the field from the stored
        // value as "0.00".
        QTest::newRow("letter after a length") << "wallLength"
                                               << "12a"
                                               << "12" << 0.0 << "0.00";
        // Counts are cut off, not rounded: 3.7 becomes 3. The fraction stays visible until editing
        // is finished.
        QTest::newRow("fraction of a count") << "insideCornerLocations"
                                             << "3.7"
                                             << "3.7" << 3.0 << "3";
        QTest::newRow("length with decimals") << "wallLength"
                                              << "100.5"
                                              << "100.5" << 100.5 << "100.50";
        QTest::newRow("leading point") << "lfTaperedBlock"
                                       << ".5"
                                       << ".5" << 0.5 << "0.50";
        QTest::newRow("trailing point") << "lfCurbBlock"
                                        << "5."
                                        << "5." << 5.0 << "5.00";
        QTest::newRow("only letters") << "lfBrick"
                                      << "abc"
                                      << "0" << 0.0 << "0.00";
        // A second point is not filtered out while typing, but the text is no longer a number, so
        // 0 is stored.
        QTest::newRow("two points") << "sqftOpenings"
                                    << "1.2.3"
                                    << "1.2.3" << 0.0 << "0.00";
        // The x is dropped at once, and the next key is added to the cleaned text. The 5 therefore
        // makes "15", a valid number again, which replaces whatever the x caused to be stored.
        QTest::newRow("cleaned text typed on") << "brickHeight"
                                               << "1x5"
                                               << "15" << 15.0 << "15.00";
        // A minus is accepted in front only. Here it is stripped and, like a stray letter, leaves
        // 0 stored although "5" is still showing.
        QTest::newRow("negative count") << "outsideCornerLocations"
                                        << "5-"
                                        << "5" << 0.0 << "0";
        // A length in feet may go on with its inches: "4 " is still being typed.
        QTest::newRow("blank in feet") << "lfDuloBuck"
                                       << "4 "
                                       << "4 " << 4.0 << "4.00";
        // An area takes no inches, so the blank that a length accepts is treated as a stray
        // character here: removed, with 0 stored.
        QTest::newRow("blank in an area") << "sqftOpenings"
                                          << "4 "
                                          << "4" << 0.0 << "0.00";
        // The minus alone is unfinished: "-5" takes five off.
        QTest::newRow("minus first") << "insideCornerLocations"
                                     << "-5"
                                     << "-5" << -5.0 << "-5";
        // 6 1/2 inches are 6.5 / 12 = 0.5417 feet, so the wall holds about 8.5417 and the finished
        // field shows it rounded to "8.54".
        QTest::newRow("feet and inches") << "wallLength"
                                         << "8' 6 1/2\""
                                         << "8' 6 1/2\"" << 8.0 + 6.5 / 12 << "8.54";
        QTest::newRow("feet only in feet") << "sqftOpenings"
                                           << "8'"
                                           << "8" << 0.0 << "0.00";
        // The e is dropped like other letters, so the digits around it join to 13 and the entry is
        // not read as 1000.
        QTest::newRow("exponent") << "lfCorbelBlock"
                                  << "1e3"
                                  << "13" << 13.0 << "13.00";
        // A count beyond the 32-bit range is held at the largest value, 2147483647, instead of
        // wrapping round. The long text stays until editing is finished.
        QTest::newRow("count too large")
            << "cornerCurbLocations"
            << "99999999999"
            << "99999999999" << double(std::numeric_limits<std::int32_t>::max()) << "2147483647";
        QTest::newRow("added blocks") << "addedCornerBlocks"
                                      << "2.9"
                                      << "2.9" << 2.0 << "2";
        // Typed key by key, "-6" takes six blocks off, as the help picture says it can.
        QTest::newRow("blocks taken off") << "addedStraightBlocks"
                                          << "-6"
                                          << "-6" << -6.0 << "-6";
    }
    void typedNumbersFollowTheFieldRule()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, shownWhileTyping);
        QFETCH(double, stored);
        QFETCH(QString, shownAfter);
        QLineEdit *edit = field(name.toLatin1().constData());
        // Fields start out showing "0" or "0.00", so the old text has to go before typing;
        // otherwise the new keys would be added to it.
        clear(edit);
        type(edit, typed);
        QCOMPARE(edit->text(), shownWhileTyping);
        // Maps each field name to its member in the wall. The values are copied when the table is
        // built, so it must come after the typing. Counts are widened to double to share one table
        // with the lengths.
        const std::pair<const char *, double> read[] = {
            {"wallLength", wall().wallLength},
            {"insideCornerLocations", double(wall().insideCornerLocations)},
            {"lfCorbelBlock", wall().linearFeetCorbel},
            {"lfCurbBlock", wall().linearFeetCurb},
            {"lfBrick", wall().sarnelBrickLength},
            {"sqftOpenings", wall().sqftOpenings},
            {"brickHeight", wall().sarnelBrickHeight},
            {"outsideCornerLocations", double(wall().outsideCornerLocations)},
            {"lfDuloBuck", wall().linearFeetBuck},
            {"lfTaperedBlock", wall().linearFeetTapered},
            {"cornerCurbLocations", double(wall().curbCornerLocations)},
            {"addedCornerBlocks", double(wall().cornerBlockAdded)},
            {"addedStraightBlocks", double(wall().straightBlockAdded)},
        };
        bool found = false;
        for (const auto &[fieldName, value] : read) {
            if (name == QLatin1String(fieldName)) {
                // The tolerance is for values such as 8 + 6.5 / 12, which have no exact binary
                // form.
                QVERIFY2(std::abs(value - stored) < 1e-9, qPrintable(QString::number(value)));
                found = true;
            }
        }
        // A row that names a field missing from the table would otherwise pass without its stored
        // value being compared.
        QVERIFY(found);
        // Editing ends only after the stored value has been checked, which proves that the wall
        // was updated while typing and not by the rewrite.
        finish(edit);
        QCOMPARE(edit->text(), shownAfter);
    }

    // Pasting delivers "-5" as a single change, whereas typing passes through a lone minus first.
    // Both ways must reach the wall and the stepper.
    void aPastedNegativeNumberIsKept()
    {
        QApplication::clipboard()->setText(QStringLiteral("-5"));
        QLineEdit *straight = field("addedStraightBlocks");
        clear(straight);
        QTest::keyClick(straight, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(straight->text(), QStringLiteral("-5"));
        QCOMPARE(wall().straightBlockAdded, -5);
        QCOMPARE(control<Stepper>("addStraightStepper")->value(), -5);
    }

    // Gives every field a different number, 1 to 16, so that two fields wired to the same or to
    // swapped members show up as a wrong value.
    void eachFieldEditsItsOwnRecordField()
    {
        const char *lengths[] = {"wallLength",     "lfCorbelBlock", "lfCurbBlock",
                                 "lfTaperedBlock", "sqftOpenings",  "lfDuloBuck",
                                 "lfRadiusBlock",  "lfBrick",       "brickHeight"};
        // Radius block is made in 6" only, curb block in 8" and 10".
        choose(combo("blockSize"), 1);
        clear(field("lfRadiusBlock"));
        // The 7 is this field's place in the lengths list. It is typed ahead of the others because
        // the field is disabled at 8", the size the rest are entered with.
        type(field("lfRadiusBlock"), QStringLiteral("7"));
        choose(combo("blockSize"), 2);
        const char *counts[] = {"insideCornerLocations", "outsideCornerLocations",
                                "angleLocations",        "tBlockLocations",
                                "cornerCurbLocations",   "addedStraightBlocks",
                                "addedCornerBlocks"};
        int n = 1;
        for (const char *name : lengths) {
            if (QLatin1String(name) != QLatin1String("lfRadiusBlock")) {
                clear(field(name));
                type(field(name), QString::number(n));
            }
            // Counts up for the skipped radius field too, so the brick length and height still get
            // 8 and 9 and the counts start at 10.
            ++n;
        }
        for (const char *name : counts) {
            clear(field(name));
            type(field(name), QString::number(n++));
        }
        const DULOWall &w = wall();
        QCOMPARE(w.wallLength, 1.0);
        QCOMPARE(w.linearFeetCorbel, 2.0);
        QCOMPARE(w.linearFeetCurb, 3.0);
        QCOMPARE(w.linearFeetTapered, 4.0);
        QCOMPARE(w.sqftOpenings, 5.0);
        QCOMPARE(w.linearFeetBuck, 6.0);
        QCOMPARE(w.linearFeetRadius, 7.0);
        QCOMPARE(w.sarnelBrickLength, 8.0);
        QCOMPARE(w.sarnelBrickHeight, 9.0);
        QCOMPARE(w.insideCornerLocations, 10);
        QCOMPARE(w.outsideCornerLocations, 11);
        QCOMPARE(w.angleLocations, 12);
        QCOMPARE(w.tBlockLocations, 13);
        QCOMPARE(w.curbCornerLocations, 14);
        QCOMPARE(w.straightBlockAdded, 15);
        QCOMPARE(w.cornerBlockAdded, 16);
    }

    // An empty field is treated as unfinished, not as zero. After 25 is typed and cleared the wall
    // still holds 25.0, and finishing brings back "25.00".
    void aClearedFieldChangesNothing()
    {
        QLineEdit *length = field("wallLength");
        clear(length);
        type(length, QStringLiteral("25"));
        clear(length);
        QCOMPARE(length->text(), QString());
        QCOMPARE(wall().wallLength, 25.0);
        finish(length);
        QCOMPARE(length->text(), QStringLiteral("25.00"));
        clear(length);
        type(length, QStringLiteral("7"));
        QCOMPARE(wall().wallLength, 7.0);
    }

    void leavingAFieldRewritesIt()
    {
        QWidget *window = m_page.get();
        window->activateWindow();
        // Focus events reach a widget only while its window is active, so the test waits for that
        // before relying on them.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QLineEdit *corners = field("insideCornerLocations");
        corners->setFocus();
        clear(corners);
        type(corners, QStringLiteral("2.5"));
        // Moving the focus away is what ends the edit here, without a call to finish(). The typed
        // 2.5 is then rewritten as the stored 2.
        field("wallLength")->setFocus();
        QCOMPARE(corners->text(), QStringLiteral("2"));
        QCOMPARE(wall().insideCornerLocations, 2);
    }

    void closingThePageWhileEditingKeepsWhatWasTyped()
    {
        m_page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
        QLineEdit *length = field("wallLength");
        length->setFocus();
        clear(length);
        type(length, QStringLiteral("7"));
        // The field loses the focus while the page is torn down.
        m_page.reset();
        // The worksheet is still alive after the page is gone, so the wall can be read. The focus
        // loss during destruction must neither crash nor overwrite the 7.
        QCOMPARE(wall().wallLength, 7.0);
    }

    void combosStoreTheChosenItem()
    {
        // The second argument of choose() is the position in the list, not the value: position 0
        // stands for a radius of 5 here, and for 2 in the sarnel list.
        choose(combo("radius"), 0);
        QCOMPARE(wall().radius, 5);
        choose(combo("sarnelPerBlock"), 0);
        QCOMPARE(wall().sarnelPerBlock, 2);
        choose(combo("lumoraStickLayers"), 3);
        QCOMPARE(wall().lumoraStickLayers, 3);
        choose(combo("wallHeight"), 8);
        QCOMPARE(wall().wallHeight, 12.0);
        QCOMPARE(totalHeight(), QStringLiteral("12' 0\""));
        choose(combo("wallHeight"), 0);
        // The list stores 1.334 for 1' 4", not 16 / 12 = 1.3333. QCOMPARE allows doubles only a
        // tiny relative difference, so the exact fraction would fail.
        QCOMPARE(wall().wallHeight, 1.334);
        QCOMPARE(combo("wallHeight")->currentText(), QStringLiteral("1' 4\""));
        QCOMPARE(totalHeight(), QStringLiteral("1' 4\""));
    }

    // A field and its stepper edit the same count. Typing 5 moves the stepper to 5, so the next
    // step up gives 6 rather than 1, and the field's text follows.
    void steppersAndTheirFieldsStayInStep()
    {
        QLineEdit *straight = field("addedStraightBlocks");
        clear(straight);
        type(straight, QStringLiteral("5"));
        QCOMPARE(wall().straightBlockAdded, 5);
        QCOMPARE(control<Stepper>("addStraightStepper")->value(), 5);
        step("addStraightStepper", "stepUp");
        QCOMPARE(wall().straightBlockAdded, 6);
        QCOMPARE(straight->text(), QStringLiteral("6"));

        // Removing corner blocks by hand goes below zero.
        step("addCornerStepper", "stepDown");
        step("addCornerStepper", "stepDown");
        QCOMPARE(wall().cornerBlockAdded, -2);
        QCOMPARE(field("addedCornerBlocks")->text(), QStringLiteral("-2"));
        // Stepping the corner blocks must leave the straight blocks alone, since each stepper has
        // its own count.
        QCOMPARE(wall().straightBlockAdded, 6);
    }

    void stepperSaturatesAtTheLargestCount()
    {
        // Planted in the wall directly and passed to the controls by loadValues(). One more step
        // would overflow a 32-bit integer, so the count has to stay where it is.
        wall().straightBlockAdded = std::numeric_limits<std::int32_t>::max();
        m_page->loadValues();
        step("addStraightStepper", "stepUp");
        QCOMPARE(wall().straightBlockAdded, std::numeric_limits<std::int32_t>::max());
    }

    void onlyTheUserChangesTheDocument()
    {
        // Created after init() has loaded the page, so it counts the signals of this test alone.
        QSignalSpy changes(m_page.get(), &WorksheetPage::documentChanged);
        wall().wallLength = 40.0;
        wall().useExtenders = true;
        // Refilling the controls changes their contents, but that must neither be announced as an
        // edit nor write anything back over the planted values.
        m_page->loadValues();
        QCOMPARE(changes.count(), 0);
        QCOMPARE(wall().wallLength, 40.0);

        clear(field("wallLength"));
        // Clearing leaves the wall as it was, so there is nothing to announce yet. The 5 typed
        // next is the first real change.
        QCOMPARE(changes.count(), 0);
        type(field("wallLength"), QStringLiteral("5"));
        QCOMPARE(wall().wallLength, 5.0);
        QCOMPARE(changes.count(), 1);
        // Typing a letter that leaves the value at 0 twice changes it only once.
        clear(field("insideCornerLocations"));
        QTest::keyClicks(field("insideCornerLocations"), QStringLiteral("xx"));
        // The count was 0 to begin with, so the letters do not alter the wall and the total stays
        // at 1.
        QCOMPARE(changes.count(), 1);
        press("addCutBlock");
        choose(combo("blockSize"), 0);
        // The check box and the size list add one change each: 1 + 1 + 1 = 3.
        QCOMPARE(changes.count(), 3);
    }

    void valuesTheListsDoNotOfferSelectNothing()
    {
        wall().wallHeight = 9.0;
        wall().radius = 3;
        wall().blockSize = 7;
        // This value is in its list, so it shows that matching values are still selected beside
        // those that are not.
        wall().sarnelPerBlock = 2;
        m_page->loadValues();
        QCOMPARE(combo("wallHeight")->currentIndex(), -1);
        // With no item to select, the stored height appears as placeholder text, so the user still
        // sees 9' 0". The total height also comes from the wall and not from the selection.
        QCOMPARE(combo("wallHeight")->placeholderText(), QStringLiteral("9' 0\""));
        QCOMPARE(combo("radius")->currentIndex(), -1);
        QCOMPARE(combo("blockSize")->currentIndex(), -1);
        QCOMPARE(combo("sarnelPerBlock")->currentText(), QStringLiteral("2"));
        QCOMPARE(totalHeight(), QStringLiteral("9' 0\""));
        // No special block is made in a 7" size.
        QVERIFY(!field("angleLocations")->isEnabled());
        QVERIFY(!field("lfCurbBlock")->isEnabled());
        QVERIFY(field("lfDuloBuck")->isEnabled());
    }

    void worksheetsKeepTheirOwnWalls()
    {
        const auto other = std::make_shared<DULOWorksheet>(std::string("Garage"));
        other->wallData.wallLength = 64.0;
        clear(field("wallLength"));
        type(field("wallLength"), QStringLiteral("1"));
        m_page->showWorksheet(other);
        m_page->loadValues();
        QCOMPARE(field("wallLength")->text(), QStringLiteral("64.00"));
        clear(field("wallLength"));
        type(field("wallLength"), QStringLiteral("80"));
        QCOMPARE(other->wallData.wallLength, 80.0);
        QCOMPARE(wall().wallLength, 1.0);
    }

    void numbersAreShownAsTheLocaleWritesThem()
    {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        wall().linearFeetBuck = 1234.5;
        m_page->loadValues();
        QCOMPARE(field("lfDuloBuck")->text(), QStringLiteral("1.234,50"));
        clear(field("wallLength"));
        type(field("wallLength"), QStringLiteral("12.5"));
        QCOMPARE(wall().wallLength, 12.5);
        // A German types a decimal comma, or a point, and the field shows the comma afterwards.
        clear(field("lfCorbelBlock"));
        type(field("lfCorbelBlock"), QStringLiteral("12,5"));
        QCOMPARE(wall().linearFeetCorbel, 12.5);
        finish(field("lfCorbelBlock"));
        QCOMPARE(field("lfCorbelBlock")->text(), QStringLiteral("12,50"));
        finish(field("wallLength"));
        QCOMPARE(field("wallLength")->text(), QStringLiteral("12,50"));
        QLocale::setDefault(before);
    }

    void tabWalksTheFieldsInReadingOrder()
    {
        // Down the left column of boxes, then down the right; the help buttons and the
        // stepper arrows take no Tab stop.
        const char *const order[] = {"wallHeight",
                                     "addHalfBlock",
                                     "addCutBlock",
                                     "addExtenders",
                                     "wallLength",
                                     "blockSize",
                                     "insideCornerLocations",
                                     "outsideCornerLocations",
                                     "angleLocations",
                                     "tBlockLocations",
                                     "sqftOpenings",
                                     "lfDuloBuck",
                                     "lfCorbelBlock",
                                     "lfCurbBlock",
                                     "cornerCurbLocations",
                                     "lfTaperedBlock",
                                     "lfRadiusBlock",
                                     "radius",
                                     "lumoraStickLayers",
                                     "addCorvane",
                                     "lfBrick",
                                     "brickHeight",
                                     "sarnelPerBlock",
                                     "addedStraightBlocks",
                                     "addedCornerBlocks"};
        QStringList expected;
        for (const char *name : order)
            expected.append(QLatin1String(name));
        QStringList walked;
        QWidget *widget = m_page->findChild<QWidget *>(expected.first());
        // The focus chain is a ring through all the widgets of the window, so the walk needs its
        // own end; the guard stops it if neither break condition is met.
        for (int guard = 0; widget && guard < 200; ++guard) {
            // Looks at the focus policy and not at whether the widget is enabled. Fields switched
            // off by the default 8" size, such as lfRadiusBlock, therefore still appear in the
            // expected order.
            if (widget->focusPolicy() & Qt::TabFocus) {
                // Ends the walk when the chain leaves the page or comes back to a name already
                // seen, normally the first field.
                if (!m_page->isAncestorOf(widget) || walked.contains(widget->objectName()))
                    break;
                walked.append(widget->objectName());
            }
            widget = widget->nextInFocusChain();
        }
        QCOMPARE(walked, expected);
    }

    void everyFieldLabelHasAMnemonic()
    {
        for (QLabel *label : m_page->findChildren<QLabel *>()) {
            // The & marks the letter that, with Alt, moves the focus to the label's buddy. Labels
            // without a buddy lead to no field and are skipped.
            if (label->buddy())
                QVERIFY2(label->text().contains(u'&'), qPrintable(label->objectName()));
        }
    }

    void aValueNotInTheListIsShownInTheTextColour()
    {
        wall().sarnelPerBlock = 0;
        m_page->loadValues();
        auto *sarnels = m_page->findChild<QComboBox *>(QStringLiteral("sarnelPerBlock"));
        QCOMPARE(sarnels->currentIndex(), -1);
        QCOMPARE(sarnels->placeholderText(), QStringLiteral("0"));
        // A stored value shown as a placeholder would normally look fainter, like a hint. Giving
        // it the button text colour makes it read as a real value.
        QCOMPARE(sarnels->palette().color(QPalette::Active, QPalette::PlaceholderText),
                 sarnels->palette().color(QPalette::Active, QPalette::ButtonText));
    }

    void infoButtonsOpenTheirPictures_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("infoType");
        // The numbers identify the pictures and are not row positions: they skip 3, so cornerInfo
        // is 2 and angleInfo is 4.
        const std::pair<const char *, int> buttons[] = {
            {"wallHeightInfo", 0},   {"wallLengthInfo", 1},   {"cornerInfo", 2},
            {"angleInfo", 4},        {"tBlockInfo", 5},       {"corbelInfo", 6},
            {"curbInfo", 7},         {"taperedInfo", 8},      {"radiusInfo", 9},
            {"duloBuckInfo", 10},    {"addStraightInfo", 11}, {"addCornerInfo", 12},
            {"lumoraStickInfo", 13}, {"halfBlockInfo", 14},   {"extendersInfo", 15},
        };
        for (const auto &[name, infoType] : buttons)
            QTest::newRow(name) << QString::fromLatin1(name) << infoType;
    }
    void infoButtonsOpenTheirPictures()
    {
        QFETCH(QString, button);
        QFETCH(int, infoType);
        auto *info = m_page->findChild<QToolButton *>(button);
        QVERIFY(info);
        // Each press opens a popup of its own, closed by its own button.
        for (int press = 0; press < 2; ++press) {
            // Matches no picture number in the table, so the comparison below fails if the popup
            // never appears. It is set again for each press, so the first result cannot stand in
            // for the second.
            int shown = -100;
            // The popup is modal, so the press and the handling of the popup are passed as two
            // separate functions; the second one reads the picture and then closes the popup.
            withModal([&] { QTest::mouseClick(info, Qt::LeftButton); },
                      [&](QWidget *modal) {
                          auto *popup = qobject_cast<DULOInfoPopupWindowController *>(modal);
                          if (!popup)
                              return;
                          // Read before the close button is clicked, while the popup is certain to
                          // exist.
                          shown = popup->backgroundImage();
                          QTest::mouseClick(
                              popup->findChild<QPushButton *>(QStringLiteral("closeButton")),
                              Qt::LeftButton);
                      });
            QCOMPARE(shown, infoType);
            // Makes sure the popup has really closed; one left open would block input to the page
            // on the next press.
            QVERIFY(!QApplication::activeModalWidget());
        }
    }
};

// Supplies main() with an application object and runs the test slots. The moc output is included
// below it because the Q_OBJECT class is declared in a .cpp and not in a header.
QTEST_MAIN(WallEntryPageTest)
#include "wallentrypage_test.moc"
