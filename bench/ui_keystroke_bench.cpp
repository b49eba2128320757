// How long a keystroke takes on the rebar and concrete pages of a document window, from the key
// to the repainted figures, beside a keystroke into a line edit with no page behind it. A
// keystroke stores one number in one record and works out that record's figures; nothing on
// the way walks the workbook, so a project of 1,000 busy worksheets types as fast as one of one.
// The figures to watch: `vs_line_edit`, the page's keystroke over the bare one timed in turns
// with it, and `fraction_of_frame`, the keystroke's share of one 60 Hz frame (16 ms).

#include "support/BusyWorkbook.h"
#include "ui/DocumentFixture.h"

#include "model/DULOWorkbook.h"
#include "ui/document/DULODocument.h"
#include "ui/pages/WorksheetPage.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr double kFrameSeconds = 0.016;

// A key pressed and let go in the field, as the window system hands them over.
void press(QLineEdit *field, Qt::Key key, const QString &text)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &up);
}

// One digit typed at the end of the field and taken back again, each followed by the repaint
// it asks for: two keystrokes that both change the number. Gives the seconds taken.
double typeAndTakeBack(QLineEdit *field)
{
    const auto start = std::chrono::steady_clock::now();
    press(field, Qt::Key_5, QStringLiteral("5"));
    QApplication::processEvents();
    press(field, Qt::Key_Backspace, QString());
    QApplication::processEvents();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A window with a line edit as wide as the fields of the pages and nothing behind it.
struct BareField
{
    BareField()
    {
        auto *layout = new QVBoxLayout(&window);
        field = new QLineEdit(QStringLiteral("120.00"), &window);
        field->setFixedWidth(120);
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layout->addWidget(field);
        layout->addStretch();
        window.resize(1000, 720);
        window.show();
        field->setCursorPosition(field->text().size());
        QApplication::processEvents();
    }

    QWidget window;
    QLineEdit *field = nullptr;
};

// A document window on a project of busy worksheets, showing one page of the worksheet in its
// middle.
struct BusyWindow
{
    BusyWindow(DULODocument::Page page, int worksheets)
    {
        document = fixture.controller.newDocument();
        document->project().setWorkbook(std::make_shared<DULOWorkbook>(makeBusyWorkbook(worksheets)));
        document->loadWorksheetDataWithIndex(worksheets / 2);
        pageWidget = document->page(page);
        document->findChild<QTabWidget *>(QStringLiteral("tabView"))->setCurrentIndex(page);
        document->resize(1000, 720);
        QApplication::processEvents();
    }
    ~BusyWindow() { delete document; }

    QLineEdit *field(const char *name)
    {
        auto *found = pageWidget->findChild<QLineEdit *>(QLatin1String(name));
        found->setFocus();
        found->setCursorPosition(found->text().size());
        return found;
    }

    DocumentFixture fixture;
    DULODocument *document = nullptr;
    QWidget *pageWidget = nullptr;
};

// The page's keystrokes and the bare field's in turns, so that both see the same machine.
void pageKeystroke(benchmark::State &state, DULODocument::Page page, const char *name)
{
    BusyWindow window(page, static_cast<int>(state.range(0)));
    QLineEdit *field = window.field(name);
    BareField bare;
    double pageSeconds = 0.0;
    double bareSeconds = 0.0;
    for (auto _ : state) {
        bareSeconds += typeAndTakeBack(bare.field);
        const double seconds = typeAndTakeBack(field);
        pageSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    const double keystrokes = static_cast<double>(state.iterations()) * 2.0;
    state.counters["page_us"] = pageSeconds / keystrokes * 1e6;
    state.counters["line_edit_us"] = bareSeconds / keystrokes * 1e6;
    state.counters["vs_line_edit"] = pageSeconds / bareSeconds;
    state.counters["fraction_of_frame"] = pageSeconds / keystrokes / kFrameSeconds;
}

// The wall length feeds all four rebar lengths, both lines and every size slot.
void BM_RebarWallLengthKeystroke(benchmark::State &state)
{
    pageKeystroke(state, DULODocument::RebarEntry, "wallLength");
}
BENCHMARK(BM_RebarWallLengthKeystroke)
    ->Arg(1)
    ->Arg(1000)
    ->ArgName("worksheets")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The rows of the second set: a line and a slot that come and go with the figures.
void BM_RebarRowsKeystroke(benchmark::State &state)
{
    pageKeystroke(state, DULODocument::RebarEntry, "horizontalRows2");
}
BENCHMARK(BM_RebarRowsKeystroke)
    ->Arg(1)
    ->Arg(1000)
    ->ArgName("worksheets")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The wall length of the concrete: the wall pour and both totals.
void BM_ConcreteWallLengthKeystroke(benchmark::State &state)
{
    pageKeystroke(state, DULODocument::ConcreteEntry, "wallLength");
}
BENCHMARK(BM_ConcreteWallLengthKeystroke)
    ->Arg(1)
    ->Arg(1000)
    ->ArgName("worksheets")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
