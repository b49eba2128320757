#pragma once

#include "model/DULOWall.h"
#include "ui/pages/RecordPage.h"

class QLabel;

namespace Ui {
class DULOWallEntryViewController;
}

// The page on which the contractor describes the wall of a worksheet: height, block size,
// length, corners, special blocks, openings, buck, accessories and blocks added by hand.
// Every edit goes into the worksheet's wall record at once; the only figure the page works
// out itself is the total height.
class DULOWallEntryViewController : public RecordPage<DULOWall>
{
    Q_OBJECT

public:
    explicit DULOWallEntryViewController(ProjectDocument &document, int tab = -1,
                                         QWidget *parent = nullptr);
    ~DULOWallEntryViewController() override;

    void loadValues() override;
    // Enables the controls of the part types made in the wall's block size and disables the
    // others; a disabled control keeps its value, and so does the record.
    void toggleControlsAvailable();

private:
    void bindFields();
    void alignColumns();
    void showTotalHeight();
    // Says which fields hold other figures than the project's footprint gives this worksheet.
    void showFootprintDifferences();

    std::unique_ptr<Ui::DULOWallEntryViewController> m_ui;
    QLabel *m_footprintDifferences = nullptr;
};
