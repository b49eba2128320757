#pragma once

#include "ui/edits/EditHistory.h"

#include <QString>
#include <QUndoCommand>

#include <cstddef>
#include <memory>

class DULOWorkbook;
class DULOWorksheet;

// Adding a worksheet to the workbook, or taking one out: one step that puts the worksheet back
// where it was, with everything it holds. The workbook's list is replaced by a new list each
// time, never changed in place, so pages and callers holding the old list keep a list that
// does not shift under them.
class WorksheetListStep : public QUndoCommand
{
public:
    enum class Kind { Insert, Remove };

    // `index` is where the worksheet goes (Insert) or where it is now (Remove).
    WorksheetListStep(EditHistory &history, std::shared_ptr<DULOWorkbook> workbook,
                      std::shared_ptr<DULOWorksheet> worksheet, std::size_t index, Kind kind,
                      const QString &name);

    void redo() override;
    void undo() override;

private:
    void insert();
    void remove();

    EditHistory &m_history;
    std::shared_ptr<DULOWorkbook> m_workbook;
    std::shared_ptr<DULOWorksheet> m_worksheet;
    std::size_t m_index;
    Kind m_kind;
};
