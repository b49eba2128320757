#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <QtPlugin>

#include <functional>

class QPrinter;
class QWidget;

namespace dulo {

// Lays a report out and prints it, or writes it as a PDF of US Letter pages with no margins.
// Printing draws the pages of that same PDF, each scaled to fit the sheet whole when the
// paper is not US Letter, and the preview shows that PDF.
//
// The web engine that does the laying out lives in a module of its own, loaded the first time
// a report is printed or exported, so that the window comes up without it. A report too large
// for one pass of the web engine comes in parts (HTML files with the same styles, a run of
// pages each), printed as consecutive jobs or joined into one PDF.
class ReportOutput
{
public:
    // How far the work is (parts done, parts in all) and what is being done now; returning
    // false stops the work as soon as it can be stopped.
    using Progress = std::function<bool(int done, int total, const QString &what)>;

    virtual ~ReportOutput() = default;

    // Both give an empty text when the work is done or was stopped, else what went wrong in one
    // line. A PDF is written atomically: it appears whole or not at all.
    virtual QString writePdf(const QList<QUrl> &parts, const QString &pdfPath,
                             const Progress &progress) = 0;
    virtual QString print(const QList<QUrl> &parts, QPrinter *printer,
                          const Progress &progress) = 0;
    // Shows the pages of a PDF that writePdf wrote, as they print, in a window-modal dialog
    // over `parent` with the page count and zoom; returns once it is closed. An empty text, or
    // why the pages cannot be shown.
    virtual QString showPreview(const QString &pdfPath, QWidget *parent) = 0;
};

// The report output of the web engine module, loaded on first use; null when the module is
// not there or does not load, `error` then says why.
ReportOutput *reportOutput(QString *error = nullptr);
// The module file that reportOutput loaded; empty until it has loaded one.
QString reportOutputFile();

} // namespace dulo

#define DULO_REPORT_OUTPUT_IID "org.dulo.ReportOutput/2"
Q_DECLARE_INTERFACE(dulo::ReportOutput, DULO_REPORT_OUTPUT_IID)
