#pragma once

#include <QDialog>

#include <memory>

class DULOWorkbook;
class EditHistory;
class PriceTableModel;

namespace dulo {
class Alerts;
class FilePanels;
} // namespace dulo

namespace Ui {
class DULOPricing;
}

// The price list window: the workbook's unit prices in a table the contractor types into,
// with a price list file to save them to or to open them from, so that one distributor's
// prices travel from project to project.
//
// Every price typed and every price list opened is one step of the document's history. A
// file that breaks off part way changes nothing: a half-read list would quote wrong prices
// without a word.
class DULOPricingWindowController : public QDialog
{
    Q_OBJECT

public:
    // `history` may be null (the window then changes the prices directly).
    DULOPricingWindowController(std::shared_ptr<DULOWorkbook> workbook, EditHistory *history,
                                dulo::Alerts &alerts, dulo::FilePanels &panels,
                                QWidget *parent = nullptr);
    ~DULOPricingWindowController() override;

    // Shows the window over `parent`, window-modal, until it is closed.
    static void editPricing(QWidget *parent, std::shared_ptr<DULOWorkbook> workbook,
                            EditHistory *history, dulo::Alerts &alerts, dulo::FilePanels &panels);

    // The table shows the list as it is now.
    void loadData();

    void save();
    void open();

private:
    void setPrice(const std::shared_ptr<class DULOPriceItem> &item, double price);

    std::unique_ptr<Ui::DULOPricing> m_ui;
    std::shared_ptr<DULOWorkbook> m_workbook;
    EditHistory *m_history;
    dulo::Alerts &m_alerts;
    dulo::FilePanels &m_panels;
    PriceTableModel *m_model;
};
