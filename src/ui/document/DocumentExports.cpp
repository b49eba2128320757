#include "ui/document/DocumentExports.h"

#include "export/SpreadsheetExport.h"
#include "model/DULOAlerts.h"
#include "model/DULOWorkbook.h"
#include "platform/FilePanels.h"
#include "platform/FileStorage.h"
#include "platform/Preferences.h"
#include "platform/ReportOutput.h"
#include "platform/TextAlerts.h"
#include "report/DULOCompanyDetails.h"
#include "report/DULOPrintData.h"
#include "report/DULOPrintSettings.h"
#include "report/DULOProposal.h"
#include "ui/dialogs/DULOPrintSettingsWindowController.h"
#include "ui/document/DocumentController.h"
#include "ui/document/ProjectDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QTemporaryDir>

#include <algorithm>
#include <utility>

namespace {

// A logo is a picture of a few hundred kilobytes; anything over 4 MB is not one.
constexpr std::size_t kLargestLogo = 4 * 1024 * 1024;

} // namespace

DocumentExports::DocumentExports(QWidget &window, ProjectDocument &project,
                                 DocumentServices &services,
                                 std::function<std::int32_t()> currentWorksheet,
                                 std::function<QString()> projectName)
    : m_window(window), m_project(project), m_services(services),
      m_currentWorksheet(std::move(currentWorksheet)), m_projectName(std::move(projectName))
{
}

void DocumentExports::fail(const QString &message, const QString &informativeText)
{
    dulo::AlertRequest request;
    request.message = message.toStdString();
    request.informativeText = informativeText.toStdString();
    request.style = dulo::AlertStyle::Warning;
    request.buttons = {tr("OK").toStdString()};
    m_project.alerts().runAlert(request);
}

QList<QUrl> DocumentExports::writeReport(const DULOPrintSettings &settings, const QString &folder)
{
    DULOWorkbook &workbook = m_project.workbook();
    // As the job summary page does; the figures of the lines follow the worksheets.
    workbook.generateCustomItems();
    const QDir dir(folder);
    const std::string_view background = DULOPrintData::getBackgroundImageFileName();
    if (!dulo::writeFileAtomically(
            dir.filePath(QString::fromUtf8(background.data(), qsizetype(background.size()))),
            DULOPrintData::getBackgroundImageSVG()))
        return {};
    // A few dozen pages at a time, as dulo report lays them out: the web engine lays out a
    // report of thousands of pages part by part instead of running out of memory on the whole.
    constexpr std::size_t kPagesPerPart = DULOPrintData::kPagesPerChunk;
    QList<QUrl> parts;
    QFile part;
    bool written = true;
    const std::optional<std::int64_t> worksheet =
        settings.printAllWorksheets ? std::nullopt
                                    : std::optional<std::int64_t>(m_currentWorksheet());
    DULOPrintData::writeHTMLChunksWithWorkbook(
        workbook, worksheet, settings, kPagesPerPart,
        [&](std::size_t chunk, std::string_view html) {
            if (static_cast<qsizetype>(chunk) >= parts.size()) {
                part.close();
                const QString path =
                    dir.filePath(QStringLiteral("report-%1.html")
                                     .arg(qulonglong(chunk + 1), 4, 10, QLatin1Char('0')));
                part.setFileName(path);
                written = written && part.open(QIODevice::WriteOnly | QIODevice::Truncate);
                parts.append(QUrl::fromLocalFile(path));
            }
            written =
                written && part.write(html.data(), qint64(html.size())) == qint64(html.size());
        });
    part.close();
    if (!written)
        return {};
    return parts;
}

bool DocumentExports::runReportOutput(
    const std::function<QString(dulo::ReportOutput &,
                                const std::function<bool(int, int, const QString &)> &)> &work,
    const QString &failure)
{
    QString error;
    dulo::ReportOutput *output = dulo::reportOutput(&error);
    if (output) {
        // The window takes no edits while the report is laid out, so none can slip into a
        // report half made; Cancel stops it.
        QProgressDialog progress(&m_window);
        progress.setObjectName(QStringLiteral("reportProgress"));
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(0);
        progress.setRange(0, 1);
        progress.setValue(0);
        bool stopped = false;
        error = work(*output, [&](int done, int total, const QString &what) {
            progress.setMaximum(std::max(1, total));
            progress.setValue(std::min(done, std::max(1, total) - 1));
            progress.setLabelText(what);
            QCoreApplication::processEvents();
            stopped = stopped || progress.wasCanceled();
            return !stopped;
        });
        if (stopped)
            return false;
        if (error.isEmpty())
            return true;
    }
    fail(failure, error);
    return false;
}

std::optional<DULOPrintSettings> DocumentExports::askForPrintSettings()
{
    return DULOPrintSettingsWindowController::askForSettings(
        &m_window, m_services.preferences,
        static_cast<std::int32_t>(m_project.workbook().worksheets.size()));
}

