#pragma once

#include "ui/edits/EditHistory.h"

#include <QString>
#include <QUndoCommand>

#include <memory>
#include <vector>

class DULOPriceItem;
class DULOWorkbook;

// Opening a price list file: the workbook's whole list of prices replaced by the file's, as
// one step. The step keeps both lists (their entries are small), never the project.
class PriceListStep : public QUndoCommand
{
public:
    using PriceList = std::vector<std::shared_ptr<DULOPriceItem>>;

    PriceListStep(EditHistory &history, EditPlace place, std::shared_ptr<DULOWorkbook> workbook,
                  PriceList prices, const QString &name);

    void redo() override;
    void undo() override;

private:
    EditHistory &m_history;
    EditPlace m_place;
    std::shared_ptr<DULOWorkbook> m_workbook;
    PriceList m_old;
    PriceList m_new;
    bool m_applied = false;
};
