#include "ui/dialogs/DULOPricingWindowController.h"

#include "ui_DULOPricing.h"

#include "export/SpreadsheetExport.h"
#include "files/DULOPriceListReader.h"
#include "files/DULORecordXML.h"
#include "files/DULOXMLParser.h"
#include "model/DULOAlerts.h"
#include "model/DULOWorkbook.h"
#include "platform/FilePanels.h"
#include "platform/FileStorage.h"
#include "platform/TextAlerts.h"
#include "platform/WindowFit.h"
#include "ui/dialogs/PriceImportDialog.h"
#include "ui/dialogs/PriceTableModel.h"
#include "ui/document/ProjectDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTemporaryDir>

#include <utility>

namespace {

// The workbook summary prices the parts: that is where a change of price shows.
constexpr int kWorkbookSummaryTab = 4;

} // namespace

DULOPricingWindowController::DULOPricingWindowController(ProjectDocument &document,
                                                         dulo::FilePanels &panels, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DULOPricing>()), m_document(document),
      m_panels(panels), m_model(new PriceTableModel(this))
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("DULOPricingWindowController"));
    m_ui->pricingTable->setModel(m_model);
    m_ui->pricingTable->verticalHeader()->hide();
    m_ui->pricingTable->horizontalHeader()->setSectionResizeMode(PriceTableModel::PartName,
                                                                 QHeaderView::Stretch);
    m_ui->pricingTable->horizontalHeader()->setSectionResizeMode(PriceTableModel::Price,
                                                                 QHeaderView::ResizeToContents);
    m_model->priceEdited = [this](const std::shared_ptr<DULOPriceItem> &item, double price) {
        m_document.setPrice(item, price, kWorkbookSummaryTab);
    };
    connect(m_ui->saveButton, &QPushButton::clicked, this, &DULOPricingWindowController::save);
    connect(m_ui->openButton, &QPushButton::clicked, this, &DULOPricingWindowController::open);
    connect(m_ui->importButton, &QPushButton::clicked, this,
            &DULOPricingWindowController::importPriceList);
    connect(m_ui->closeButton, &QPushButton::clicked, this, &QDialog::accept);
    loadData();
    // The title shows whole, and the dialog fits a small screen at a large scale.
    dulo::fitDialog(this);
}

DULOPricingWindowController::~DULOPricingWindowController() = default;

void DULOPricingWindowController::editPricing(QWidget *parent, ProjectDocument &document,
                                              dulo::FilePanels &panels)
{
    DULOPricingWindowController window(document, panels, parent);
    window.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    window.exec();
}

void DULOPricingWindowController::loadData()
{
    m_model->setPricing(m_document.workbook().pricingData);
}

void DULOPricingWindowController::save()
{
    // A price list file, or a spreadsheet for a distributor or for Import Price List in
    // another project.
    const QString path = m_panels.saveFileOfTypes(
        this, {dulo::FileType::priceList(), dulo::FileType::spreadsheet()}, tr("Price List"));
    if (path.isEmpty())
        return;
    if (dulo::FileType::spreadsheet().matches(path)) {
        saveSpreadsheet(path);
        return;
    }
    QString error;
    // A price list too large to be opened again is not written.
    if (!dulo::writeOpenableFileAtomically(
            path, getFullXMLString(m_document.workbook().pricingData), "price list", &error)) {
        // The file on disk is as it was; say so rather than let the contractor think the
        // prices are kept.
        showFileAlert(DULOFileMessage::SaveError, dulo::fileProblemText(path, error));
    }
}

void DULOPricingWindowController::saveSpreadsheet(const QString &path)
{
    // Written beside nothing of the contractor's, then put in place whole, so that a failure
    // part way leaves the file that was there.
    QTemporaryDir folder;
    const QString made = QDir(folder.path()).filePath(QStringLiteral("prices.xlsx"));
    std::string failure =
        folder.isValid()
            ? dulo::exports::SpreadsheetExport::writePriceList(m_document.workbook().pricingData,
                                                               dulo::filesystemPath(made).string())
            : std::string("no folder for the spreadsheet could be made");
    QString error;
    if (failure.empty()) {
        const auto bytes = dulo::readFileBytes(made, std::size_t(1) << 31, &error);
        if (bytes && dulo::writeFileAtomically(path, *bytes, &error))
            return;
        failure = error.toStdString();
    }
    showFileAlert(DULOFileMessage::SaveError,
                  dulo::fileProblemText(path, QString::fromStdString(failure)));
}

void DULOPricingWindowController::importPriceList()
{
    PriceImportDialog::importPriceList(this, m_document, m_panels, kWorkbookSummaryTab);
    loadData();
}

void DULOPricingWindowController::open()
{
    const QString path = m_panels.openFile(this, dulo::FileType::priceList());
    if (!path.isEmpty()) {
        const QString name = QFileInfo(path).fileName();
        QString error;
        const auto bytes = dulo::readFileBytes(path, DULOXMLParser::kMaximumFileSize, &error);
        if (!bytes) {
            showFileAlert(DULOFileMessage::OpenError, QStringLiteral("%1: %2").arg(name, error));
        } else {
            // Read into a list of its own, so that a file that breaks off leaves the project's
            // prices as they were. A file without a list of prices (no PriceItems element,
            // whatever entries it holds) is refused and changes nothing.
            DULOPricing read;
            read.priceItems = m_document.workbook().pricingData.priceItems;
            DULOReadResult result = readPriceListFile(*bytes, read);
            if (!result.succeeded() || result.problem == DULOReadProblem::NoPriceItems) {
                result.setFailureMessage();
                showFileAlert(
                    result.message.c_str(),
                    QString::fromStdString(result.getInformativeText(name.toStdString())));
            } else {
                m_document.replacePrices(std::move(read.priceItems), tr("Open Price List"),
                                         kWorkbookSummaryTab);
            }
        }
    }
    loadData();
}

void DULOPricingWindowController::showFileAlert(const char *message, const QString &informativeText)
{
    dulo::AlertRequest request;
    request.message = message;
    request.informativeText = informativeText.toStdString();
    request.style = dulo::AlertStyle::Warning;
    request.buttons = {tr("OK").toStdString()};
    m_document.alerts().runAlert(request);
}
