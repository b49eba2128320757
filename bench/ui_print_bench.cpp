// What File > Print... to a PDF file costs beside File > Export PDF... of the same pages: the
// example basement with every page (9 pages), from a document window, the settings dialog and
// the print panel answered as a contractor would. Printing to a file takes the Export PDF
// path, so the figure to watch is the counter "ratio" (print to file over Export PDF; about 1),
// and the two files' sizes.
//
//   PrintToFileAgainstExportPdf   print to a file, timed against Export PDF in the same run
//   PaperAgainstExportPdf         the pages as a printer is given them (pictures at 1,200 dpi on
//                                 A4, here into a PDF file, as printing to a file was made
//                                 before), against Export PDF: what the file path is spared
//
// Skipped when the build has no web engine module.

#include "ui/DocumentFixture.h"

#include "model/DULOWorkbook.h"
#include "platform/ReportOutput.h"
#include "report/DULOPrintData.h"
#include "report/DULOPrintSettings.h"
#include "ui/dialogs/DULOPrintSettingsWindowController.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

const char *const kExample = DULO_BENCH_SOURCE_DIR "/examples/maple-street-basement.dulo";

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Answers the first shown window that `pick` takes, once it is up, while the windows before
// it are open.
class Answer
{
public:
    Answer(std::function<bool(QWidget *)> pick, std::function<void(QWidget *)> act)
        : m_pick(std::move(pick)), m_act(std::move(act))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (window->isVisible() && m_pick(window)) {
                    m_timer.stop();
                    m_act(window);
                    return;
                }
            }
        });
        m_timer.start();
    }

private:
    std::function<bool(QWidget *)> m_pick;
    std::function<void(QWidget *)> m_act;
    QTimer m_timer;
};

