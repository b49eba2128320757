#pragma once

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>

// Tells the benchmark when the first main window has been painted, then ends the program.
// It also says whether the web engine was loaded by then ("webengine=1"), which start-up must
// never do.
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
                std::printf("shown webengine=%d\n", webEngine ? 1 : 0);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_reported = false;
};
