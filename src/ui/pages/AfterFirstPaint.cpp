#include "ui/pages/AfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <utility>

namespace {

// Watches for the first paint event, then deletes itself later and does the work as it goes.
// Its deletion is posted at low priority: events already waiting (the rest of the paint, the
// flush to the screen) go first. Being a deferred deletion, it also runs wherever posted
// deletions are carried out before control is back in the event loop (QTest's waits do that).
class FirstPaintWatcher : public QObject
{
public:
    FirstPaintWatcher(QObject *watched, std::function<void()> work)
        : QObject(watched ? watched : QCoreApplication::instance()), m_work(std::move(work))
    {
        parent()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_work) {
            parent()->removeEventFilter(this);
            QCoreApplication::postEvent(this, new QDeferredDeleteEvent, Qt::LowEventPriority);
        }
        return QObject::eventFilter(watched, event);
    }

    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::DeferredDelete && m_work)
            std::exchange(m_work, nullptr)();
        return QObject::event(event);
    }

private:
    std::function<void()> m_work;
};

} // namespace

void AfterFirstPaint::run(QObject *watched, std::function<void()> work)
{
    new FirstPaintWatcher(watched, std::move(work));
}
