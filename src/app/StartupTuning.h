#pragma once

#include "ui/document/DuloApplication.h"
#include "ui/pages/AfterFirstPaint.h"

// All that Dulo Estimator does to bring its first window up sooner, in one place. A piece stays
// only while bench/startup/startup_bench shows what it gains. The benchmark starts the program
// with and without the piece, in turns, under xvfb-run. Below are the medians of the
// differences between paired starts (240 pairs on a busy machine, where the first paint itself
// took about 73 ms), for the time to the first paint and for the main thread's processor time
// before it.
//
// Kept:
// - The window icon waits until the first window has been painted (apply, below). The window
//   system asks for the icon at several sizes, each drawn from its SVG on the main thread, and
//   nothing in the first frame shows it. Without this the main thread worked 1.6 ms more
//   before the first frame, and all threads together 1.7 ms more. The first paint moved
//   by -1.1 ms, within the noise of ±2.5 ms.
// - The pages behind the tabs are made when they are first shown (DULODocument::ensurePage).
//   This is part of how the window works and is not a switch; the first window makes one page
//   of ten.
//
// Measured and taken out, since the benchmark showed no gain:
// - Reading fontconfig's caches on a thread while QApplication connects to the display. The
//   first paint came 3.3 ms sooner without it; with a session bus (dbus-run-session, 120
//   pairs) it came 1.8 ms later, within the noise of ±2.5 ms.
// - Connecting to the accessibility bus early and, on a thread meanwhile, listing the fonts
//   and loading the image plugins. The main thread did 1.4 ms less (1.9 ms with a session
//   bus), but the first paint came no sooner: 1.6 ms later without it (0.2 ms with a session
//   bus), within the noise. The main thread waits for the fonts the thread is reading.
// - Keeping the global thread pool to one thread until the first paint. The first paint
//   moved by 0.1 ms, and the main thread's time by 0.3 ms.
//
// Measured without a gain, but still in the pages' widgets (the pages are not part of the
// start-up code):
// - ContentsComboBox sizing itself to its items only from its first paint on, and measuring
//   them once for both of its sizes.
// - FieldLabel laying its line out once instead of three times.
// Neither moved the first paint or the main thread's time by more than 0.8 ms, within the
// noise.
namespace StartupTuning {

// Call right after DuloApplication::describe, before the first window is made.
inline void apply()
{
    AfterFirstPaint::run(nullptr, &DuloApplication::giveIcon);
}

} // namespace StartupTuning
