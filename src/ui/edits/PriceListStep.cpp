/*
 * Swaps the workbook's price list between the one it held when the step was made and the one
 * handed in. Both lists share their entries by pointer, so undo brings back the same entry
 * objects.
 */
#include "ui/edits/PriceListStep.h"

#include "model/DULOWorkbook.h"

#include <utility>

// The old list is read through m_workbook, so that member must stay declared before m_old.
PriceListStep::PriceListStep(EditHistory &history, EditPlace place,
                             std::shared_ptr<DULOWorkbook> workbook, PriceList prices,
                             const QString &name)
    : QUndoCommand(name), m_history(history), m_place(std::move(place)),
      m_workbook(std::move(workbook)), m_old(m_workbook->pricingData.priceItems),
      m_new(std::move(prices))
{
}

void PriceListStep::redo()
{
    m_workbook->pricingData.priceItems = m_new;
    if (m_applied)
        m_history.stepApplied(m_place);
    m_applied = true;
}

void PriceListStep::undo()
{
    m_workbook->pricingData.priceItems = m_old;
    m_history.stepApplied(m_place);
}
