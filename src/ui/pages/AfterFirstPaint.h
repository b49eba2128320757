#pragma once

#include <functional>

class QObject;

// Holds back start-up work that nothing in a window's first frame needs (the window icon, the
// popup list of a combo box) until that frame has been painted, so that the window comes up
// first and the work follows a moment later.
class AfterFirstPaint
{
public:
    // Runs `work` once, after `watched` (a widget; null: any widget of the application) has been
    // painted for the first time. The work waits in the event queue behind whatever else is
    // there, so the painted frame reaches the screen before it starts. Nothing runs when
    // `watched` is deleted first.
    static void run(QObject *watched, std::function<void()> work);
};
