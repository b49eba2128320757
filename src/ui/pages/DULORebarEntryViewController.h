#pragma once

#include "model/DULORebar.h"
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
    explicit DULORebarEntryViewController(ProjectDocument &document, int tab = -1,
                                          QWidget *parent = nullptr);
    ~DULORebarEntryViewController() override;

    void loadValues() override;
    // The feet of bar of each line and the totals by bar size.
    void loadCalculatedValues();

    // Takes the wall's length and its total height, snapped to a 4" course, into the rebar,
    // as one step, and says so.
    void pullWallData();

private:
    void bindFields();
    // Gives the size combos the size list of the record's measurement.
    void fillSizeLists();
    QString sizeText(std::int32_t sizeNumber);

    std::unique_ptr<Ui::DULORebarEntryViewController> m_ui;
    std::array<QComboBox *, 4> m_sizeCombos{};
    std::array<QLabel *, 4> m_slotTotals{};
    std::array<QLabel *, 4> m_slotSizes{};
    // The measurement whose sizes the combos list (-1: none yet).
    std::int32_t m_listedMeasurement = -1;
};
