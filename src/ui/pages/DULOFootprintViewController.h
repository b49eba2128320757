#pragma once

#include "takeoff/DULOFootprintCalculator.h"
#include "ui/pages/WorksheetPage.h"

#include <memory>

namespace dulo {
class FilePanels;
}

class FootprintCanvas;
class FootprintPlanControls;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The page of the project's footprint: the walls as drawn on the plan, one drawing for the
// project, each wall given to a worksheet. Beside the drawing, per worksheet, what the
// footprint gives the wall page next to what the worksheet holds, the ones that differ marked,
// and what the figures could not use; "Fill Worksheets from Footprint" takes the figures in,
// as one step. Nothing is filled otherwise. New walls are drawn for the worksheet shown.
class DULOFootprintViewController : public WorksheetPage
{
    Q_OBJECT

public:
    explicit DULOFootprintViewController(ProjectDocument &document, int tab = -1,
                                         QWidget *parent = nullptr);
    ~DULOFootprintViewController() override;

    void loadValues() override;
    void showWorksheet(std::shared_ptr<DULOWorksheet> worksheet) override;

    FootprintCanvas *canvas() const { return m_canvas; }
    // The plan under the walls: opening it, its pages and their scales.
    FootprintPlanControls *planControls() const { return m_plan; }
    // The panels Open Plan... asks through.
    void setFilePanels(dulo::FilePanels *panels);
    // Fill Worksheets from Footprint.
    void fillWorksheets();
    // Shows the whole footprint.
    void fitDrawing();

private:
    void buildControls();
    void footprintEdited(const DULOFootprint &after, const QString &stepName);
    void showFigures(const DULOFootprintFigures &figures);
    void showLegend();
    void showNotes(const DULOFootprintFigures &figures);
    void fillAssignChoices();
    void enableSelectionCommands();
    void fitSideView();
    std::int32_t shownPosition() const;

    FootprintCanvas *m_canvas = nullptr;
    FootprintPlanControls *m_plan = nullptr;
    QLabel *m_prompt = nullptr;
    QPushButton *m_select = nullptr;
    QPushButton *m_draw = nullptr;
    QPushButton *m_split = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_flip = nullptr;
    QPushButton *m_assign = nullptr;
    QPushButton *m_fill = nullptr;
    QComboBox *m_assignTo = nullptr;
    QWidget *m_legend = nullptr;
    QWidget *m_figures = nullptr;
    QWidget *m_notes = nullptr;
    QLabel *m_noFigures = nullptr;
    QScrollArea *m_sideView = nullptr;
    // The workbook last shown: another one (a file read, a recovered project) is shown whole.
    std::weak_ptr<DULOWorkbook> m_shownWorkbook;
};
