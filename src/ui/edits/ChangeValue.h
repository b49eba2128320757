#pragma once

#include "ui/edits/EditHistory.h"

#include <QString>
#include <QUndoCommand>

#include <cstdint>
#include <memory>
#include <utility>

// Whether keystrokes in one field fold into one step: typing does, a click or a choice does not.
enum class EditMerge { Never, WhileEditing };

// The one step for "this field of this record now holds that value": a wall length, a check
// box, a combo choice, a project name, the notes.
//
// The step keeps the record alive (`owner`: the worksheet or the workbook it lives in) and
// holds the two values only, never a copy of the project, so a long evening of typing in a
// large project costs a few bytes a step. Steps of one field made while it is being edited
// merge into one; a step whose value comes back to where it started drops out of the history.
template <typename T> class ChangeValue : public QUndoCommand
{
public:
    using Merge = EditMerge;

    ChangeValue(EditHistory &history, EditPlace place, std::shared_ptr<const void> owner, T *target,
                T value, const QString &name, Merge merge)
        : QUndoCommand(name), m_history(history), m_place(std::move(place)),
          m_owner(std::move(owner)), m_target(target), m_old(*target), m_new(std::move(value)),
          m_merge(merge), m_generation(history.generation())
    {
    }

    void redo() override
    {
        *m_target = m_new;
        // The first time, the change was just made on the page that shows it.
        if (m_applied)
            m_history.stepApplied(m_place);
        m_applied = true;
    }

    void undo() override
    {
        *m_target = m_old;
        m_history.stepApplied(m_place);
    }

    int id() const override { return m_merge == Merge::WhileEditing ? kId : -1; }

    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = dynamic_cast<const ChangeValue<T> *>(other);
        if (!next || next->m_target != m_target || next->m_generation != m_generation)
            return false;
        m_new = next->m_new;
        setObsolete(m_new == m_old);
        return true;
    }

private:
    static constexpr int kId = 0x4456; // any id shared by the merging steps

    EditHistory &m_history;
    EditPlace m_place;
    std::shared_ptr<const void> m_owner;
    T *m_target;
    T m_old;
    T m_new;
    Merge m_merge;
    std::uint64_t m_generation;
    bool m_applied = false;
};
