#pragma once

#include "model/DULOOpenings.h"
#include "ui/pages/RecordPage.h"

#include <memory>

class DULOWall;
class OpeningsTableModel;

namespace Ui {
class DULOOpeningsEntryViewController;
}

// The page on which the contractor lists the windows, doors and other openings of a
// worksheet's wall, one row for each group of openings of one size, sees their square and
// linear feet, and sends the totals to the wall when the list is right.
//
// The list of openings is never changed in place: adding, editing or removing a row puts a
// new list in the worksheet as one undoable step, so whoever holds the old list keeps it.
class DULOOpeningsEntryViewController : public RecordPage<DULOOpenings>
{
    Q_OBJECT

public:
    explicit DULOOpeningsEntryViewController(QWidget *parent = nullptr);
    ~DULOOpeningsEntryViewController() override;

    void setWorksheet(DULOWorkbook *workbook, DULOWorksheet *worksheet) override;

    // The list the page edits (none: the page's own).
    void setOpeningData(DULOOpenings *openings) { setRecord(openings); }
    DULOOpenings *openingData() const { return recordPointer(); }
    // The wall of the same worksheet, where the totals are sent; none without a worksheet.
    DULOWall *wallData() const;

    void loadValues() override;

    // Appends an opening row: no openings, no size, with a sill.
    void addOpening();
    // Takes the selected row out of the list; with no row selected nothing happens.
    void removeOpening();
    // Puts the list's linear feet of buck and square feet on the wall, and says so.
    void sendOpeningDataToWall();

private:
    using OpeningList = std::vector<std::shared_ptr<DULOOpening>>;

    void editOpening(int row, const DULOOpening &changed, const QString &name);
    void replaceList(OpeningList list, const QString &name);
    int selectedRow() const;
    void showRemoveAvailable();
    void alert(const char *message, bool problem);

    std::unique_ptr<Ui::DULOOpeningsEntryViewController> m_ui;
    OpeningsTableModel *m_table;
};
