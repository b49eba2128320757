#pragma once

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <ctime>

// Tells the benchmark when the first main window has been painted, then ends the program.
// It also says whether the web engine was loaded by then ("webengine=1"), which start-up must
// never do, and how much processor time the program had used: its main thread ("main=",
// in milliseconds) and all of its threads ("process=").
class FirstWindowProbe : public QObject
{
public:
    explicit FirstWindowProbe(QApplication &application) { application.installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_reported && event->type() == QEvent::Paint && qobject_cast<QMainWindow *>(watched)) {
            m_reported = true;
            // Report after this paint has reached the screen.
            QTimer::singleShot(0, [] {
                QFile maps(QStringLiteral("/proc/self/maps"));
                const bool webEngine =
                    maps.open(QIODevice::ReadOnly) && maps.readAll().contains("WebEngine");
                std::printf("shown webengine=%d main=%.3f process=%.3f\n", webEngine ? 1 : 0,
                            cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID),
                            cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static double cpuMilliseconds(clockid_t clock)
    {
        timespec time{};
        clock_gettime(clock, &time);
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
    }

    bool m_reported = false;
};
