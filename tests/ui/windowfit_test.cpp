// The document window on a small screen at 200 %: a 1600 x 1200 screen at a scale of 2, which
// leaves 800 x 600 to lay the window out in. The window fits it, every page name shows on the tab
// bar, and the pages scroll rather than squeeze.

#include "DocumentFixture.h"

#include "model/DULOWorkbook.h"
#include "ui/dialogs/DULOCustomItemFormWindowController.h"
#include "ui/dialogs/DULOFootprintImportWindowController.h"
#include "ui/dialogs/DULOPreferencesWindowController.h"
#include "ui/dialogs/DULOPricingWindowController.h"
#include "ui/dialogs/DULOPrintSettingsWindowController.h"
#include "ui/dialogs/DULOProposalDateWindowController.h"
#include "ui/dialogs/DULOTabToggleWindowController.h"
#include "ui/dialogs/PriceImportDialog.h"
#include "ui/pages/WorksheetPage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <vector>

namespace {

template <typename T> T *control(QWidget *parent, const char *name)
{
    T *widget = parent->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// The full name of each page, in the order of the tabs.
const char *const kPageNames[] = {"Wall Entry",       "Openings",    "Block Info", "Wall Info",
                                  "Workbook Summary", "Concrete",    "Rebar",      "Tilt",
                                  "Man Hours",        "Job Summary", "Footprint"};

} // namespace

class WindowFitTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DocumentFixture> m_fixture;

    // The window's frame on the screen, title bar included, taken as the window itself where
    // the platform draws none.
    static QRect outerGeometry(const QWidget *window)
    {
        return window->frameGeometry().united(window->geometry());
    }

    // Shows the page in its tab and lets the window lay it out.
    static WorksheetPage *showPage(DULODocument *window, int page)
    {
        control<QTabWidget>(window, "tabView")->setCurrentIndex(page);
        WorksheetPage *shown = window->page(static_cast<DULODocument::Page>(page));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return shown;
    }

private slots:
    void init() { m_fixture = std::make_unique<DocumentFixture>(); }
    void cleanup()
    {
        for (DULODocument *document : m_fixture->controller.documents())
            delete document;
        m_fixture.reset();
    }

    void theScreenIsSmallAndScaled()
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        QCOMPARE(screen->devicePixelRatio(), 2.0);
        QCOMPARE(screen->availableGeometry().size(), QSize(800, 600));
    }

    void aNewWindowFitsTheScreen()
    {
        DULODocument *window = m_fixture->controller.newDocument();
        const QRect available = window->screen()->availableGeometry();
        QVERIFY2(available.contains(outerGeometry(window)),
                 qPrintable(QStringLiteral("%1 x %2").arg(window->width()).arg(window->height())));
        // A second window, below and to the right of the first, fits as well.
        DULODocument *second = m_fixture->controller.newDocument(window);
        QVERIFY(available.contains(outerGeometry(second)));
    }

    // The size and place the last window had on a larger screen, or at a smaller scale.
    void aSizeKeptFromALargerScreenIsMadeToFit()
    {
        QWidget larger;
        larger.setGeometry(QRect(420, 300, 1500, 1100));
        m_fixture->preferences.setWindowGeometry(larger.saveGeometry());
        DULODocument *window = m_fixture->controller.newDocument();
        QVERIFY2(window->screen()->availableGeometry().contains(outerGeometry(window)),
                 qPrintable(QStringLiteral("%1 x %2 at %3, %4")
                                .arg(window->width())
                                .arg(window->height())
                                .arg(window->x())
                                .arg(window->y())));
    }

    void everyPageNameShowsAt800PixelsWide()
    {
        DULODocument *window = m_fixture->controller.newDocument();
        QTabBar *bar = control<QTabWidget>(window, "tabView")->tabBar();
        // How wide each tab is where there is room for all of them.
        window->resize(1600, 560);
        QCoreApplication::processEvents();
        QList<int> roomy;
        for (int tab = 0; tab < bar->count(); ++tab)
            roomy.append(bar->tabRect(tab).width());

        window->resize(800, 560);
        QCoreApplication::processEvents();
        QCOMPARE(window->width(), 800);
        QCOMPARE(bar->count(), int(std::size(kPageNames)));
        for (int tab = 0; tab < bar->count(); ++tab) {
            const QString name = QLatin1String(kPageNames[tab]);
            QVERIFY2(bar->rect().contains(bar->tabRect(tab)), qPrintable(name));
            // Its name whole, not cut short.
            QVERIFY2(bar->tabRect(tab).width() >= roomy[tab], qPrintable(name));
            QCOMPARE(bar->tabToolTip(tab), name);
        }
        // Nor are there arrows to scroll the tabs with.
        for (const QAbstractButton *arrow : bar->findChildren<QAbstractButton *>())
            QVERIFY(!arrow->isVisible());
    }

    // At the window's least size every page keeps the room its controls need and scrolls to
    // show the rest.
    void everyPageScrollsRatherThanSqueezes()
    {
        DULODocument *window = m_fixture->controller.newDocument();
        window->resize(window->minimumSizeHint());
        QCoreApplication::processEvents();
        QVERIFY(window->width() <= 800);
        for (int page = 0; page < DULODocument::PageCount; ++page) {
            WorksheetPage *shown = showPage(window, page);
            auto *scrollView = qobject_cast<QScrollArea *>(shown->parentWidget()->parentWidget());
            QVERIFY(scrollView);
            const QSize least = shown->minimumSizeHint();
            QVERIFY2(shown->width() >= least.width() && shown->height() >= least.height(),
                     qPrintable(shown->objectName()));
            const QSize viewport = scrollView->viewport()->size();
            QVERIFY2(scrollView->horizontalScrollBar()->maximum() >=
                         shown->width() - viewport.width(),
                     qPrintable(shown->objectName()));
            QVERIFY2(scrollView->verticalScrollBar()->maximum() >=
                         shown->height() - viewport.height(),
                     qPrintable(shown->objectName()));
        }
    }

    // Each dialog leaves room for its whole title beside the title bar's icon and buttons (140
    // pixels of them), and fits the screen; the preferences with a logo and a refusal shown.
    void dialogsShowTheirTitlesAndFitTheScreen()
    {
        DULODocument *window = m_fixture->controller.newDocument();
        const QRect available = window->screen()->availableGeometry();
        QFile logo(m_fixture->path(QStringLiteral("logo.svg")));
        QVERIFY(logo.open(QIODevice::WriteOnly));
        logo.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"100\"/>");
        logo.close();
        auto preferences =
            std::make_unique<DULOPreferencesWindowController>(m_fixture->preferences, window);
        QVERIFY(preferences->takeLogo(logo.fileName()));
        QVERIFY(!preferences->takeLogo(m_fixture->path(QStringLiteral("settings.ini"))));

        std::vector<std::unique_ptr<QDialog>> dialogs;
        dialogs.push_back(std::move(preferences));
        dialogs.push_back(
            std::make_unique<DULOPrintSettingsWindowController>(m_fixture->preferences, 3, window));
        dialogs.push_back(
            std::make_unique<DULOProposalDateWindowController>(QDate(2024, 6, 3), window));
        dialogs.push_back(std::make_unique<DULOTabToggleWindowController>(window));
        dialogs.push_back(std::make_unique<DULOCustomItemFormWindowController>(window));
        dialogs.push_back(std::make_unique<DULOPricingWindowController>(window->project(),
                                                                        m_fixture->panels, window));
        // The import's preview of a sheet of a distributor's rows, one of them long.
        dulo::pricesheet::SheetFile sheetFile;
        dulo::pricesheet::SheetTable &sheet = sheetFile.sheets.emplace_back();
        sheet.name = "Prices";
        const auto text = [](const char *cell) {
            return dulo::pricesheet::SheetCell{dulo::pricesheet::CellKind::Text,
                                               dulo::pricesheet::CellKind::Empty, false, 0.0, cell};
        };
        sheet.rows.push_back({text("Part name"), text("Size"), text("Price")});
        for (int row = 0; row < 60; ++row)
            sheet.rows.push_back({text("Straight Block, sold by the bundle of twelve in the yard"),
                                  text("4"), text("12.50")});
        dialogs.push_back(
            std::make_unique<PriceImportDialog>(std::move(sheetFile), QStringLiteral("prices.xlsx"),
                                                window->workbook().pricingData, window));
