#pragma once

#include "ui/pages/WorksheetPage.h"

#include <memory>

class DULOWall;
class PartTableModel;

namespace Ui {
class DULOBlockInfoViewController;
}

// The parts list of a worksheet's wall: every part type with its count, bundle size, count
// rounded up to full bundles, bundles and weight, the total weight and the truck loads.
// Here the contractor also sets the waste allowance ordered on top of the straight blocks.
class DULOBlockInfoViewController : public WorksheetPage
{
    Q_OBJECT

public:
    explicit DULOBlockInfoViewController(QWidget *parent = nullptr);
    ~DULOBlockInfoViewController() override;

    // Shows the wall record of the worksheet; without one every number reads 0.
    void setWorksheet(DULOWorkbook *workbook, DULOWorksheet *worksheet) override;
    void setWallData(DULOWall *wall);
    DULOWall *wallData() const { return m_wallData; }

    void loadValues() override;

private:
    void wasteChosen(int index);
    void fitTableToRows();

    std::unique_ptr<Ui::DULOBlockInfoViewController> m_ui;
    PartTableModel *m_parts;
    DULOWall *m_wallData = nullptr;
};
