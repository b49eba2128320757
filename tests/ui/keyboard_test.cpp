// The document window from the keyboard: the help key in a field, Tab from the tab bar, and
// Redo's keys.

#include "DocumentFixture.h"
#include "PageDriver.h"

#include "model/DULOWorkbook.h"
#include "ui/dialogs/DULOInfoPopupWindowController.h"
#include "ui/document/DocumentMenus.h"
#include "ui/pages/WorksheetPage.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>

using namespace PageDriver;

namespace {

// The name of the help picture that pressing `key` in the control brings up, the popup closed
// again by its button; empty when no popup comes up.
QString helpShownFor(QWidget *control, Qt::Key key = Qt::Key_F1)
{
    QString shown;
    QTimer closer;
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        auto *popup =
            qobject_cast<DULOInfoPopupWindowController *>(QApplication::activeModalWidget());
        if (!popup)
            return;
        shown = DULOInfoPopupWindowController::pictureNameForInfoType(popup->backgroundImage())
                    .value_or(QStringLiteral("(no picture)"));
        QTest::mouseClick(popup->findChild<QPushButton *>(QStringLiteral("closeButton")),
                          Qt::LeftButton);
    });
    closer.start(0);
    QTest::keyClick(control, key);
    QCoreApplication::processEvents();
    closer.stop();
    return shown;
}

} // namespace

class KeyboardTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DocumentFixture> m_fixture;
    DULODocument *m_window = nullptr;

    // The window in front, with the keyboard, on the page.
    WorksheetPage *showPage(DULODocument::Page page)
    {
        auto *tabs = control<QTabWidget>(m_window, "tabView");
        tabs->setCurrentIndex(page);
        m_window->activateWindow();
        if (!QTest::qWaitForWindowActive(m_window))
            qFatal("the window does not come to the front");
        return m_window->page(page);
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<DocumentFixture>();
        m_window = m_fixture->controller.newDocument();
    }
    void cleanup()
    {
        delete m_window;
        m_fixture.reset();
    }

    void helpKeyShowsThePictureOfTheFieldBeingTypedIn_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("picture");
        const int wall = DULODocument::WallEntry;
        QTest::newRow("a field beside its help") << wall << "wallLength"
                                                 << "Wall_Length_Info";
        QTest::newRow("a list beside its help") << wall << "wallHeight"
                                                << "Wall_Height_Info";
        // The help button beside the inside corners explains the outside ones below as well.
        QTest::newRow("the row below a help of two rows") << wall << "outsideCornerLocations"
                                                          << "In_Out_Corners_Info";
        QTest::newRow("a box below a help of two rows") << wall << "addCutBlock"
                                                        << "Cut_Half_Block_Info";
        QTest::newRow("the number of a stepper") << wall << "addedStraightBlocks"
                                                 << "Add_Remove_Straight_Info";
        QTest::newRow("a field without help") << wall << "sqftOpenings"
                                              << "";
        QTest::newRow("man hours") << int(DULODocument::ManHoursEntry) << "crewSize"
                                   << "Size_of_Crew_Info";
        const int summary = DULODocument::JobSummary;
        QTest::newRow("a button before its help") << summary << "addCustomItem"
                                                  << "Custom_Item_Info";
        QTest::newRow("the first button of a group") << summary << "saveTemplate"
                                                     << "Custom_Item_Template_Info";
        QTest::newRow("a field of the job summary without help") << summary << "markupPercent"
                                                                 << "";
    }
    void helpKeyShowsThePictureOfTheFieldBeingTypedIn()
    {
        QFETCH(int, page);
        QFETCH(QString, field);
        QFETCH(QString, picture);
        WorksheetPage *shown = showPage(static_cast<DULODocument::Page>(page));
        auto *typedIn = shown->findChild<QWidget *>(field);
        QVERIFY(typedIn);
        typedIn->setFocus();
        QTRY_VERIFY(typedIn->hasFocus());
        QCOMPARE(helpShownFor(typedIn), picture);
    }

    // The help buttons and the popup both name the key, and the buttons take no Tab stop.
    void theHelpSaysWhichKeyShowsIt()
    {
        QCOMPARE(DULOInfoPopupWindowController::helpKeyText(), QStringLiteral("F1"));
        WorksheetPage *wall = showPage(DULODocument::WallEntry);
        auto *info = control<QToolButton>(wall, "wallLengthInfo");
        QCOMPARE(info->toolTip(), QStringLiteral("What is the wall length? (F1 in the field)"));
        QCOMPARE(info->focusPolicy(), Qt::ClickFocus);
        DULOInfoPopupWindowController popup;
        QCOMPARE(control<QLabel>(&popup, "keyHint")->text(),
                 QStringLiteral("F1 in a field shows its help."));
    }

    // Tab from the tab bar goes to something the user sees take the keyboard: never to the
    // frameless scroll view around the page.
    void tabFromTheTabBarGoesToAVisibleControl()
    {
        auto *tabs = control<QTabWidget>(m_window, "tabView");
        for (int page = 0; page < DULODocument::PageCount; ++page) {
            WorksheetPage *shown = showPage(static_cast<DULODocument::Page>(page));
            tabs->tabBar()->setFocus();
            QTRY_VERIFY(tabs->tabBar()->hasFocus());
            QTest::keyClick(tabs->tabBar(), Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus);
            QVERIFY2(!focus->isAncestorOf(shown) && focus->isVisible(),
                     qPrintable(shown->objectName() + u' ' + focus->objectName()));
        }
    }

    void ctrlYRedoesBesideThePlatformsKeys_data()
    {
        QTest::addColumn<QList<QKeySequence>>("platform");
        QTest::addColumn<QList<QKeySequence>>("redo");
        const QKeySequence shiftZ(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        const QKeySequence y(Qt::CTRL | Qt::Key_Y);
        const QKeySequence altBackspace(Qt::ALT | Qt::SHIFT | Qt::Key_Backspace);
        QTest::newRow("Ctrl+Shift+Z desktops")
            << QList<QKeySequence>{shiftZ} << QList<QKeySequence>{shiftZ, y};
        QTest::newRow("Ctrl+Y already") << QList<QKeySequence>{y, altBackspace, shiftZ}
                                        << QList<QKeySequence>{y, altBackspace, shiftZ};
        QTest::newRow("none") << QList<QKeySequence>{} << QList<QKeySequence>{y};
    }
    void ctrlYRedoesBesideThePlatformsKeys()
    {
        QFETCH(QList<QKeySequence>, platform);
        QFETCH(QList<QKeySequence>, redo);
        QCOMPARE(DocumentMenus::redoShortcuts(platform), redo);
    }

    // Typed in a field, undone, and brought back with Ctrl+Y in the same field.
    void ctrlYInAFieldRedoesTheDocument()
    {
        showPage(DULODocument::WallEntry);
        auto *name = control<QLineEdit>(m_window, "projectName");
        name->setFocus();
        QTRY_VERIFY(name->hasFocus());
        QTest::keyClicks(name, QStringLiteral("Barn"));
        QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(name->text(), QString());
        QTest::keyClick(name, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(name->text(), QStringLiteral("Barn"));
        QCOMPARE(m_window->workbook().projectName, std::string("Barn"));
        auto *redo = control<QAction>(m_window, "redoAction");
        QVERIFY(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
