#pragma once

#include "ui/pages/FieldBindings.h"
#include "ui/pages/WorksheetPage.h"

#include <memory>

class WallSummaryTableModel;

namespace Ui {
class DULOWorkbookSummaryViewController;
}

// The priced wall parts of every worksheet of the project: one row per block size and part
// type in use, the accessories and the job site sign, with the totals of quantity, cost, cost
// per square foot of wall and weight. Here the contractor also chooses to order in full
// bundles, which the job summary's block package follows.
class DULOWorkbookSummaryViewController : public WorksheetPage
{
    Q_OBJECT

public:
    explicit DULOWorkbookSummaryViewController(ProjectDocument &document, int tab = -1,
                                               QWidget *parent = nullptr);
    ~DULOWorkbookSummaryViewController() override;

    // Works the rows and totals out again from the workbook.
    void loadValues() override;

private:
    std::unique_ptr<Ui::DULOWorkbookSummaryViewController> m_ui;
    WallSummaryTableModel *m_rows;
    WorkbookFields m_workbookFields;
};
