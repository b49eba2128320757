/*
 * Carries out the job summary steps in both directions by writing stored values into the
 * workbook's lines and switches. Steps that touch a single line look it up by value with findLine
 * on each run, and do nothing if it is gone. Adding, deleting and replacing lines assign a new
 * list, while an edit writes into the line object itself.
 */
#include "ui/pages/CustomItemSteps.h"

#include <algorithm>

namespace CustomItemSteps {

bool isSameLine(const DULOCustomItem &line, const DULOCustomItem &remembered)
{
    // Visibility is not compared, so a line that was only hidden or shown since is still found.
    if (line.tiedToWorkbook != remembered.tiedToWorkbook ||
        line.calculatorType != remembered.calculatorType || line.name != remembered.name ||
        line.unit != remembered.unit)
        return false;
    // A generated line's quantity follows the estimates, and its cost is the contractor's.
    if (line.tiedToWorkbook)
        return true;
    return line.quantity == remembered.quantity && line.cost == remembered.cost;
}

std::ptrdiff_t findLine(const ItemList &items, const DULOCustomItem &remembered,
                        std::size_t position)
{
    if (position < items.size() && isSameLine(*items[position], remembered))
        return static_cast<std::ptrdiff_t>(position);
    // Lines come and go before it (the package line at the top) and after it (generated lines
    // appended at the end); two equal lines of the contractor's are told apart by nearness.
    std::ptrdiff_t found = -1;
    std::size_t distance = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!isSameLine(*items[i], remembered))
            continue;
        // The indexes are unsigned, so the smaller is taken from the larger to keep the difference
        // from wrapping round.
        const std::size_t away = i > position ? i - position : position - i;
        // Strictly nearer wins, so a tie keeps the earlier line: with position 3 and equal lines
        // at 1 and 5, the result is 1.
        if (found < 0 || away < distance) {
            found = static_cast<std::ptrdiff_t>(i);
            distance = away;
        }
    }
    return found;
}

void LineListStep::apply(bool forward)
{
    // Undoing a Remove compares false with false and so inserts; undoing an Insert compares true
    // with false and removes.
    if ((m_kind == Kind::Insert) == forward)
        insert();
    else
        remove();
}

void LineListStep::insert()
{
    ItemList items = workbook().customItems;
    const std::size_t at = std::min(m_position, items.size());
    // The list gets a fresh copy, so later edits to the line leave the step's own values as they
    // were.
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at),
                 std::make_shared<DULOCustomItem>(m_line));
    workbook().customItems = std::move(items);
}

void LineListStep::remove()
{
    ItemList items = workbook().customItems;
    const std::ptrdiff_t at = findLine(items, m_line, m_position);
    if (at < 0)
        return;
    items.erase(items.begin() + at);
    workbook().customItems = std::move(items);
}

void LineEditStep::apply(bool forward)
{
    // The search uses the values the line should hold now: the old ones on redo, the new ones on
    // undo.
    const DULOCustomItem &from = forward ? m_before : m_after;
    const DULOCustomItem &to = forward ? m_after : m_before;
    const std::ptrdiff_t at = findLine(workbook().customItems, from, m_position);
    if (at < 0)
        return;
    DULOCustomItem &line = *workbook().customItems[static_cast<std::size_t>(at)];
    // For a generated line the name and unit also identify it, and its quantity may have been
    // recalculated since the step was made, so none of them is written back.
    if (!line.tiedToWorkbook) {
        line.name = to.name;
        line.quantity = to.quantity;
        line.unit = to.unit;
    }
    line.cost = to.cost;
    line.visible = to.visible;
}

std::vector<DULOCustomItem> LinesReplaceStep::valuesOf(const ItemList &items)
{
    std::vector<DULOCustomItem> values;
    values.reserve(items.size());
    for (const auto &item : items)
        values.push_back(*item);
    return values;
}

void LinesReplaceStep::apply(bool forward)
{
    const std::vector<DULOCustomItem> &values = forward ? m_after : m_before;
    ItemList items;
    items.reserve(values.size());
    // New objects are made on every run, so edits to the listed lines never reach the stored
    // values.
    for (const DULOCustomItem &value : values)
        items.push_back(std::make_shared<DULOCustomItem>(value));
    workbook().customItems = std::move(items);
}

void WorkbookFlagsStep::apply(bool forward)
{
    for (const Flag &flag : m_flags)
        workbook().*(flag.member) = forward ? flag.after : flag.before;
}

} // namespace CustomItemSteps
