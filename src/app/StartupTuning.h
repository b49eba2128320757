#pragma once

#include "ui/document/DuloApplication.h"
#include "ui/pages/AfterFirstPaint.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>

#include <utility>

QT_BEGIN_NAMESPACE
// Qt's own global share context, which QGuiApplication makes itself when none is set (exported
// by QtGui for the modules that share it, such as the web engine).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

// All that Dulo Estimator does to bring its first window up sooner, in one place. A piece stays
// only while bench/startup/startup_bench shows what it gains. Each piece was measured by
// starting the program with and without it, in turns, under xvfb-run: 240 pairs of starts on a
// busy machine, where the first paint took about 73 ms and a 95 % interval of the paired
// differences was about ±2.5 ms wide. The figures are medians of those differences, for the
// time to the first paint and for the main thread's processor time before it.
//
// Kept:
// - The OpenGL context that the web engine shares is made after the first paint. Printing
//   loads the web engine, which cannot start unless the application shares its OpenGL
//   contexts (Qt::AA_ShareOpenGLContexts, said before the QApplication is made). With that
//   said, QApplication makes the shared context at once, which loads the OpenGL driver: the
//   first paint came 50 to 90 ms later, about twice the time without it (two benchmark runs
//   of 41 starts and 20 paired starts; the main thread worked 49 ms more). So the context is set
//   before the QApplication (beforeApplication), which then makes none, and is created once
//   the first window has been painted (apply).
// - The window icon waits until the first window has been painted (apply, below). The window
//   system asks for the icon at several sizes, each drawn from its SVG on the main thread, and
//   nothing in the first frame shows it. Without this the main thread worked 1.6 ms more
//   before the first frame, and all threads together 1.7 ms more; the first paint itself came
//   1.1 ms sooner, within the noise.
// - The pages behind the tabs are made when they are first shown (DULODocument::ensurePage).
//   This is part of how the window works, not a switch: the first window makes one page of
//   ten.
//
// Measured and taken out, since the benchmark showed no gain:
// - Reading fontconfig's caches on a thread while QApplication connects to the display. Without
//   it the first paint came 3.3 ms sooner; with a session bus (dbus-run-session, 120 pairs),
//   1.8 ms later, within the noise.
// - Connecting to the accessibility bus early and, on a thread meanwhile, listing the fonts
//   and loading the image plugins. It took 1.4 ms off the main thread (1.9 ms with a session
//   bus) and added 2.3 ms on all threads together, but without it the first paint came 1.6 ms
//   sooner (0.2 ms later with a session bus), within the noise.
// - Keeping the global thread pool to one thread until the first paint. Without it the first
//   paint moved by 0.1 ms and the main thread's time by 0.3 ms.
// Each of the two warm-ups also loads fontconfig when the other one is missing, so they were
// measured together as well (120 pairs): without all three pieces the main thread worked 6.0 ms
// more before the first frame, yet the first paint came only 0.5 ms later, within the noise
// (the main thread had been waiting for the warm-up threads instead of working).
//
// Measured without a gain, but still in the pages' widgets (the pages are not part of the
// start-up code):
// - ContentsComboBox sizing itself to its items only from its first paint on, and measuring
//   them once for both of its sizes;
// - FieldLabel laying its line out once instead of three times.
// None of the three moved the first paint or the main thread's time by more than 1.1 ms.
namespace StartupTuning {

namespace detail {
inline QOpenGLContext *&sharedContext()
{
    static QOpenGLContext *context = nullptr;
    return context;
}
} // namespace detail

// Call before the QApplication is made.
inline void beforeApplication()
{
    detail::sharedContext() = new QOpenGLContext;
    qt_gl_set_global_share_context(detail::sharedContext());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

// Call right after DuloApplication::describe, before the first window is made.
inline void apply()
{
    AfterFirstPaint::run(nullptr, [] {
        DuloApplication::giveIcon();
        if (QOpenGLContext *context = detail::sharedContext()) {
            // Made before there was a screen; it is created for the one the windows are on.
            context->setScreen(QGuiApplication::primaryScreen());
            context->setFormat(QSurfaceFormat::defaultFormat());
            context->create();
            // Gone before the application is, as the one QApplication makes would be.
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
                qt_gl_set_global_share_context(nullptr);
                delete std::exchange(detail::sharedContext(), nullptr);
            });
        }
    });
}

} // namespace StartupTuning
