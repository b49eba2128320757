#pragma once

#include "model/DULOCustomItem.h"
#include "model/DULOWorkbook.h"
#include "ui/edits/EditHistory.h"

#include <QString>
#include <QUndoCommand>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// The undo steps of the job summary's lines.
//
// A step remembers the values of the lines it changes, never the line objects: the workbook
// makes the block package line anew every time the job summary is brought up to date, and a
// step that held on to the old object would change a line nobody sees any more. A step finds
// its line again where it left it, after checking that it is still that line, or else by
// what identifies it (a generated line by its kind, name and unit; a contractor's own line by
// all of its values).
namespace CustomItemSteps {

using ItemList = DULOWorkbook::CustomItemList;

// Whether `line` is the line that `remembered` describes.
bool isSameLine(const DULOCustomItem &line, const DULOCustomItem &remembered);

// Where the line that `remembered` describes stands in the list: at `position` when that line
// is there, else the nearest one that is; -1 when there is none.
std::ptrdiff_t findLine(const ItemList &items, const DULOCustomItem &remembered,
                        std::size_t position);

// What a step needs from the page it was made on.
struct Where
{
    EditHistory *history = nullptr; // none: a page on its own, the step is carried out once
    EditPlace place;
    std::shared_ptr<DULOWorkbook> workbook;
};

// A step that tells the history, on every undo and redo but not when it is first carried out
// (the page that made it reloads then), that the lines changed under the pages.
class Step : public QUndoCommand
{
public:
    Step(Where where, const QString &name) : QUndoCommand(name), m_where(std::move(where)) {}

    void redo() final
    {
        apply(true);
        if (m_applied && m_where.history)
            m_where.history->stepApplied(m_where.place);
        m_applied = true;
    }
    void undo() final
    {
        apply(false);
        if (m_where.history)
            m_where.history->stepApplied(m_where.place);
    }

protected:
    virtual void apply(bool forward) = 0;
    DULOWorkbook &workbook() { return *m_where.workbook; }

private:
    Where m_where;
    bool m_applied = false;
};

// A contractor's line added to the job summary (Insert) or deleted from it (Remove). The list
// is replaced by a new one each time, never changed in place.
class LineListStep : public Step
{
public:
    enum class Kind { Insert, Remove };

    // `position` is where the line goes (Insert) or where it is now (Remove).
    LineListStep(Where where, DULOCustomItem line, std::size_t position, Kind kind,
                 const QString &name)
        : Step(std::move(where), name), m_line(std::move(line)), m_position(position), m_kind(kind)
    {
    }

private:
    void apply(bool forward) override;
    void insert();
    void remove();

    DULOCustomItem m_line;
    std::size_t m_position;
    Kind m_kind;
};

// A line's values changed through the custom item form. Of a generated line only the unit
// cost and whether it is shown are the contractor's (its quantity follows the estimates); of
// a contractor's own line, everything.
class LineEditStep : public Step
{
public:
    LineEditStep(Where where, DULOCustomItem before, DULOCustomItem after, std::size_t position,
                 const QString &name)
        : Step(std::move(where), name), m_before(std::move(before)), m_after(std::move(after)),
          m_position(position)
    {
    }

private:
    void apply(bool forward) override;

    DULOCustomItem m_before;
    DULOCustomItem m_after;
    std::size_t m_position;
};

// Every line replaced at once, by those of a template file.
class LinesReplaceStep : public Step
{
public:
    LinesReplaceStep(Where where, std::vector<DULOCustomItem> before,
                     std::vector<DULOCustomItem> after, const QString &name)
        : Step(std::move(where), name), m_before(std::move(before)), m_after(std::move(after))
    {
    }

    static std::vector<DULOCustomItem> valuesOf(const ItemList &items);

private:
    void apply(bool forward) override;

    std::vector<DULOCustomItem> m_before;
    std::vector<DULOCustomItem> m_after;
};

// Several switches of the workbook set at once: the estimate kinds that feed the job summary.
class WorkbookFlagsStep : public Step
{
public:
    struct Flag
    {
        bool DULOWorkbook::*member;
        bool before;
        bool after;
    };

    WorkbookFlagsStep(Where where, std::vector<Flag> flags, const QString &name)
        : Step(std::move(where), name), m_flags(std::move(flags))
    {
    }

private:
    void apply(bool forward) override;

    std::vector<Flag> m_flags;
};

} // namespace CustomItemSteps
