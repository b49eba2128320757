#pragma once

#include "ui/edits/EditHistory.h"

#include <QString>
#include <QUndoCommand>

#include <utility>

// The one step for "these fields of a record now hold these figures" when a single action
// sets several at once: the figures a page pulls in from the wall, or the openings it sends
// to the wall. `Figures` is a small value that knows its fields (`applyTo(Record &)`); the
// step holds the figures before and after, never a copy of the record.
//
// The record lives in the worksheet of `place`, which the step keeps alive.
template <typename Record, typename Figures> class ChangeFigures : public QUndoCommand
{
public:
    ChangeFigures(EditHistory *history, EditPlace place, Record &record, Figures before,
                  Figures after, const QString &name)
        : QUndoCommand(name), m_history(history), m_place(std::move(place)), m_record(record),
          m_before(std::move(before)), m_after(std::move(after))
    {
    }

    void redo() override
    {
        m_after.applyTo(m_record);
        // The first time, the page that made the step shows it already.
        if (m_applied && m_history)
            m_history->stepApplied(m_place);
        m_applied = true;
    }

    void undo() override
    {
        m_before.applyTo(m_record);
        if (m_history)
            m_history->stepApplied(m_place);
    }

private:
    EditHistory *m_history;
    EditPlace m_place;
    Record &m_record;
    Figures m_before;
    Figures m_after;
    bool m_applied = false;
};
