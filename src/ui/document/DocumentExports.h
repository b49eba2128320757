#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <optional>

struct DocumentServices;
struct DULOPrintSettings;
class ProjectDocument;
class QWidget;

namespace dulo {
class ReportOutput;
struct FileType;
} // namespace dulo

// What a document window prints and exports: the report of the pages the print settings ask
// for, on paper or as a PDF, the proposal the customer signs, and the figures as a spreadsheet.
// Each asks what it needs over the window, says why when it fails, and writes nothing of the
// user's until it is whole.
class DocumentExports
{
    Q_DECLARE_TR_FUNCTIONS(DocumentExports)

public:
    // `currentWorksheet` is the worksheet the window shows (printed when not all are) and
    // `projectName` the name an export is offered under.
    DocumentExports(QWidget &window, ProjectDocument &project, DocumentServices &services,
                    std::function<std::int32_t()> currentWorksheet,
                    std::function<QString()> projectName);

    bool printDocument();
    bool printPreview();
    bool exportPdf();
    bool exportProposal();
    bool exportSpreadsheet();

private:
    // The report for the settings, written into `folder` beside its background picture; the
    // job summary's generated lines are brought up to date first, which is no change of the
    // project the contractor made.
    QList<QUrl> writeReport(const DULOPrintSettings &settings, const QString &folder);
    // Lays the report out as the PDF that Export PDF writes, at `path`; says `failure` and why
    // when it cannot.
    bool writeReportPdf(const DULOPrintSettings &settings, const QString &path,
                        const QString &failure);
    // Lays the HTML parts out as one PDF at `path`; `failure` is what an alert says went wrong.
    bool writePdfOfParts(const QList<QUrl> &parts, const QString &path, const QString &failure);
    // The print settings dialog, over the window; none when cancelled.
    std::optional<DULOPrintSettings> askForPrintSettings();
    // True, after saying so, when the settings choose no page ("Page Count: 0").
    bool noPageChosen(const DULOPrintSettings &settings);
    // Where an export goes: the save panel, suggesting the project's name with `suffix`.
    QString askForExportPath(const dulo::FileType &type, const QString &suffix = {});
    // Runs the report output with a window-modal progress dialog that can stop it.
    bool runReportOutput(
        const std::function<QString(dulo::ReportOutput &,
                                    const std::function<bool(int, int, const QString &)> &)> &work,
        const QString &failure);
    void fail(const QString &message, const QString &informativeText = {});
    // Says on the window's status bar how many of the job summary's lines, just brought up to
    // date, differ from the unit price their page gives; the export goes on all the same. Takes
    // back its own word when none do.
    void tellLinesDifferingFromPages();

    QWidget &m_window;
    ProjectDocument &m_project;
    DocumentServices &m_services;
    std::function<std::int32_t()> m_currentWorksheet;
    std::function<QString()> m_projectName;
    QString m_pageCostNotice;
};