std::unique_ptr<Answer> confirmPrintSettings()
{
    return std::make_unique<Answer>(
        [](QWidget *window) { return qobject_cast<DULOPrintSettingsWindowController *>(window); },
        [](QWidget *dialog) {
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
}

std::unique_ptr<Answer> printToFile(const QString &path)
{
    return std::make_unique<Answer>(
        [](QWidget *window) { return qobject_cast<QPrintDialog *>(window); },
        [path](QWidget *window) {
            auto *printers = window->findChild<QComboBox *>(QStringLiteral("printers"));
            auto *file = window->findChild<QLineEdit *>(QStringLiteral("filename"));
            if (printers && file) {
                for (int i = 0; i < printers->count(); ++i) {
                    if (printers->itemText(i).contains(QStringLiteral("File")))
                        printers->setCurrentIndex(i);
                }
                file->setText(path);
            }
            qobject_cast<QDialog *>(window)->accept();
        });
}

// A window on the example with every page chosen to print.
struct ExampleWindow
{
    ExampleWindow()
    {
        for (const std::string_view key : DULOPrintSettings::getKeys())
            fixture.preferences.setBoolValue(QString::fromUtf8(key.data(), qsizetype(key.size())),
                                             true);
        document = fixture.controller.openFile(QString::fromUtf8(kExample));
    }
    ~ExampleWindow() { delete document; }

    // Seconds Export PDF took, or a negative value when it failed.
    double exportPdf(const QString &path)
    {
        fixture.panels.savePaths = {path};
        const auto settings = confirmPrintSettings();
        const Clock::time_point start = Clock::now();
        const bool done = document->exportPdf();
        return done ? secondsSince(start) : -1.0;
    }

    double printToFile(const QString &path)
    {
        const auto settings = confirmPrintSettings();
        const auto panel = ::printToFile(path);
        const Clock::time_point start = Clock::now();
        const bool done = document->printDocument();
        return done ? secondsSince(start) : -1.0;
    }

    DocumentFixture fixture;
    DULODocument *document = nullptr;
};

bool skipWithoutModule(benchmark::State &state)
{
    if (dulo::reportOutput())
        return false;
    state.SkipWithError("this build has no web engine module");
    for (auto _ : state) {
    }
    return true;
}

void BM_PrintToFileAgainstExportPdf(benchmark::State &state)
{
    if (skipWithoutModule(state))
        return;
    ExampleWindow window;
    const QString printed = window.fixture.path(QStringLiteral("printed.pdf"));
    const QString exported = window.fixture.path(QStringLiteral("exported.pdf"));
    // Warm-up: the module, the web engine's processes and the fonts are up for both.
    if (window.exportPdf(exported) < 0 || window.printToFile(printed) < 0) {
        state.SkipWithError("printing or exporting the example failed");
        return;
    }
    double printTotal = 0.0;
    double exportTotal = 0.0;
    bool printFirst = true;
    for (auto _ : state) {
        // Alternate who goes first, so neither always runs on a warmer machine.
        const double a = printFirst ? window.printToFile(printed) : window.exportPdf(exported);
        const double b = printFirst ? window.exportPdf(exported) : window.printToFile(printed);
        const double printTime = printFirst ? a : b;
        const double exportTime = printFirst ? b : a;
        printFirst = !printFirst;
        if (printTime < 0 || exportTime < 0) {
            state.SkipWithError("printing or exporting the example failed");
            return;
        }
        state.SetIterationTime(printTime);
        printTotal += printTime;
        exportTotal += exportTime;
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["print_s"] = printTotal / runs;
    state.counters["export_s"] = exportTotal / runs;
    state.counters["ratio"] = printTotal / exportTotal;
    state.counters["print_KB"] = double(QFile(printed).size()) / 1e3;
    state.counters["export_KB"] = double(QFile(exported).size()) / 1e3;
}
BENCHMARK(BM_PrintToFileAgainstExportPdf)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

void BM_PaperAgainstExportPdf(benchmark::State &state)
{
    if (skipWithoutModule(state))
        return;
    ExampleWindow window;
    const QString exported = window.fixture.path(QStringLiteral("exported.pdf"));
    const QString sheets = window.fixture.path(QStringLiteral("sheets.pdf"));
    double exportTime = window.exportPdf(exported);
    // The report's parts, as the window writes them, for the printer.
    DULOWorkbook &workbook = window.document->project().workbook();
    workbook.generateCustomItems();
    QTemporaryDir folder;
    QFile html(QDir(folder.path()).filePath(QStringLiteral("report-0001.html")));
    const std::string_view background = DULOPrintData::getBackgroundImageFileName();
    QFile picture(
        QDir(folder.path())
            .filePath(QString::fromUtf8(background.data(), qsizetype(background.size()))));
    if (exportTime < 0 || !html.open(QIODevice::WriteOnly) || !picture.open(QIODevice::WriteOnly)) {
        state.SkipWithError("exporting the example failed");
        return;
    }
    const std::string svg(DULOPrintData::getBackgroundImageSVG());
    picture.write(svg.data(), qint64(svg.size()));
    picture.close();
    DULOPrintData::writeHTMLWithWorkbook(
        workbook, std::nullopt, DULOPrintSettings::getAllPages(),
        [&html](std::string_view piece) { html.write(piece.data(), qint64(piece.size())); });
    html.close();
    const QList<QUrl> parts = {QUrl::fromLocalFile(html.fileName())};
    double paperTotal = 0.0;
    double exportTotal = 0.0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(sheets);
        printer.setFullPage(true);
        printer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        const Clock::time_point start = Clock::now();
        const QString error =
            dulo::reportOutput()->print(parts, &printer, [](int, int, const QString &) {
                QCoreApplication::processEvents();
                return true;
            });
        const double paperTime = secondsSince(start);
        exportTime = window.exportPdf(exported);
        if (!error.isEmpty() || exportTime < 0) {
            state.SkipWithError("printing or exporting the example failed");
            return;
        }
        state.SetIterationTime(paperTime);
        paperTotal += paperTime;
        exportTotal += exportTime;
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["paper_s"] = paperTotal / runs;
    state.counters["export_s"] = exportTotal / runs;
    state.counters["ratio"] = paperTotal / exportTotal;
    state.counters["paper_MB"] = double(QFile(sheets).size()) / 1e6;
    state.counters["export_KB"] = double(QFile(exported).size()) / 1e3;
}
BENCHMARK(BM_PaperAgainstExportPdf)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // Off screen unless a display is asked for, so that it runs on a build machine; the web
    // engine shares the application's OpenGL contexts, which is said before it is made.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
