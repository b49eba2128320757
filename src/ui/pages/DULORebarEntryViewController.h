#pragma once

#include "model/DULORebar.h"
#include "model/DULOWall.h"
#include "ui/pages/RecordPage.h"

#include <array>
#include <cstdint>
#include <memory>

class QComboBox;
class QLabel;

namespace Ui {
class DULORebarEntryViewController;
}

// The page on which the contractor lays out the rebar of a worksheet's wall: two sets of
// horizontal rows, the vertical bars and the dowels, each with its bar size, and reads the
// feet of bar of each kind and of each size to order. Every edit goes into the worksheet's
// rebar record at once; the wall's length and height can be taken over from the worksheet's
// wall record in one step.
class DULORebarEntryViewController : public RecordPage<DULORebar>
{
    Q_OBJECT

public:
    explicit DULORebarEntryViewController(QWidget *parent = nullptr);
    ~DULORebarEntryViewController() override;

    void setWorksheet(DULOWorkbook *workbook, DULOWorksheet *worksheet) override;

    // The records the page shows (none: a default record of the page's own).
    void setRebarData(DULORebar *rebar) { setRecord(rebar); }
    DULORebar *rebarData() const { return recordPointer(); }
    void setWallData(DULOWall *wall);
    DULOWall *wallData() const { return m_wall; }

    void loadValues() override;
    // The feet of bar of each line and the totals by bar size.
    void loadCalculatedValues();

    // Takes the wall's length and its total height, snapped to a 4" course, into the rebar,
    // as one step, and says so.
    void pullWallData();

private:
    void bindFields();
    void changeMeasurement(int tag);
    void showMeasurement();
    // Gives the size combos the size list of the record's measurement.
    void fillSizeLists();
    QString sizeText(std::int32_t sizeNumber);
    DULOWall &wall();

    std::unique_ptr<Ui::DULORebarEntryViewController> m_ui;
    std::array<QComboBox *, 4> m_sizeCombos{};
    std::array<QLabel *, 4> m_slotTotals{};
    std::array<QLabel *, 4> m_slotSizes{};
    // The measurement whose sizes the combos list (-1: none yet).
    std::int32_t m_listedMeasurement = -1;
    DULOWall *m_wall = nullptr;
    std::unique_ptr<DULOWall> m_ownWall;
};
