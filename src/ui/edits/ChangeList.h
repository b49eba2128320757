#pragma once

#include "ui/edits/DocumentCommand.h"

#include <memory>
#include <utility>
#include <vector>

// The step for "this list of rows is now another list": the worksheets of the workbook, the
// openings of a worksheet, the prices, the job summary's lines. The list is replaced by a new
// list each time, never changed in place, so whoever holds the old list keeps rows that do not
// shift under it.
//
// Most lists are put back whole. The job summary's lines are remade by the estimate every time
// the summary is brought up to date, so a step of theirs carries an Edit that finds its lines
// again in the list as it is now, instead of putting back a list the estimate has moved on from.
template <typename Row> class ChangeList : public DocumentCommand
{
public:
    using List = std::vector<std::shared_ptr<Row>>;

    // A change of some rows of the list, carried out on the list as it stands.
    class Edit
    {
    public:
        virtual ~Edit() = default;
        virtual List apply(const List &now, bool forward) const = 0;
    };

    // The list is put back whole: `after` on redo, the list as it is now on undo.
    ChangeList(ProjectDocument &document, EditPlace place, std::shared_ptr<const void> owner,
               List &list, List after, const QString &name)
        : DocumentCommand(document, std::move(place), &list, name), m_owner(std::move(owner)),
          m_list(&list), m_before(list), m_after(std::move(after))
    {
    }

    ChangeList(ProjectDocument &document, EditPlace place, std::shared_ptr<const void> owner,
               List &list, std::unique_ptr<const Edit> edit, const QString &name)
        : DocumentCommand(document, std::move(place), &list, name), m_owner(std::move(owner)),
          m_list(&list), m_edit(std::move(edit))
    {
    }

private:
    void apply(bool forward) override
    {
        if (m_edit)
            *m_list = m_edit->apply(*m_list, forward);
        else
            *m_list = forward ? m_after : m_before;
    }

    std::shared_ptr<const void> m_owner;
    List *m_list;
    List m_before;
    List m_after;
    std::unique_ptr<const Edit> m_edit;
};
