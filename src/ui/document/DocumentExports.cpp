#include "ui/document/DocumentExports.h"

#include "export/SpreadsheetExport.h"
#include "model/DULOAlerts.h"
#include "model/DULOPageCostCalculator.h"
#include "model/DULOWorkbook.h"
#include "platform/FilePanels.h"
#include "platform/FileStorage.h"
#include "platform/LogoFile.h"
#include "platform/Preferences.h"
#include "platform/ReportOutput.h"
#include "platform/TextAlerts.h"
#include "report/DULOCompanyDetails.h"
#include "report/DULOPrintData.h"
#include "report/DULOPrintSettings.h"
#include "report/DULOProposal.h"
#include "ui/dialogs/DULOPrintSettingsWindowController.h"
#include "ui/dialogs/DULOProposalDateWindowController.h"
#include "ui/document/DocumentController.h"
#include "ui/document/FootprintPlanPicture.h"
#include "ui/document/ProjectDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMainWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QStatusBar>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

namespace {

// Writes the documents that `produce` hands to its sink, a chunk at a time, as NAME-0001.html,
// NAME-0002.html... in the folder: their addresses in order, or none when one cannot be written.
QList<QUrl> writeChunks(const QDir &dir, const QString &name,
                        const std::function<void(const DULOPrintData::ChunkSink &)> &produce)
{
    QList<QUrl> parts;
    QFile part;
    bool written = true;
    produce([&](std::size_t chunk, std::string_view html) {
        if (static_cast<qsizetype>(chunk) >= parts.size()) {
            part.close();
            const QString path =
                dir.filePath(QStringLiteral("%1-%2.html")
                                 .arg(name)
                                 .arg(qulonglong(chunk + 1), 4, 10, QLatin1Char('0')));
            part.setFileName(path);
            written = written && part.open(QIODevice::WriteOnly | QIODevice::Truncate);
            parts.append(QUrl::fromLocalFile(path));
        }
        written = written && part.write(html.data(), qint64(html.size())) == qint64(html.size());
    });
    part.close();
    if (!written)
        return {};
    return parts;
}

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

void DocumentExports::tellLinesDifferingFromPages()
{
    auto *window = qobject_cast<QMainWindow *>(&m_window);
    if (!window)
        return;
    const std::size_t count =
        DULOPageCostCalculator::getDifferencesWithWorkbook(m_project.workbook()).size();
    QStatusBar *bar = window->statusBar();
    if (count == 0) {
        if (!m_pageCostNotice.isEmpty() && bar->currentMessage() == m_pageCostNotice)
            bar->clearMessage();
        m_pageCostNotice.clear();
        return;
    }
    m_pageCostNotice =
        count == 1
            ? tr("1 job summary line differs from its page; Update Prices from Pages on the Job "
                 "Summary brings it in step.")
            : tr("%1 job summary lines differ from their pages; Update Prices from Pages on the "
                 "Job Summary brings them in step.")
                  .arg(QLocale().toString(qulonglong(count)));
    bar->showMessage(m_pageCostNotice);
}

QList<QUrl> DocumentExports::writeReport(const DULOPrintSettings &settings, const QString &folder)
{
    DULOWorkbook &workbook = m_project.workbook();
    // As the job summary page does; the figures of the lines follow the worksheets.
    workbook.generateCustomItems();
    tellLinesDifferingFromPages();
    const QDir dir(folder);
    const std::string_view background = DULOPrintData::getBackgroundImageFileName();
    if (!dulo::writeFileAtomically(
            dir.filePath(QString::fromUtf8(background.data(), qsizetype(background.size()))),
            DULOPrintData::getBackgroundImageSVG()))
        return {};
    // A few dozen pages at a time, as dulo report lays them out: the web engine lays out a
    // report of thousands of pages part by part instead of running out of memory on the whole.
    constexpr std::size_t kPagesPerPart = DULOPrintData::kPagesPerChunk;
    const std::optional<std::int64_t> worksheet =
        settings.printAllWorksheets ? std::nullopt
                                    : std::optional<std::int64_t>(m_currentWorksheet());
    // The plan under the walls when it is asked for and found as they were traced over it;
    // else the walls alone.
    std::optional<DULOFootprintPlanImage> plan;
    if (settings.printFootprint && settings.printFootprintPlan)
        plan = dulo::makeFootprintPlanImage(workbook.footprint, m_project.filePath());
    return writeChunks(dir, QStringLiteral("report"), [&](const DULOPrintData::ChunkSink &sink) {
        DULOPrintData::writeHTMLChunksWithWorkbook(workbook, worksheet, settings, kPagesPerPart,
                                                   sink, background, plan ? &*plan : nullptr);
    });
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
        static_cast<std::int32_t>(m_project.workbook().worksheets.size()),
        !m_project.workbook().footprint.empty());
}

bool DocumentExports::noPageChosen(const DULOPrintSettings &settings)
{
    // The count the settings dialog shows; a PDF of no page is one that viewers refuse.
    const auto worksheets = static_cast<std::int32_t>(
        std::min<std::size_t>(m_project.workbook().worksheets.size(), INT32_MAX));
    if (settings.getPageCountWithNumberOfWorksheets(worksheets,
                                                    !m_project.workbook().footprint.empty()) > 0)
        return false;
    fail(tr("No page is chosen."));
    return true;
}

