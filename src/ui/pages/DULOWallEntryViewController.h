#pragma once

#include "ui/pages/WorksheetPage.h"

#include <QList>

#include <cstdint>
#include <memory>
#include <optional>

class DULOWall;
class QAbstractButton;
class QComboBox;
class QLineEdit;
class Stepper;

namespace Ui {
class DULOWallEntryViewController;
}

// The page on which the contractor describes the wall of a worksheet: height, block size,
// length, corners, special blocks, openings, buck, accessories and blocks added by hand.
// Every edit goes into the worksheet's wall record at once; the only figure the page works
// out itself is the total height.
class DULOWallEntryViewController : public WorksheetPage
{
    Q_OBJECT

public:
    explicit DULOWallEntryViewController(QWidget *parent = nullptr);
    ~DULOWallEntryViewController() override;

    // Shows the wall record of the worksheet (none: the page's own record).
    void setWorksheet(DULOWorkbook *workbook, DULOWorksheet *worksheet) override;
    // The record the page edits. Without a worksheet, loadValues makes a record of the
    // page's own, which no worksheet shares.
    void setWallData(DULOWall *wall);
    DULOWall *wallData() const { return m_wallData; }

    void loadValues() override;
    // Enables the controls of the part types made in the wall's block size and disables the
    // others; a disabled control keeps its value, and so does the record.
    void toggleControlsAvailable();

    // The help picture each info button of the page opens.
    static std::optional<std::int32_t> infoTypeForButtonName(const QString &objectName);

private:
    // A text field and the record field it edits: a length (double) or a count (integer,
    // with the stepper beside it if it has one).
    struct LengthBinding
    {
        QLineEdit *field;
        double DULOWall::*member;
    };
    struct CountBinding
    {
        QLineEdit *field;
        std::int32_t DULOWall::*member;
        Stepper *stepper;
    };

    DULOWall &wall();
    void bindFields();
    void alignColumns();

    void lengthEdited(const LengthBinding &binding);
    void countEdited(const CountBinding &binding);
    void wallHeightChosen(int index);
    void blockSizeChosen(int index);
    void radiusChosen(int index);
    void stickLayersChosen(int index);
    void sarnelsChosen(int index);
    void checkboxChanged(QAbstractButton *box);
    void stepped(const CountBinding &binding, std::int32_t value);
    void displayInfo(QAbstractButton *sender);

    void showTotalHeight();
    void showCombo(QComboBox *combo, int index, const QString &recordText);

    template <typename T> void store(T DULOWall::*member, T value);

    std::unique_ptr<Ui::DULOWallEntryViewController> m_ui;
    DULOWall *m_wallData = nullptr;
    std::unique_ptr<DULOWall> m_ownWall;
    QList<LengthBinding> m_lengths;
    QList<CountBinding> m_counts;
};
