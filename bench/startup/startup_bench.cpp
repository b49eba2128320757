// Times the start of Dulo Estimator up to its first painted window beside a program that shows
// an empty QMainWindow, in turns within one run, and prints the medians and their ratio.
//
//   startup_bench [runs]        (default 15 runs of each)
//
// Without a display the programs run on Qt's offscreen platform, which leaves out the X server's
// share of the work and is said in the output.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Run
{
    double milliseconds = 0.0;
    bool webEngine = false;
};

bool runOnce(const QString &program, const QProcessEnvironment &environment, Run &run)
{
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

    const QString empty = QStringLiteral(DULO_STARTUP_EMPTY);
    const QString dulo = QStringLiteral(DULO_STARTUP_APP);
    std::vector<double> emptyTimes;
    std::vector<double> duloTimes;
    bool webEngine = false;
    // One start of each first, to fill the file cache; then the two in turns.
    for (int i = -1; i < runs; ++i) {
        Run a, b;
        const bool emptyFirst = i % 2 == 0;
        if (!runOnce(emptyFirst ? empty : dulo, environment, emptyFirst ? a : b) ||
            !runOnce(emptyFirst ? dulo : empty, environment, emptyFirst ? b : a))
            return 1;
        if (i < 0)
            continue;
        emptyTimes.push_back(a.milliseconds);
        duloTimes.push_back(b.milliseconds);
        webEngine = webEngine || b.webEngine;
    }

    const double emptyMedian = median(emptyTimes);
    const double duloMedian = median(duloTimes);
    const double ratio = duloMedian / emptyMedian;
    std::printf("runs: %d of each\n", runs);
    std::printf("empty QMainWindow: median %.1f ms (min %.1f)\n", emptyMedian,
                *std::min_element(emptyTimes.begin(), emptyTimes.end()));
    std::printf("Dulo Estimator:    median %.1f ms (min %.1f)\n", duloMedian,
                *std::min_element(duloTimes.begin(), duloTimes.end()));
    std::printf("ratio: %.2f (target 1.50 at most): %s\n", ratio, ratio <= 1.5 ? "within" : "OVER");
    std::printf("web engine at start-up: %s\n", webEngine ? "LOADED" : "not loaded");
    return webEngine ? 1 : 0;
}
