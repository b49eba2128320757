#pragma once

#include "model/DULOWall.h"
#include "ui/pages/RecordPage.h"

namespace Ui {
class DULOWallInfoViewController;
}

// A read-only summary of the wall of a worksheet: what the contractor entered next to the
// linear feet, square feet, truck loads, concrete and bracing worked out from it, under the
// worksheet's name. It shows the record as it is when the page loads and edits nothing.
class DULOWallInfoViewController : public RecordPage<DULOWall>
{
    Q_OBJECT

public:
    explicit DULOWallInfoViewController(ProjectDocument &document, int tab = -1,
                                        QWidget *parent = nullptr);
    ~DULOWallInfoViewController() override;

    void loadValues() override;

private:
    void alignValues();

    std::unique_ptr<Ui::DULOWallInfoViewController> m_ui;
};
