// File > Print... and Print Preview... from a document window: a print to a file is the PDF
// that Export PDF writes, paper of another size than US Letter takes each page whole, and the
// preview shows the pages the printer is given.
#include "DocumentFixture.h"

#include "platform/PageFit.h"
#include "platform/ReportOutput.h"
#include "ui/dialogs/DULOPrintSettingsWindowController.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// What a poppler tool prints for the file, or empty when it did not run.
QString poppler(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pageCount(const QString &pdf)
{
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(poppler(QStringLiteral("pdfinfo"), {pdf}));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

// The size of every page, "612 x 792" for US Letter, as pdfinfo gives them.
QStringList pageSizes(const QString &pdf)
{
    const QString info =
        poppler(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                            QStringLiteral("-l"), QStringLiteral("100000"), pdf});
    QStringList sizes;
    const QRegularExpression size(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+ x [\\d.]+)"));
    for (auto match = size.globalMatch(info); match.hasNext();)
        sizes.append(match.next().captured(1));
    return sizes;
}

// Acts on the first shown window that `pick` takes, once it is up: asked every 50 ms, for at
// most a minute, also while the windows before it are open.
class WhenUp
{
public:
    WhenUp(std::function<bool(QWidget *)> pick, std::function<void(QWidget *)> act)
        : m_pick(std::move(pick)), m_act(std::move(act))
    {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (++m_polls > 1200) {
                m_timer.stop();
                return;
            }
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (window->isVisible() && m_pick(window)) {
                    m_timer.stop();
                    m_seen = true;
                    m_act(window);
                    return;
                }
            }
        });
        m_timer.start();
    }

    bool seen() const { return m_seen; }

private:
    std::function<bool(QWidget *)> m_pick;
    std::function<void(QWidget *)> m_act;
    QTimer m_timer;
    int m_polls = 0;
    bool m_seen = false;
};

