/*
 * Shows the workbook's price list in a table and lets the user change single prices, save the list
 * to a file or replace it from one. The table model works on the workbook's own pricing data,
 * which stays the one source for display and saving. Changes go through the undo history when
 * there is one and straight into the workbook otherwise. Opening a file reads into a separate list
 * first and swaps it in only after the whole read has succeeded; loadData then points the table at
 * the result.
 */
#include "ui/dialogs/DULOPricingWindowController.h"

#include "ui_DULOPricing.h"

#include "files/DULOPriceListReader.h"
#include "files/DULORecordXML.h"
#include "files/DULOXMLParser.h"
#include "model/DULOAlerts.h"
#include "model/DULOWorkbook.h"
#include "platform/FilePanels.h"
#include "platform/FileStorage.h"
#include "ui/dialogs/PriceTableModel.h"
#include "ui/edits/ChangeValue.h"
#include "ui/edits/PriceListStep.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>

namespace {

// The workbook summary prices the parts: that is where a change of price shows.
constexpr int kWorkbookSummaryTab = 4;

// Failed saves and failed opens share this form: a fixed message, with the file and the reason in
// the informative text.
dulo::AlertRequest fileAlert(const char *message, const std::string &informativeText)
{
    dulo::AlertRequest request;
    request.message = message;
    request.informativeText = informativeText;
    request.style = dulo::AlertStyle::Warning;
    request.buttons = {"OK"};
    return request;
}

} // namespace

// The workbook is shared, but the history, alerts and panels are only referred to and must outlive
// the dialog. The history may be null. The model is a child of the dialog and is deleted with it.
DULOPricingWindowController::DULOPricingWindowController(std::shared_ptr<DULOWorkbook> workbook,
                                                         EditHistory *history, dulo::Alerts &alerts,
                                                         dulo::FilePanels &panels, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DULOPricing>()), m_workbook(std::move(workbook)),
      m_history(history), m_alerts(alerts), m_panels(panels), m_model(new PriceTableModel(this))
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("DULOPricingWindowController"));
    m_ui->pricingTable->setModel(m_model);
    m_ui->pricingTable->verticalHeader()->hide();
    m_ui->pricingTable->horizontalHeader()->setSectionResizeMode(PriceTableModel::PartName,
                                                                 QHeaderView::Stretch);
    m_ui->pricingTable->horizontalHeader()->setSectionResizeMode(PriceTableModel::Price,
                                                                 QHeaderView::ResizeToContents);
    // A price edited in the table arrives here, so it takes the same route through setPrice and
    // the undo history. Capturing this is sound because the model belongs to the dialog.
    m_model->priceEdited = [this](const std::shared_ptr<DULOPriceItem> &item, double price) {
        setPrice(item, price);
    };
    connect(m_ui->saveButton, &QPushButton::clicked, this, &DULOPricingWindowController::save);
    connect(m_ui->openButton, &QPushButton::clicked, this, &DULOPricingWindowController::open);
    connect(m_ui->closeButton, &QPushButton::clicked, this, &QDialog::accept);
    loadData();
}

DULOPricingWindowController::~DULOPricingWindowController() = default;

void DULOPricingWindowController::editPricing(QWidget *parent,
                                              std::shared_ptr<DULOWorkbook> workbook,
                                              EditHistory *history, dulo::Alerts &alerts,
                                              dulo::FilePanels &panels)
{
    DULOPricingWindowController window(std::move(workbook), history, alerts, panels, parent);
    window.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    window.exec();
}

void DULOPricingWindowController::loadData()
{
    // The model gets a pointer into the workbook, not a copy; m_workbook keeps that data alive
    // while the dialog exists. Without a workbook the model gets null.
    m_model->setPricing(m_workbook ? &m_workbook->pricingData : nullptr);
}

void DULOPricingWindowController::setPrice(const std::shared_ptr<DULOPriceItem> &item, double price)
{
    // Confirming a cell without changing its number would otherwise leave an undo step that does
    // nothing.
    if (item->price == price)
        return;
    if (!m_history) {
        item->price = price;
        return;
    }
    // Merging is ended first and the step is marked as never merging, so two price edits in a row
    // stay two undo steps.
    m_history->endMerging();
    // The step is given the item along with the address of its price, since that address is valid
    // only as long as the item lives.
    m_history->push(new ChangeValue<double>(*m_history, {nullptr, kWorkbookSummaryTab}, item,
                                            &item->price, price, tr("Price"), EditMerge::Never));
}

void DULOPricingWindowController::save()
{
    if (!m_workbook)
        return;
    // An empty path means that no file was chosen, which is not an error and raises no alert.
    const QString path = m_panels.saveFile(this, dulo::FileType::priceList(), tr("Price List"));
    if (path.isEmpty())
        return;
    QString error;
    if (!dulo::writeFileAtomically(path, getFullXMLString(m_workbook->pricingData), &error)) {
        // The file on disk is as it was; say so rather than let the contractor think the
        // prices are kept.
        m_alerts.runAlert(fileAlert(
            DULOFileMessage::SaveError,
            QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), error).toStdString()));
    }
}

void DULOPricingWindowController::open()
{
    if (!m_workbook)
        return;
    const QString path = m_panels.openFile(this, dulo::FileType::priceList());
    if (!path.isEmpty()) {
        const QString name = QFileInfo(path).fileName();
        QString error;
        // The size limit is the XML parser's own, so a file too large for it is turned down before
        // any parsing.
        const auto bytes = dulo::readFileBytes(path, DULOXMLParser::kMaximumFileSize, &error);
        if (!bytes) {
            m_alerts.runAlert(fileAlert(DULOFileMessage::OpenError,
                                        QStringLiteral("%1: %2").arg(name, error).toStdString()));
        } else {
            // Read into a list of its own, so that a file that breaks off leaves the project's
            // prices as they were. A file without a list of prices changes nothing.
            DULOPricing read;
            // Starting from the current list is what makes a file without prices harmless: the
            // list stays equal to the workbook's, and the comparison further down finds nothing to
            // change.
            read.priceItems = m_workbook->pricingData.priceItems;
            DULOReadResult result = readPriceListFile(*bytes, read);
            if (!result.succeeded()) {
                // The message has to be set before the alert is put together, because the alert
                // reads it from the result.
                result.setFailureMessage();
                m_alerts.runAlert(fileAlert(result.message.c_str(),
                                            result.getInformativeText(name.toStdString())));
            } else if (read.priceItems != m_workbook->pricingData.priceItems) {
                // The whole list is replaced as one step, so a single undo brings back all the
                // earlier prices.
                if (m_history) {
                    m_history->endMerging();
                    m_history->push(new PriceListStep(*m_history, {nullptr, kWorkbookSummaryTab},
                                                      m_workbook, std::move(read.priceItems),
                                                      tr("Open Price List")));
                } else {
                    m_workbook->pricingData.priceItems = std::move(read.priceItems);
                }
            }
        }
    }
    // The table is loaded again on every way through, including a cancelled panel or a failed
    // read, where it simply shows the unchanged prices.
    loadData();
}
