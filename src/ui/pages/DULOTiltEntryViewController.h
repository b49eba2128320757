#pragma once

#include "model/DULOTilt.h"
#include "ui/pages/RecordPage.h"

#include <memory>

namespace Ui {
class DULOTiltEntryViewController;
}

// The page on which the contractor gives the height and length of the wall the tilt panels
// line, and sees the panels and inserts to order: parts needed, bundles, parts in full
// bundles and weights. Each keystroke goes into the worksheet's tilt record and every figure
// follows at once.
class DULOTiltEntryViewController : public RecordPage<DULOTilt>
{
    Q_OBJECT

public:
    explicit DULOTiltEntryViewController(ProjectDocument &document, int tab = -1,
                                         QWidget *parent = nullptr);
    ~DULOTiltEntryViewController() override;

    void loadValues() override;
    // Shows every figure worked out from the record.
    void loadCalculatedValues();

private:
    std::unique_ptr<Ui::DULOTiltEntryViewController> m_ui;
};
