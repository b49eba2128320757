#pragma once

#include <QAccessible>
#include <QByteArray>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>

#include <thread>

// Start-up work of Qt's own that the first window needs and that any thread may do, done on a
// thread of its own while the main thread waits for the session bus. Make it right after the
// QApplication (and after FontWarmUp::wait), so that it is gone before the application is.
//
// The first widget a window makes reports to the accessibility bridge, which connects to the
// session bus then and waits for the connection. Connecting here instead puts that wait before
// the window is built, and the thread uses it to
// - list the installed fonts and find the fallbacks of the application font (shared by all
//   threads; the window's first text field would otherwise do it), and
// - load the image format plugins, which the first image read loads, all of them (the menu
//   bar's overflow arrow and the frames of the group boxes are images).
class ApplicationWarmUp
{
public:
    ApplicationWarmUp()
    {
        m_thread = std::thread([] {
            QFontDatabase::families();
            QFontMetrics(QGuiApplication::font()).height();
            QImage::fromData(QByteArrayLiteral("P1 1 1 0"), "PBM");
        });
        QAccessible::isActive();
    }
    ~ApplicationWarmUp() { m_thread.join(); }

    ApplicationWarmUp(const ApplicationWarmUp &) = delete;
    ApplicationWarmUp &operator=(const ApplicationWarmUp &) = delete;

private:
    std::thread m_thread;
};
