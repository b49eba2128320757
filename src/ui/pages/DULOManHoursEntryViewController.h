#pragma once

#include "model/DULOManHours.h"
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
    explicit DULOManHoursEntryViewController(ProjectDocument &document, int tab = -1,
                                             QWidget *parent = nullptr);
    ~DULOManHoursEntryViewController() override;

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

    std::unique_ptr<Ui::DULOManHoursEntryViewController> m_ui;
};
