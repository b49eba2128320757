#pragma once

#include "model/DULOOpenings.h"
#include "ui/pages/RecordPage.h"

#include <memory>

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
    explicit DULOOpeningsEntryViewController(ProjectDocument &document, int tab = -1,
                                             QWidget *parent = nullptr);
    ~DULOOpeningsEntryViewController() override;

    // The table shows the list of the worksheet handed over from then on.
    void showWorksheet(std::shared_ptr<DULOWorksheet> worksheet) override;

    void loadValues() override;

    // Appends an opening row: no openings, no size, with a sill.
    void addOpening();
    // Takes the selected row out of the list; with no row selected nothing happens.
    void removeOpening();
    // Puts the list's linear feet of buck and square feet on the worksheet's wall, and says so.
    void sendOpeningDataToWall();

private:
    using OpeningList = std::vector<std::shared_ptr<DULOOpening>>;

    void editOpening(int row, const DULOOpening &changed, const QString &name);
    void replaceList(OpeningList list, const QString &name);
    int selectedRow() const;
    void showRemoveAvailable();
    void alert(const QString &message, bool problem);

    std::unique_ptr<Ui::DULOOpeningsEntryViewController> m_ui;
    OpeningsTableModel *m_table;
};
