// Times the start of Dulo Estimator up to its first painted window beside three yardsticks, in
// turns within one run, and prints the medians and Dulo Estimator's ratio to each:
// - an empty QMainWindow;
// - a main window with a single label, which shows what any text at all costs;
// - a plain form: a main window built by hand in plain Qt with the same kinds and about the
//   same number of controls as Dulo Estimator's first window. This is the one the target is
//   set against: Dulo Estimator's first paint within 1.15 times the plain form's.
//
//   startup_bench [runs] [--raw]     (default 15 runs of each; --raw also prints every start)
//
// Beside the time to the first paint it prints how much processor time each program had used
// by then, on its main thread and on all of its threads. On a busy machine the times to the
// first paint spread widely, as the programs wait for a processor; the main thread's
// processor time spreads far less and still shows what the main thread does before the
// first frame (though not what it waits for: the display, the session bus).
//
// Without a display the programs run on Qt's offscreen platform, which leaves out the X server's
// share of the work and is said in the output.
//
// Every start waits for a quiet moment first. A program started the moment the one before it has
// ended runs while the kernel and the X server are still tidying up after that one, and so does
// the empty window: timed back to back, its start took 36 ms instead of 22 ms, which made the
// ratio look far better than a user, starting the application once, ever sees it.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Run
{
    double milliseconds = 0.0;
    // Processor time used by then: the main thread's, and all threads'.
    double mainThread = 0.0;
    double allThreads = 0.0;
    bool webEngine = false;
};

double valueAfter(const QByteArray &output, const char *key)
{
    const qsizetype at = output.indexOf(key);
    if (at < 0)
        return 0.0;
    const qsizetype start = at + static_cast<qsizetype>(std::strlen(key));
    qsizetype end = start;
    while (end < output.size() && output[end] != ' ' && output[end] != '\n')
        ++end;
    return output.mid(start, end - start).toDouble();
}

// How long each start waits for the last one to be tidied up.
constexpr unsigned long kQuietMilliseconds = 250;

// Dulo Estimator's first paint may take at most this many times the plain form's.
constexpr double kTarget = 1.15;

bool runOnce(const QString &program, const QProcessEnvironment &environment, Run &run)
{
    QThread::msleep(kQuietMilliseconds);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    QByteArray output;
    while (!output.contains('\n')) {
        if (!process.waitForReadyRead(30000)) {
            std::fprintf(stderr, "%s did not show a window: %s\n", qPrintable(program),
                         process.readAllStandardError().constData());
            process.kill();
            process.waitForFinished();
            return false;
        }
        output += process.readAllStandardOutput();
    }
    run.milliseconds = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    run.webEngine = output.contains("webengine=1");
    run.mainThread = valueAfter(output, "main=");
    run.allThreads = valueAfter(output, "process=");
    process.waitForFinished(30000);
    return output.startsWith("shown");
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const bool raw = argc > 2 && std::strcmp(argv[2], "--raw") == 0;

    // A settings and data folder of its own, so that no recovery copy or recent file of the
    // user's is offered and every start is a first start.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    const bool display = !qEnvironmentVariableIsEmpty("DISPLAY") ||
                         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (!display)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    std::printf("platform: %s\n",
                display ? qPrintable(environment.value(QStringLiteral("QT_QPA_PLATFORM"),
                                                       QStringLiteral("display")))
                        : "offscreen (no display)");

    struct Program
    {
        const char *name;
        QString path;
        std::vector<double> times;
        std::vector<double> mainThread;
        std::vector<double> allThreads;
    };
    std::vector<Program> programs = {
        {"empty QMainWindow", QStringLiteral(DULO_STARTUP_EMPTY), {}, {}, {}},
        {"one label", QStringLiteral(DULO_STARTUP_LABEL), {}, {}, {}},
        {"plain form", QStringLiteral(DULO_STARTUP_FORM), {}, {}, {}},
        {"Dulo Estimator", QStringLiteral(DULO_STARTUP_APP), {}, {}, {}},
    };
    bool webEngine = false;
    // One start of each first, to fill the file cache; then all of them in turns, each turn in
    // the other order.
    for (int i = -1; i < runs; ++i) {
        for (std::size_t k = 0; k < programs.size(); ++k) {
            Program &program = programs[i % 2 == 0 ? k : programs.size() - 1 - k];
            Run run;
            if (!runOnce(program.path, environment, run))
                return 1;
            if (i < 0)
                continue;
            program.times.push_back(run.milliseconds);
            program.mainThread.push_back(run.mainThread);
            program.allThreads.push_back(run.allThreads);
            if (&program == &programs.back())
                webEngine = webEngine || run.webEngine;
        }
    }

    std::printf("runs: %d of each\n", runs);
    if (raw) {
        const auto print = [](const Program &program, const char *what,
                              const std::vector<double> &values) {
            std::printf("%s, %s:", program.name, what);
            for (double value : values)
                std::printf(" %.2f", value);
            std::printf("\n");
        };
        for (const Program &program : programs) {
            print(program, "first paint", program.times);
            print(program, "main thread", program.mainThread);
            print(program, "all threads", program.allThreads);
        }
    }
    std::printf("%-19s %-26s %s\n", "", "first paint", "processor time by then");
    for (const Program &program : programs) {
        std::printf(
            "%-19s median %5.1f ms (min %5.1f)  main thread %5.1f ms, all threads %5.1f ms\n",
            (std::string(program.name) + ":").c_str(), median(program.times),
            *std::min_element(program.times.begin(), program.times.end()),
            median(program.mainThread), median(program.allThreads));
    }
    const double dulo = median(programs.back().times);
    for (std::size_t k = 0; k + 1 < programs.size(); ++k)
        std::printf("Dulo Estimator vs %-18s %.2fx\n",
                    (std::string(programs[k].name) + ":").c_str(),
                    dulo / median(programs[k].times));
    const double ratio = dulo / median(programs[2].times);
    std::printf("target: within %.2fx the plain form: %s\n", kTarget,
                ratio <= kTarget ? "within" : "OVER");
    std::printf("web engine at start-up: %s\n", webEngine ? "LOADED" : "not loaded");
    return webEngine ? 1 : 0;
}
