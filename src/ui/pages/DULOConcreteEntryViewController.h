#pragma once

#include "model/DULOConcrete.h"
#include "ui/pages/RecordPage.h"

#include <memory>

namespace Ui {
class DULOConcreteEntryViewController;
}

// The page on which the contractor sizes the footing, wall, slab and piles of a worksheet and
// reads the volume and weight of each pour. Every edit goes into the worksheet's concrete
// record at once; the wall's height, length, thickness and openings can be taken over from the
// worksheet's wall record in one step.
class DULOConcreteEntryViewController : public RecordPage<DULOConcrete>
{
    Q_OBJECT

public:
    explicit DULOConcreteEntryViewController(ProjectDocument &document, int tab = -1,
                                             QWidget *parent = nullptr);
    ~DULOConcreteEntryViewController() override;

    void loadValues() override;
    // The volumes and weights of the four pours and their totals.
    void loadCalculatedValues();

    // Takes the wall's total height, length, block size and square feet of openings into the
    // concrete, as one step, and says so.
    void pullWallData();

private:
    void bindFields();

    std::unique_ptr<Ui::DULOConcreteEntryViewController> m_ui;
};
