#pragma once

#include <QDialog>

#include <memory>

class PriceTableModel;
class ProjectDocument;

namespace dulo {
class FilePanels;
}

namespace Ui {
class DULOPricing;
}

// The price list window: the workbook's unit prices in a table the contractor types into,
// with a price list file (or a spreadsheet) to save them to or to open them from, so that one
// distributor's prices travel from project to project, and a distributor's own price sheet to
// import them from.
//
// Every price typed and every price list opened is one step of the document's history. A
// file that breaks off part way changes nothing: a half-read list would quote wrong prices
// without a word.
class DULOPricingWindowController : public QDialog
{
    Q_OBJECT

public:
    // The prices of the document's workbook; the price list files are chosen through `panels`
    // and what goes wrong with them is shown through the document's alerts.
    DULOPricingWindowController(ProjectDocument &document, dulo::FilePanels &panels,
                                QWidget *parent = nullptr);
    ~DULOPricingWindowController() override;

    // Shows the window over `parent`, window-modal, until it is closed.
    static void editPricing(QWidget *parent, ProjectDocument &document, dulo::FilePanels &panels);

    // The table shows the list as it is now.
    void loadData();

    // Save Price List...: a price list file, or an Excel workbook of the same entries.
    void save();
    void open();
    // Import Price List...: the prices of a distributor's sheet, checked in a preview first.
    void importPriceList();

private:
    void saveSpreadsheet(const QString &path);
    void showFileAlert(const char *message, const QString &informativeText);

    std::unique_ptr<Ui::DULOPricing> m_ui;
    ProjectDocument &m_document;
    dulo::FilePanels &m_panels;
    PriceTableModel *m_model;
};
