/*
 * Puts one worksheet into the workbook's list or takes it out, with undo running the opposite of
 * redo. Both directions copy the list, change the copy, assign it back and only then tell the
 * history which worksheet to show. This happens on the first redo too, so the step needs no
 * applied flag.
 */
#include "ui/edits/WorksheetSteps.h"

#include "model/DULOWorkbook.h"

#include <algorithm>
#include <utility>

WorksheetListStep::WorksheetListStep(EditHistory &history, std::shared_ptr<DULOWorkbook> workbook,
                                     std::shared_ptr<DULOWorksheet> worksheet, std::size_t index,
                                     Kind kind, const QString &name)
    : QUndoCommand(name), m_history(history), m_workbook(std::move(workbook)),
      m_worksheet(std::move(worksheet)), m_index(index), m_kind(kind)
{
}

void WorksheetListStep::redo()
{
    if (m_kind == Kind::Insert)
        insert();
    else
        remove();
}

void WorksheetListStep::undo()
{
    if (m_kind == Kind::Insert)
        remove();
    else
        insert();
}

void WorksheetListStep::insert()
{
    DULOWorkbook::WorksheetList list = m_workbook->worksheets;
    // A list that has become shorter than the index gets the worksheet at its end: index 5 in a
    // list of 3 inserts at 3.
    const std::size_t at = std::min(m_index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), m_worksheet);
    m_workbook->worksheets = std::move(list);
    // The worksheet that came (back) is the one to show.
    m_history.stepApplied({m_worksheet, -1});
}

void WorksheetListStep::remove()
{
    DULOWorkbook::WorksheetList list = m_workbook->worksheets;
    const auto found = std::find(list.begin(), list.end(), m_worksheet);
    // Nothing is changed or reported when the worksheet is no longer listed.
    if (found == list.end())
        return;
    // Taken before the erase, which invalidates the iterator.
    const auto at = found - list.begin();
    list.erase(found);
    m_workbook->worksheets = std::move(list);
    // The worksheet before it takes its place on the pages (the first when it was the first).
    const auto &worksheets = m_workbook->worksheets;
    std::shared_ptr<DULOWorksheet> shown;
    // Taking out index 2 shows index 1; taking out index 0 gives max(0, -1) = 0, the new first
    // one. An emptied list reports a null worksheet.
    if (!worksheets.empty())
        shown = worksheets[static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, at - 1))];
    m_history.stepApplied({shown, -1});
}
