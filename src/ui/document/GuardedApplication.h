#pragma once

#include "model/DULOAlerts.h"

#include <QApplication>

// The desktop program's QApplication, which stops a window action that runs out of memory.
//
// Every action runs inside an event: a menu command, a button, a keystroke in a field, a timer
// such as the recovery copy's. notify catches an allocation failure there (std::bad_alloc, or
// std::length_error from a size past what a string or a list can hold) before it reaches Qt's
// event loop, which would end the program with the user's work; the user is told in an alert,
// shown once the event is over and the memory it held is free again.
class GuardedApplication : public QApplication
{
public:
    GuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // What the alert says.
    static dulo::AlertRequest getOutOfMemoryAlert();

private:
    void showOutOfMemory();

    // One alert for however many events failed before it could be shown.
    bool m_alertWaiting = false;
};
