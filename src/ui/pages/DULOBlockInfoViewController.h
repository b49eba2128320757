#pragma once

#include "model/DULOWall.h"
#include "ui/pages/RecordPage.h"

class PartTableModel;

namespace Ui {
class DULOBlockInfoViewController;
}

// The parts list of a worksheet's wall: every part type with its count, bundle size, count
// rounded up to full bundles, bundles and weight, the total weight and the truck loads.
// Here the contractor also sets the waste allowance ordered on top of the straight blocks.
class DULOBlockInfoViewController : public RecordPage<DULOWall>
{
    Q_OBJECT

public:
    explicit DULOBlockInfoViewController(ProjectDocument &document, int tab = -1,
                                         QWidget *parent = nullptr);
    ~DULOBlockInfoViewController() override;

    void loadValues() override;

private:
    std::unique_ptr<Ui::DULOBlockInfoViewController> m_ui;
    PartTableModel *m_parts;
};