#ifdef DULO_DXF_READER
        // The layers of a drawing that does not say its units, one of them of a long name.
        DULODXFDrawing drawing;
        drawing.fileName = "basement plan, revision 3.dxf";
        drawing.layers = {{"A-WALL-FULL-HEIGHT-EXTERIOR-FOUNDATION", 12, 12, {{"TEXT", 3}}},
                          {"A-ANNO-DIMS", 40, 0, {{"DIMENSION", 40}}}};
        dialogs.push_back(std::make_unique<DULOFootprintImportWindowController>(drawing, window));
#endif
        QFont titleFont = QApplication::font();
        titleFont.setBold(true);
        for (const auto &dialog : dialogs) {
            dialog->show();
            QCoreApplication::processEvents();
            const char *name = dialog->metaObject()->className();
            const int title = QFontMetrics(titleFont).horizontalAdvance(dialog->windowTitle());
            QVERIFY2(dialog->width() >= title + 140, name);
            QVERIFY2(available.contains(outerGeometry(dialog.get())),
                     qPrintable(QStringLiteral("%1 %2 x %3")
                                    .arg(QLatin1String(name))
                                    .arg(dialog->width())
                                    .arg(dialog->height())));
            dialog->hide();
        }
    }

    void theConcretePilesShowAtTheStandardSize()
    {
        // The size a new window has where the screen has room for it.
        const QSize standard =
            DULODocument(m_fixture->controller.services(), QStringLiteral("Untitled"),
                         m_fixture->controller.fileLockFolder())
                .size();
        DULODocument *window = m_fixture->controller.newDocument();
        window->resize(standard);
        WorksheetPage *concrete = showPage(window, DULODocument::ConcreteEntry);
        QWidget *viewport = concrete->parentWidget();
        for (const char *field : {"pileDiameter", "pileDepth", "pileCount"}) {
            QWidget *pile = control<QWidget>(concrete, field);
            const QRect shown(pile->mapTo(viewport, QPoint(0, 0)), pile->size());
            QVERIFY2(viewport->rect().contains(shown), field);
        }
    }
};

int main(int argc, char *argv[])
{
    // A screen of 1600 x 1200 at a scale of 2, set before the application starts.
    const QString config = QDir::temp().filePath(
        QStringLiteral("dulo-windowfit-%1.json").arg(QCoreApplication::applicationPid()));
    QFile screens(config);
    if (!screens.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(config));
    screens.write("{\"screens\": [{\"name\": \"small\", \"x\": 0, \"y\": 0, \"width\": 1600, "
                  "\"height\": 1200, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}");
    screens.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    qputenv("QT_SCALE_FACTOR", "2");
    int result = 0;
    {
        QApplication app(argc, argv);
        WindowFitTest test;
        QTEST_SET_MAIN_SOURCE_PATH
        result = QTest::qExec(&test, argc, argv);
    }
    QFile::remove(config);
    return result;
}

#include "windowfit_test.moc"