bool DocumentExports::writeReportPdf(const DULOPrintSettings &settings, const QString &path,
                                     const QString &failure)
{
    QTemporaryDir folder;
    return writePdfOfParts(writeReport(settings, folder.path()), path, failure);
}

bool DocumentExports::writePdfOfParts(const QList<QUrl> &parts, const QString &path,
                                      const QString &failure)
{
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
    // The print panel is shown whatever the settings, as it always was; there is nothing to
    // send it, though.
    if (noPageChosen(*settings))
        return false;
    const QString failure = tr("The report could not be printed.");
    // Printing to a file gives the file Export PDF writes: the pages' text on US Letter sheets,
    // not pictures of them drawn for the printer's paper.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return writeReportPdf(*settings, printer.outputFileName(), failure);
    QTemporaryDir folder;
    const QList<QUrl> parts = writeReport(*settings, folder.path());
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

bool DocumentExports::printPreview()
{
    const auto settings = askForPrintSettings();
    if (!settings || noPageChosen(*settings))
        return false;
    // The pages as they print: the PDF the printer is given, laid out by the same writer.
    QTemporaryDir folder;
    const QString pdf = QDir(folder.path()).filePath(QStringLiteral("preview.pdf"));
    const QString failure = tr("The print preview could not be shown.");
    if (!folder.isValid()) {
        fail(failure, folder.errorString());
        return false;
    }
    if (!writeReportPdf(*settings, pdf, failure))
        return false;
    QString error;
    dulo::ReportOutput *output = dulo::reportOutput(&error);
    if (output)
        error = output->showPreview(pdf, &m_window);
    if (error.isEmpty())
        return true;
    fail(failure, error);
    return false;
}

bool DocumentExports::exportPdf()
{
    const auto settings = askForPrintSettings();
    if (!settings || noPageChosen(*settings))
        return false;
    const QString path = askForExportPath(dulo::FileType::pdf());
    if (path.isEmpty())
        return false;
    return writeReportPdf(*settings, path, tr("The PDF could not be written."));
}

bool DocumentExports::exportProposal()
{
    // The price comes from the job summary lines, brought up to date as the page does; a
    // price that cannot be worked out is no offer to send.
    DULOWorkbook &workbook = m_project.workbook();
    workbook.generateCustomItems();
    tellLinesDifferingFromPages();
    if (const std::optional<std::string> refusal = DULOProposal::getRefusalWithWorkbook(workbook)) {
        fail(tr("The proposal could not be made."), QString::fromStdString(*refusal));
        return false;
    }

    const dulo::CompanyDetails details = m_services.preferences.companyDetails();
    DULOCompanyDetails company;
    company.name = details.name.toStdString();
    company.address = details.address.toStdString();
    company.phone = details.phone.toStdString();
    company.email = details.email.toStdString();
    company.licenceNumber = details.licenceNumber.toStdString();
    company.paymentTerms = details.paymentTerms.toStdString();
    company.validityDays = details.validityDays;
    company.inclusions = details.inclusions.toStdString();
    company.exclusions = details.exclusions.toStdString();
    if (!details.logoPath.isEmpty()) {
        QString error;
        if (std::optional<dulo::LogoPicture> logo = dulo::readLogoFile(details.logoPath, &error)) {
            company.logo = std::move(logo->bytes);
            company.logoType = logo->type;
        } else {
            // The proposal goes out without the logo, and the contractor knows why.
            fail(tr("The logo could not be used."),
                 QStringLiteral("%1: %2").arg(QFileInfo(details.logoPath).fileName(), error));
        }
    }

    // The day the proposal is dated, today unless the contractor says otherwise.
    const std::optional<QDate> day =
        DULOProposalDateWindowController::askForDate(&m_window, QDate::currentDate());
    if (!day)
        return false;
    const DULOProposal::Date date{std::chrono::year{day->year()},
                                  std::chrono::month{static_cast<unsigned>(day->month())},
                                  std::chrono::day{static_cast<unsigned>(day->day())}};

    const QString path = askForExportPath(dulo::FileType::pdf(), tr(" Proposal"));
    if (path.isEmpty())
        return false;

    // In chunks of scope rows, as dulo proposal lays them out, so that the proposal of a
    // project of thousands of worksheets is laid out part by part.
    QTemporaryDir folder;
    // The plan under the drawing, as the print settings last chose for the footprint page.
    std::optional<DULOFootprintPlanImage> plan;
    if (m_services.preferences.boolValue(QStringLiteral("PrintFootprintPlan")))
        plan = dulo::makeFootprintPlanImage(workbook.footprint, m_project.filePath());
    const QList<QUrl> parts = writeChunks(
        QDir(folder.path()), QStringLiteral("proposal"), [&](const DULOPrintData::ChunkSink &sink) {
            DULOProposal::writeHTMLChunksWithWorkbook(workbook, company, date,
                                                      DULOProposal::kScopeRowsPerChunk, sink,
                                                      plan ? &*plan : nullptr);
        });
    return writePdfOfParts(folder.isValid() ? parts : QList<QUrl>(), path,
                           tr("The PDF could not be written."));
}

bool DocumentExports::exportSpreadsheet()
{
    const QString path = askForExportPath(dulo::FileType::spreadsheet());
    if (path.isEmpty())
        return false;
    // The figures of the job summary lines follow the worksheets, as on the page.
    DULOWorkbook &workbook = m_project.workbook();
    workbook.generateCustomItems();
    tellLinesDifferingFromPages();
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
