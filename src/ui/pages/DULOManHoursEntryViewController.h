#pragma once

#include "model/DULOManHours.h"
#include "model/DULOWall.h"
#include "ui/pages/RecordPage.h"

#include <memory>

namespace Ui {
class DULOManHoursEntryViewController;
}

// The labour conditions of the current worksheet and the hours they take: the contractor
// rates the wall (area, corners, openings, corbel, height) and the crew and site, and reads
// the points of each, the total rating, the man-hour rate, the hours, the days and the cost.
// The wall's own figures come over only when the contractor pulls them in.
class DULOManHoursEntryViewController : public RecordPage<DULOManHours>
{
    Q_OBJECT

public:
    explicit DULOManHoursEntryViewController(QWidget *parent = nullptr);
    ~DULOManHoursEntryViewController() override;

    void setWorksheet(DULOWorkbook *workbook, DULOWorksheet *worksheet) override;

    // The record the page edits (none: the page's own).
    void setManHourData(DULOManHours *manHours) { setRecord(manHours); }
    DULOManHours *manHourData() const { return recordPointer(); }
    // The wall the figures are pulled from (none: an empty wall of the page's own).
    void setWallData(DULOWall *wall);
    DULOWall *wallData() const { return m_wall; }

    void loadValues() override;
    // Shows the points, the total, the rate, the hours, the days and the costs.
    void loadCalculatedValues();

    // Takes the wall's area, corners, openings, corbel, curb and taper and its height into the
    // man hours, as one step, and says so.
    void pullDataFromWall();

private:
    void fillLists();
    void bindFields();
    void alignColumns();
    DULOWall &wall();

    std::unique_ptr<Ui::DULOManHoursEntryViewController> m_ui;
    DULOWall *m_wall = nullptr;
    std::unique_ptr<DULOWall> m_ownWall;
};
