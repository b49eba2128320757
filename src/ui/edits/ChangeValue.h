#pragma once

#include "ui/edits/DocumentCommand.h"

#include <memory>
#include <utility>

// The step for "this field now holds that value": a wall length, a check box, a combo choice,
// a price, a project name, a worksheet's name, or a whole record when one action sets several
// of its fields at once (the figures pulled in from the wall).
//
// The step keeps the record alive (`owner`: the worksheet, the workbook or the row it lives in)
// and holds the two values only, never a copy of the project, so a long evening of typing in a
// large project costs a few bytes a step. Steps of one field made while it is being typed into
// merge into one; a step whose value comes back to where it started drops out of the history.
template <typename T> class ChangeValue : public DocumentCommand
{
public:
    ChangeValue(ProjectDocument &document, EditPlace place, std::shared_ptr<const void> owner,
                T &field, T value, const QString &name, EditMerge merge)
        : DocumentCommand(document, std::move(place), &field, name), m_owner(std::move(owner)),
          m_field(&field), m_old(field), m_new(std::move(value)), m_merge(merge),
          m_generation(mergeGeneration())
    {
    }

    int id() const override { return m_merge == EditMerge::WhileEditing ? kId : -1; }

    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = dynamic_cast<const ChangeValue<T> *>(other);
        if (!next || next->m_field != m_field || next->m_generation != m_generation)
            return false;
        m_new = next->m_new;
        setObsolete(m_new == m_old);
        return true;
    }

private:
    static constexpr int kId = 0x4456; // any id shared by the merging steps

    void apply(bool forward) override { *m_field = forward ? m_new : m_old; }

    std::shared_ptr<const void> m_owner;
    T *m_field;
    T m_old;
    T m_new;
    EditMerge m_merge;
    std::uint64_t m_generation;
};
