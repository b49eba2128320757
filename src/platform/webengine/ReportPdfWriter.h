#pragma once

#include <QByteArray>
#include <QMarginsF>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

class QWebEnginePage;
class QWebEngineProfile;

namespace dulo {

class LocalOnlyInterceptor;

// Lays a report out in an off-screen web page and writes it as a PDF of US Letter pages with
// no margins, so that each page block of the report fills one sheet (a document that flows from
// sheet to sheet gives its own). JavaScript is off and nothing outside local files is fetched.
// One writer handles one PDF at a time, each in a fresh page.
class ReportPdfWriter : public QObject
{
    Q_OBJECT

public:
    // Call before the application object exists. Chromium refuses to start its sandbox as
    // root, so the sandbox is switched off then, and only then; and the off-screen page is
    // laid out at normal priority.
    static void prepareApplication();

    explicit ReportPdfWriter(QObject *parent = nullptr);
    ~ReportPdfWriter() override;

    // Loads the report at htmlUrl (relative references resolve against it) and writes the
    // PDF to pdfPath atomically: the file appears whole or not at all. finished() follows.
    // `margins` (in points) are kept free on every sheet: none for a report, whose page blocks
    // fill their sheets; a document that flows from sheet to sheet, such as the proposal, has
    // its margins on each of them.
    void writePdf(const QUrl &htmlUrl, const QString &pdfPath, const QMarginsF &margins = {});
    // The same for a report held in memory, read as UTF-8 with references resolved against
    // baseUrl. The page takes at most 2 MB this way; write larger reports to a file.
    void writePdf(const QByteArray &html, const QUrl &baseUrl, const QString &pdfPath);

    // Runs writePdf(htmlUrl, pdfPath) in a local event loop. Returns an empty text on success,
    // else what went wrong in one line.
    QString writePdfAndWait(const QUrl &htmlUrl, const QString &pdfPath);

    // How long one PDF may take before it is given up (default ten minutes).
    void setTimeout(int milliseconds) { m_timeout.setInterval(milliseconds); }

signals:
    // error is empty on success.
    void finished(bool ok, const QString &error);

private:
    bool begin(const QString &pdfPath, const QMarginsF &margins = {});
    // The page a report is laid out in, with its settings and signals.
    void makePage();
    // A page that has laid out nothing yet, for the job that begins.
    void freshPage();
    void pageLoaded(bool ok);
    void pdfReady(const QByteArray &pdf);
    void finish(const QString &error);

    QWebEngineProfile *m_profile = nullptr;
    LocalOnlyInterceptor *m_interceptor = nullptr;
    QWebEnginePage *m_page = nullptr;
    QTimer m_timeout;
    QString m_pdfPath;
    QMarginsF m_margins;
    bool m_busy = false;
    bool m_pageUsed = false;
    quint64 m_job = 0;
};

} // namespace dulo