// The print settings as they were kept, confirmed with OK.
std::unique_ptr<WhenUp> confirmPrintSettings()
{
    return std::make_unique<WhenUp>(
        [](QWidget *window) { return qobject_cast<DULOPrintSettingsWindowController *>(window); },
        [](QWidget *dialog) {
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
}

// The print panel, answered with its print-to-file choice and that file.
std::unique_ptr<WhenUp> printToFile(const QString &path)
{
    return std::make_unique<WhenUp>(
        [](QWidget *window) { return qobject_cast<QPrintDialog *>(window); },
        [path](QWidget *window) {
            auto *printers = window->findChild<QComboBox *>(QStringLiteral("printers"));
            auto *file = window->findChild<QLineEdit *>(QStringLiteral("filename"));
            if (!printers || !file)
                qFatal("the print panel has no print-to-file choice");
            for (int i = 0; i < printers->count(); ++i) {
                if (printers->itemText(i).contains(QStringLiteral("File")))
                    printers->setCurrentIndex(i);
            }
            file->setText(path);
            qobject_cast<QDialog *>(window)->accept();
        });
}

void choosePages(dulo::Preferences &preferences, std::initializer_list<const char *> keys)
{
    for (const std::string_view key : DULOPrintSettings::getKeys())
        preferences.setBoolValue(QString::fromUtf8(key.data(), qsizetype(key.size())), false);
    for (const char *key : keys)
        preferences.setBoolValue(QLatin1String(key), true);
}

bool canLayOut()
{
    return dulo::reportOutput() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

const QString kLetter = QStringLiteral("612 x 792");

} // namespace

class PrintingTest : public QObject
{
    Q_OBJECT

private slots:
    void aPageFitsTheSheetWhole_data()
    {
        QTest::addColumn<QSizeF>("sheet");
        QTest::addColumn<QRectF>("place");
        // US Letter pages, 612 x 792 points, on sheets measured in points.
        QTest::newRow("letter") << QSizeF(612, 792) << QRectF(0, 0, 612, 792);
        // A4 is narrower: the page is made as wide as the sheet and centred up and down.
        const double a4 = 595.276 / 612;
        QTest::newRow("A4") << QSizeF(595.276, 841.89)
                            << QRectF(0, (841.89 - 792 * a4) / 2, 595.276, 792 * a4);
        QTest::newRow("A4 landscape")
            << QSizeF(841.89, 595.276)
            << QRectF((841.89 - 612 * 595.276 / 792) / 2, 0, 612 * 595.276 / 792, 595.276);
        QTest::newRow("A5") << QSizeF(419.528, 595.276)
                            << QRectF(0, (595.276 - 792 * 419.528 / 612) / 2, 419.528,
                                      792 * 419.528 / 612);
        // Longer paper or larger paper: the page keeps its size, centred, never enlarged.
        QTest::newRow("legal") << QSizeF(612, 1008) << QRectF(0, 108, 612, 792);
        QTest::newRow("tabloid") << QSizeF(792, 1224) << QRectF(90, 216, 612, 792);
        // No sheet to fit on.
        QTest::newRow("empty") << QSizeF(0, 792) << QRectF();
    }

    void aPageFitsTheSheetWhole()
    {
        QFETCH(QSizeF, sheet);
        QFETCH(QRectF, place);
        const QRectF fitted = dulo::PageFit::fitPageOnSheet(QSizeF(612, 792), QRectF({}, sheet));
        QCOMPARE(fitted.isEmpty(), place.isEmpty());
        QVERIFY2(qAbs(fitted.x() - place.x()) < 0.01 && qAbs(fitted.y() - place.y()) < 0.01 &&
                     qAbs(fitted.width() - place.width()) < 0.01 &&
                     qAbs(fitted.height() - place.height()) < 0.01,
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(fitted.x())
                                .arg(fitted.y())
                                .arg(fitted.width())
                                .arg(fitted.height())));
        if (!fitted.isEmpty())
            QVERIFY(QRectF({}, sheet).contains(fitted.adjusted(0.01, 0.01, -0.01, -0.01)));
    }

    // The paper stays what the printer has, and the page drawn for US Letter goes on one sheet
    // of it whole: its right edge and its foot are on the sheet.
    void aPageIsPrintedWholeOnAnyPaper_data()
    {
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("orientation");
        QTest::newRow("A4") << int(QPageSize::A4) << int(QPageLayout::Portrait);
        QTest::newRow("A5") << int(QPageSize::A5) << int(QPageLayout::Portrait);
        QTest::newRow("A4 landscape") << int(QPageSize::A4) << int(QPageLayout::Landscape);
        QTest::newRow("legal") << int(QPageSize::Legal) << int(QPageLayout::Portrait);
        QTest::newRow("A6") << int(QPageSize::A6) << int(QPageLayout::Portrait);
    }

    void aPageIsPrintedWholeOnAnyPaper()
    {
        QFETCH(int, paper);
        QFETCH(int, orientation);
        if (!canLayOut())
            QSKIP("this build has no web engine module, or poppler's tools are missing");
        QTemporaryDir folder;
        const QString page = folder.filePath(QStringLiteral("report.html"));
        QFile html(page);
        QVERIFY(html.open(QIODevice::WriteOnly));
        html.write("<html><head><style>body { margin:0 }\n"
                   "div.page { position:relative; width:21.6cm; height:27.9cm; }\n"
                   "div.edge { position:absolute; right:0; top:0; width:1cm; height:27.9cm;"
                   " background:#ff0000 }\n"
                   "div.foot { position:absolute; left:0; bottom:0; width:21.6cm; height:1cm;"
                   " background:#0000ff }\n"
                   "</style></head><body><div class=\"page\"><div class=\"edge\"></div>"
                   "<div class=\"foot\"></div></div></body></html>");
        html.close();
        const QPageLayout layout(QPageSize(QPageSize::PageSizeId(paper)),
                                 QPageLayout::Orientation(orientation), QMarginsF(0, 0, 0, 0));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("printed.pdf")));
        printer.setResolution(150);
        printer.setFullPage(true);
        printer.setPageLayout(layout);
        QCOMPARE(dulo::reportOutput()->print({QUrl::fromLocalFile(page)}, &printer,
                                             [](int, int, const QString &) { return true; }),
                 QString());
        const QStringList sizes = pageSizes(printer.outputFileName());
        QCOMPARE(sizes.size(), 1);
        // The sheet in points, which the printer may round.
        const QSizeF expected = layout.fullRect(QPageLayout::Point).size();
        const QStringList sides = sizes.front().split(QStringLiteral(" x "));
        QVERIFY2(qAbs(sides.front().toDouble() - expected.width()) < 1 &&
                     qAbs(sides.back().toDouble() - expected.height()) < 1,
                 qPrintable(sizes.front()));

        // The sheet as a picture, 40 pixels to the inch.
        const QString picture = folder.filePath(QStringLiteral("sheet"));
        poppler(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                 QStringLiteral("-singlefile"), printer.outputFileName(), picture});
        const QImage sheet(picture + QStringLiteral(".png"));
        QVERIFY(!sheet.isNull());
        const auto isColour = [&](int x, int y, QColor colour) {
            const QColor seen = sheet.pixelColor(x, y);
            return qAbs(seen.red() - colour.red()) < 60 &&
                   qAbs(seen.green() - colour.green()) < 60 &&
                   qAbs(seen.blue() - colour.blue()) < 60;
        };
        // Across the middle of the sheet, the last thing drawn is the red band along the
        // page's right edge (looked at a little inside its blurred edge).
        int right = sheet.width() - 1;
        while (right > 0 && isColour(right, sheet.height() / 2, Qt::white))
            --right;
        right = std::max(0, right - 2);
        QVERIFY2(isColour(right, sheet.height() / 2, Qt::red),
                 qPrintable(sheet.pixelColor(right, sheet.height() / 2).name()));
        // Down the middle, the last thing drawn is the blue foot.
        int bottom = sheet.height() - 1;
        while (bottom > 0 && isColour(sheet.width() / 2, bottom, Qt::white))
            --bottom;
        bottom = std::max(0, bottom - 2);
        QVERIFY2(isColour(sheet.width() / 2, bottom, Qt::blue),
                 qPrintable(sheet.pixelColor(sheet.width() / 2, bottom).name()));
    }

    // Print to a file gives what Export PDF gives: text on US Letter pages, the same number of
    // them.
    void printingToAFileWritesTheExportedPdf()
    {
        if (!canLayOut())
            QSKIP("this build has no web engine module, or poppler's tools are missing");
        DocumentFixture f;
        choosePages(f.preferences, {"PrintAllWorksheets", "PrintWall", "PrintConcrete",
                                    "PrintSummary", "PrintJobSummary"});
        DULODocument *document = f.controller.openFile(
            QStringLiteral(DULO_SOURCE_DIR "/examples/maple-street-basement.dulo"));
        QVERIFY(document);
        const QString printed = f.path(QStringLiteral("printed.pdf"));
        const auto settings = confirmPrintSettings();
        const auto panel = printToFile(printed);
        const bool done = document->printDocument();
        QVERIFY(settings->seen());
        QVERIFY(panel->seen());
        QVERIFY2(done, qPrintable(f.alerts.messages().join(u'\n')));

        const QString exported = f.path(QStringLiteral("exported.pdf"));
        f.panels.savePaths = {exported};
        const auto again = confirmPrintSettings();
        QVERIFY(document->exportPdf());

        const int pages = pageCount(exported);
        QVERIFY(pages > 1);
        QCOMPARE(pageCount(printed), pages);
        QCOMPARE(pageSizes(printed), QStringList(pages, kLetter));
        const QString text = poppler(QStringLiteral("pdftotext"), {printed, QStringLiteral("-")});
        for (const char *title : {"Wall Data", "Concrete", "Workbook Summary", "Job Summary"})
            QVERIFY2(text.contains(QLatin1String(title)), title);
        QCOMPARE(text, poppler(QStringLiteral("pdftotext"), {exported, QStringLiteral("-")}));
        QVERIFY(QFile(printed).size() < 4 * QFile(exported).size());
        delete document;
    }

    // With no page chosen the print panel still comes up, as it always has; then the window
    // says there is nothing to print, and no file is written.
    void printingNoPageShowsThePanelAndWritesNothing()
    {
        if (!canLayOut())
            QSKIP("this build has no web engine module, or poppler's tools are missing");
        DocumentFixture f;
        choosePages(f.preferences, {"PrintAllWorksheets"});
        DULODocument *document = f.controller.newDocument();
        const QString printed = f.path(QStringLiteral("nothing.pdf"));
        f.alerts.answer(0);
        const auto settings = confirmPrintSettings();
        const auto panel = printToFile(printed);
        QVERIFY(!document->printDocument());
        QVERIFY(settings->seen());
        QVERIFY(panel->seen());
        QCOMPARE(f.alerts.messages(), QStringList{QStringLiteral("No page is chosen.")});
        QVERIFY(!QFile::exists(printed));
        delete document;
    }

    // The preview shows the laid-out pages, as many as the PDF has, and zooms in, out and back
    // to the whole page.
    void thePreviewShowsThePagesAsTheyPrint()
    {
        if (!canLayOut())
            QSKIP("this build has no web engine module, or poppler's tools are missing");
        DocumentFixture f;
        choosePages(f.preferences,
                    {"PrintAllWorksheets", "PrintWall", "PrintConcrete", "PrintSummary"});
        DULODocument *document = f.controller.newDocument();
        f.alerts.answerWithText("North");
        document->addWorksheet();
        auto *action = document->findChild<QAction *>(QStringLiteral("printPreviewAction"));
        QVERIFY(action);

        QString pageCount;
        QList<double> zooms;
        QList<int> modes;
        const auto settings = confirmPrintSettings();
        const WhenUp preview(
            [](QWidget *window) { return window->objectName() == QStringLiteral("reportPreview"); },
            [&](QWidget *dialog) {
                pageCount = dialog->findChild<QLabel *>(QStringLiteral("previewPageCount"))->text();
                QWidget *pages = dialog->findChild<QWidget *>(QStringLiteral("previewPages"));
                const auto click = [&](const char *name) {
                    dialog->findChild<QAbstractButton *>(QLatin1String(name))->click();
                    modes.append(pages->property("zoomMode").toInt());
                    zooms.append(pages->property("zoomFactor").toDouble());
                };
                click("previewZoomIn");
                click("previewZoomIn");
                click("previewZoomOut");
                click("previewFit");
                qobject_cast<QDialog *>(dialog)->reject();
            });
        action->trigger();
        QVERIFY(settings->seen());
        QVERIFY2(preview.seen(), qPrintable(f.alerts.messages().join(u'\n')));
        // Two worksheets of two pages each, and the workbook summary.
        QCOMPARE(pageCount, QStringLiteral("Page 1 of 5"));
        // The zoom modes: custom (0) after zooming, the whole page (2) to end.
        QCOMPARE(modes, (QList<int>{0, 0, 0, 2}));
        QVERIFY(zooms[1] > zooms[0]);
        QVERIFY(zooms[2] < zooms[1]);
        QVERIFY(f.alerts.unexpected.isEmpty());
        delete document;
    }
};

// As the application's own main does: the web engine shares the application's OpenGL
// contexts, which must be said before the application object is made.
int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    PrintingTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "printing_test.moc"
