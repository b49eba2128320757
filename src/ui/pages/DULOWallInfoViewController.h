#pragma once

#include "model/DULOWall.h"
#include "ui/pages/RecordPage.h"

#include <QString>

namespace Ui {
class DULOWallInfoViewController;
}

// A read-only summary of the wall of a worksheet: what the contractor entered next to the
// linear feet, square feet, truck loads, concrete and bracing worked out from it. It shows
// the record as it is when the page loads and edits nothing.
class DULOWallInfoViewController : public RecordPage<DULOWall>
{
    Q_OBJECT

public:
    explicit DULOWallInfoViewController(QWidget *parent = nullptr);
    ~DULOWallInfoViewController() override;

    // Shows the wall record and the name of the worksheet (none: a record of the page's
    // own and the title for no particular worksheet).
    void setWorksheet(DULOWorkbook *workbook, DULOWorksheet *worksheet) override;
    void setWallData(DULOWall *wall) { setRecord(wall); }
    DULOWall *wallData() const { return recordPointer(); }
    void setWorksheetName(const QString &name) { m_worksheetName = name; }
    QString worksheetName() const { return m_worksheetName; }

    void loadValues() override;

private:
    void alignValues();

    std::unique_ptr<Ui::DULOWallInfoViewController> m_ui;
    QString m_worksheetName;
};
