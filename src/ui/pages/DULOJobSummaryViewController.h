#pragma once

#include "model/DULOAlerts.h"
#include "ui/edits/CustomLineEdits.h"
#include "ui/pages/FieldBindings.h"
#include "ui/pages/WorksheetPage.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <memory>

class JobSummaryTableModel;

namespace dulo {
class FilePanels;
}

namespace Ui {
class DULOJobSummaryViewController;
}

// The cost sheet of the whole project: the lines worked out from the estimates of every
// worksheet (the block package, rebar by bar size, concrete by pour, tilt parts, man hours)
// and the contractor's own lines, with the total cost and the square feet of wall. Here lines
// are added, edited and deleted, the estimates that feed the sheet are chosen, and the lines
// are saved to or loaded from a template file to carry them to another project.
//
// Each time the page loads it brings the generated lines up to date with the estimates. That
// is no change of the contractor's: it makes no step and leaves the project unchanged. Every
// change made here is one step of the document's undo history.
//
// A generated line keeps its unit price when the estimates change (the contractor may have typed
// it). A line whose price is not the one its page gives now is marked, and Update Prices from
// Pages gives every marked line its page's price.
class DULOJobSummaryViewController : public WorksheetPage
{
    Q_OBJECT

public:
    static constexpr const char *kPackagePricingMessage = QT_TR_NOOP(
        "To adjust pricing of Wall Parts, please use the Edit Pricing tool from the Workbook menu");

    // The template files are chosen through the application's file panels.
    DULOJobSummaryViewController(ProjectDocument &document, dulo::FilePanels &filePanels,
                                 int tab = -1, QWidget *parent = nullptr);
    ~DULOJobSummaryViewController() override;

    // Brings the generated lines up to date, then shows the visible lines and the totals.
    void loadValues() override;
    // The total cost in the user's currency format and the square feet in the user's number
    // format: the only figures of the project shown the local way.
    void updateTotals();

    // The page's actions, also reached from its buttons.
    void createCustomItem();
    void editCustomItem();
    void deleteCustomItem();
    // Every line marked as differing from its page takes the page's unit price, as one step.
    void updatePricesFromPages();
    void adjustTabs();
    void saveTemplate();
    void loadTemplate();

private:
    // The markup and sales tax fields and the materials-only box: the quote's terms.
    void bindQuoteTerms();
    // The line selected in the table and where it stands in the workbook's list; no line when
    // none is selected.
    struct SelectedLine
    {
        std::shared_ptr<const DULOCustomItem> line;
        std::size_t position = 0;
    };
    SelectedLine selectedLine() const;
    void updateButtons();
    // One change of the lines, one step of the history.
    void changeLines(std::unique_ptr<const CustomLineEdits::Edit> edit, const QString &name);
    // Shows an alert over the page; gives the index of the button chosen.
    int alert(const QString &message, dulo::AlertStyle style, const QStringList &buttons,
              const QString &informativeText = {});
    void showFileAlert(const char *message, const QString &informativeText);
    void readTemplate(const QString &path);

    std::unique_ptr<Ui::DULOJobSummaryViewController> m_ui;
    JobSummaryTableModel *m_lines;
    dulo::FilePanels &m_filePanels;
    WorkbookFields m_workbookFields;
};
