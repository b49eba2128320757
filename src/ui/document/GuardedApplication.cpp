#include "ui/document/GuardedApplication.h"

#include "platform/QtAlerts.h"

#include <QTimer>

#include <new>
#include <stdexcept>

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc &) {
        showOutOfMemory();
    } catch (const std::length_error &) {
        showOutOfMemory();
    }
    // Done with: the action it started was stopped, and nothing else is to be made of it.
    return true;
}

dulo::AlertRequest GuardedApplication::getOutOfMemoryAlert()
{
    dulo::AlertRequest request;
    request.message = "There is not enough memory to finish what you asked.";
    request.informativeText =
        "It was stopped part way. Save the project under a new name, then check it; closing "
        "other programs or windows frees memory.";
    request.style = dulo::AlertStyle::Critical;
    request.buttons = {"OK"};
    return request;
}

void GuardedApplication::showOutOfMemory()
{
    if (m_alertWaiting)
        return;
    try {
        QTimer::singleShot(0, this, [this] {
            m_alertWaiting = false;
            dulo::QtAlerts(activeWindow()).runAlert(getOutOfMemoryAlert());
        });
        m_alertWaiting = true;
    } catch (const std::bad_alloc &) {
        // Not even the alert could be made: the action is stopped all the same.
    }
}
