#include "ui/edits/CustomLineEdits.h"

#include <algorithm>
#include <utility>

bool CustomLineEdits::isSameLine(const DULOCustomItem &line, const DULOCustomItem &remembered)
{
    if (line.tiedToWorkbook != remembered.tiedToWorkbook ||
        line.calculatorType != remembered.calculatorType || line.name != remembered.name ||
        line.unit != remembered.unit)
        return false;
    // A generated line's quantity follows the estimates, and its cost is the contractor's.
    if (line.tiedToWorkbook)
        return true;
    return line.quantity == remembered.quantity && line.cost == remembered.cost;
}

std::ptrdiff_t CustomLineEdits::findLine(const LineList &items, const DULOCustomItem &remembered,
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
        const std::size_t away = i > position ? i - position : position - i;
        if (found < 0 || away < distance) {
            found = static_cast<std::ptrdiff_t>(i);
            distance = away;
        }
    }
    return found;
}

std::vector<DULOCustomItem> CustomLineEdits::valuesOf(const LineList &items)
{
    std::vector<DULOCustomItem> values;
    values.reserve(items.size());
    for (const auto &item : items)
        values.push_back(*item);
    return values;
}

namespace {

using LineList = CustomLineEdits::LineList;
using Edit = CustomLineEdits::Edit;

LineList inserted(const LineList &now, const DULOCustomItem &line, std::size_t position)
{
    LineList items = now;
    const std::size_t at = std::min(position, items.size());
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at),
                 std::make_shared<DULOCustomItem>(line));
    return items;
}

LineList removed(const LineList &now, const DULOCustomItem &line, std::size_t position)
{
    LineList items = now;
    const std::ptrdiff_t at = CustomLineEdits::findLine(items, line, position);
    if (at >= 0)
        items.erase(items.begin() + at);
    return items;
}

class InsertOrRemove : public Edit
{
public:
    InsertOrRemove(DULOCustomItem line, std::size_t position, bool insert)
        : m_line(std::move(line)), m_position(position), m_insert(insert)
    {
    }

    LineList apply(const LineList &now, bool forward) const override
    {
        if (m_insert == forward)
            return inserted(now, m_line, m_position);
        return removed(now, m_line, m_position);
    }

private:
    DULOCustomItem m_line;
    std::size_t m_position;
    bool m_insert;
};

class EditValues : public Edit
{
public:
    EditValues(DULOCustomItem before, DULOCustomItem after, std::size_t position)
        : m_before(std::move(before)), m_after(std::move(after)), m_position(position)
    {
    }

    LineList apply(const LineList &now, bool forward) const override
    {
        const DULOCustomItem &from = forward ? m_before : m_after;
        const DULOCustomItem &to = forward ? m_after : m_before;
        const std::ptrdiff_t at = CustomLineEdits::findLine(now, from, m_position);
        if (at < 0)
            return now;
        LineList items = now;
        auto line = std::make_shared<DULOCustomItem>(*items[static_cast<std::size_t>(at)]);
        if (!line->tiedToWorkbook) {
            line->name = to.name;
            line->quantity = to.quantity;
            line->unit = to.unit;
        }
        line->cost = to.cost;
        line->visible = to.visible;
        items[static_cast<std::size_t>(at)] = std::move(line);
        return items;
    }

private:
    DULOCustomItem m_before;
    DULOCustomItem m_after;
    std::size_t m_position;
};

class ReplaceAll : public Edit
{
public:
    ReplaceAll(std::vector<DULOCustomItem> before, std::vector<DULOCustomItem> after)
        : m_before(std::move(before)), m_after(std::move(after))
    {
    }

    LineList apply(const LineList &, bool forward) const override
    {
        const std::vector<DULOCustomItem> &values = forward ? m_after : m_before;
        LineList items;
        items.reserve(values.size());
        for (const DULOCustomItem &value : values)
            items.push_back(std::make_shared<DULOCustomItem>(value));
        return items;
    }

private:
    std::vector<DULOCustomItem> m_before;
    std::vector<DULOCustomItem> m_after;
};

} // namespace

std::unique_ptr<const CustomLineEdits::Edit> CustomLineEdits::insertLine(DULOCustomItem line,
                                                                         std::size_t position)
{
    return std::make_unique<InsertOrRemove>(std::move(line), position, true);
}

std::unique_ptr<const CustomLineEdits::Edit> CustomLineEdits::removeLine(DULOCustomItem line,
                                                                         std::size_t position)
{
    return std::make_unique<InsertOrRemove>(std::move(line), position, false);
}

std::unique_ptr<const CustomLineEdits::Edit>
CustomLineEdits::editLine(DULOCustomItem before, DULOCustomItem after, std::size_t position)
{
    return std::make_unique<EditValues>(std::move(before), std::move(after), position);
}

std::unique_ptr<const CustomLineEdits::Edit>
CustomLineEdits::replaceLines(std::vector<DULOCustomItem> before, std::vector<DULOCustomItem> after)
{
    return std::make_unique<ReplaceAll>(std::move(before), std::move(after));
}