QString DocumentExports::askForExportPath(const dulo::FileType &type, const QString &suffix)
{
    return m_services.filePanels.saveFile(&m_window, type,
                                          type.withExtension(m_projectName() + suffix));
}

bool DocumentExports::printDocument()
{
    const auto settings = askForPrintSettings();
    if (!settings)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    // The report's pages are drawn to the edge of the sheet.
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPrintDialog dialog(&printer, &m_window);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QTemporaryDir folder;
    const QList<QUrl> parts = writeReport(*settings, folder.path());
    const QString failure = tr("The report could not be printed.");
    if (parts.isEmpty()) {
        fail(failure);
        return false;
    }
    return runReportOutput(
        [&](dulo::ReportOutput &output, const auto &progress) {
            return output.print(parts, &printer, progress);
        },
        failure);
}

bool DocumentExports::exportPdf()
{
    const auto settings = askForPrintSettings();
    if (!settings)
        return false;
    const QString path = askForExportPath(dulo::FileType::pdf());
    if (path.isEmpty())
        return false;
    QTemporaryDir folder;
    const QList<QUrl> parts = writeReport(*settings, folder.path());
    const QString failure = tr("The PDF could not be written.");
    if (parts.isEmpty()) {
        fail(failure);
        return false;
    }
    return runReportOutput(
        [&](dulo::ReportOutput &output, const auto &progress) {
            return output.writePdf(parts, path, progress);
        },
        failure);
}

bool DocumentExports::exportProposal()
{
    const dulo::CompanyDetails details = m_services.preferences.companyDetails();
    DULOCompanyDetails company;
    company.name = details.name.toStdString();
    company.address = details.address.toStdString();
    company.phone = details.phone.toStdString();
    company.email = details.email.toStdString();
    company.licenceNumber = details.licenceNumber.toStdString();
    company.paymentTerms = details.paymentTerms.toStdString();
    company.validityDays = details.validityDays;
    if (!details.logoPath.isEmpty()) {
        QString error;
        const auto bytes = dulo::readFileBytes(details.logoPath, kLargestLogo, &error);
        const std::int32_t type =
            bytes ? DULOCompanyDetails::getImageTypeWithBytes(*bytes) : DULOImageType::None;
        if (bytes && bytes->size() > kLargestLogo)
            error = tr("it is larger than 4 MB");
        else if (bytes && type == DULOImageType::None)
            error = tr("it is not a PNG or SVG picture");
        if (bytes && error.isEmpty()) {
            company.logo = *bytes;
            company.logoType = type;
        } else {
            // The proposal goes out without the logo, and the contractor knows why.
            fail(tr("The logo could not be used."),
                 QStringLiteral("%1: %2").arg(QFileInfo(details.logoPath).fileName(), error));
        }
    }

    const QString path = askForExportPath(dulo::FileType::pdf(), tr(" Proposal"));
    if (path.isEmpty())
        return false;

    // The price comes from the job summary lines, brought up to date as the page does.
    DULOWorkbook &workbook = m_project.workbook();
    workbook.generateCustomItems();
    QTemporaryDir folder;
    const QString page = QDir(folder.path()).filePath(QStringLiteral("proposal.html"));
    const QString failure = tr("The PDF could not be written.");
    if (!dulo::writeFileAtomically(page, DULOProposal::getHTMLWithWorkbook(workbook, company))) {
        fail(failure);
        return false;
    }
    return runReportOutput(
        [&](dulo::ReportOutput &output, const auto &progress) {
            return output.writePdf({QUrl::fromLocalFile(page)}, path, progress);
        },
        failure);
}

bool DocumentExports::exportSpreadsheet()
{
    const QString path = askForExportPath(dulo::FileType::spreadsheet());
    if (path.isEmpty())
        return false;
    // The figures of the job summary lines follow the worksheets, as on the page.
    DULOWorkbook &workbook = m_project.workbook();
    workbook.generateCustomItems();
    // Made beside nothing of the user's, then put in place whole, so that a failure part way
    // leaves the file that was there.
    QTemporaryDir folder;
    const QString made = QDir(folder.path()).filePath(QStringLiteral("export.xlsx"));
    std::string failure = folder.isValid()
                              ? dulo::exports::SpreadsheetExport::writeFile(
                                    workbook, dulo::filesystemPath(made).string())
                              : std::string("no folder for the spreadsheet could be made");
    QString error;
    if (failure.empty()) {
        const auto bytes = dulo::readFileBytes(made, std::size_t(1) << 31, &error);
        if (bytes && dulo::writeFileAtomically(path, *bytes, &error))
            return true;
        failure = error.toStdString();
    }
    fail(tr("The spreadsheet could not be saved."),
         QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), QString::fromStdString(failure)));
    return false;
}
