#include "platform/webengine/ReportPdfWriter.h"

#include "platform/webengine/ReportWebEngine.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSaveFile>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>

namespace dulo {

// A report refers to its background picture and nothing else: anything that is not a local
// file or inline data is refused, so laying out a report never goes on the network.
class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QString scheme = info.requestUrl().scheme();
        if (scheme != QLatin1String("file") && scheme != QLatin1String("data"))
            info.block(true);
    }
};

namespace {

// Generous: a project of a thousand worksheets lays out in about a minute.
constexpr int kDefaultTimeoutMs = 10 * 60 * 1000;
// What the page takes in memory; larger documents must come from a file.
constexpr qsizetype kMaxContentBytes = 2 * 1024 * 1024;

} // namespace

void ReportPdfWriter::prepareApplication()
{
    ReportWebEngine::prepareEnvironment();
    // The web engine shares its OpenGL contexts with the application's; Qt wants this said
    // before the application object is made.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

ReportPdfWriter::ReportPdfWriter(QObject *parent) : QObject(parent)
{
    // Off the record: no cache, cookies or storage on disk for a page that is thrown away.
    m_profile = new QWebEngineProfile(this);
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    m_interceptor = new LocalOnlyInterceptor(this);
    m_profile->setUrlRequestInterceptor(m_interceptor);

    makePage();

    m_timeout.setSingleShot(true);
    m_timeout.setInterval(kDefaultTimeoutMs);
    connect(&m_timeout, &QTimer::timeout, this,
            [this] { finish(QStringLiteral("the report took too long to lay out")); });
}

void ReportPdfWriter::freshPage()
{
    // A page keeps the documents it laid out before (for going back to them): a report in
    // chunks would hold every chunk laid out so far, 2.3 GB for the proposal of 40,000
    // worksheets. Each job after the first gets a page of its own, so that the memory is that of
    // one chunk. A PDF still on its way from the old page is an earlier job's, and is dropped.
    if (m_pageUsed) {
        delete m_page;
        makePage();
    }
    m_pageUsed = true;
}

void ReportPdfWriter::makePage()
{
    m_page = new QWebEnginePage(m_profile, this);
    QWebEngineSettings *settings = m_page->settings();
    ReportWebEngine::applyPageSettings(settings);
    // Nothing but the report itself is ever shown in this page: no PDF viewer and no error page
    // in place of a report that did not load, and its background picture always loaded.
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadImages, true);
    connect(m_page, &QWebEnginePage::loadFinished, this, &ReportPdfWriter::pageLoaded);
    // A layout process that is killed (out of memory, say) ends the job at once with a reason,
    // instead of leaving it to the time limit.
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                if (status == QWebEnginePage::NormalTerminationStatus)
                    return;
                finish(status == QWebEnginePage::KilledTerminationStatus
                           ? QStringLiteral("the web engine was stopped while laying out the "
                                            "report (out of memory?)")
                           : QStringLiteral("the web engine failed while laying out the report "
                                            "(exit status %1)")
                                 .arg(exitCode));
            });
}

ReportPdfWriter::~ReportPdfWriter()
{
    // A PDF still on its way is dropped, and says nothing to an object that is going.
    m_busy = false;
    // The page must go before the profile it was made with.
    delete m_page;
    m_page = nullptr;
}

bool ReportPdfWriter::begin(const QString &pdfPath, const QMarginsF &margins)
{
    if (m_busy) {
        emit finished(false, QStringLiteral("another PDF is being written"));
        return false;
    }
    m_busy = true;
    ++m_job;
    m_pdfPath = pdfPath;
    m_margins = margins;
    m_timeout.start();
    return true;
}

void ReportPdfWriter::writePdf(const QUrl &htmlUrl, const QString &pdfPath,
                               const QMarginsF &margins)
{
    if (!begin(pdfPath, margins))
        return;
    freshPage();
    m_page->load(htmlUrl);
}

void ReportPdfWriter::writePdf(const QByteArray &html, const QUrl &baseUrl, const QString &pdfPath)
{
    if (!begin(pdfPath))
        return;
    freshPage();
    if (html.size() >= kMaxContentBytes) {
        finish(QStringLiteral("the report is too large to lay out from memory"));
        return;
    }
    m_page->setContent(html, QStringLiteral("text/html;charset=UTF-8"), baseUrl);
}

QString ReportPdfWriter::writePdfAndWait(const QUrl &htmlUrl, const QString &pdfPath)
{
    QEventLoop loop;
    QString result;
    const QMetaObject::Connection connection =
        connect(this, &ReportPdfWriter::finished, &loop, [&](bool ok, const QString &error) {
            result = ok ? QString() : error;
            loop.quit();
        });
    writePdf(htmlUrl, pdfPath);
    if (m_busy)
        loop.exec();
    disconnect(connection);
    return result;
}

void ReportPdfWriter::pageLoaded(bool ok)
{
    if (!m_busy)
        return;
    if (!ok) {
        finish(QStringLiteral("cannot load the report"));
        return;
    }
    // US Letter, portrait: a report's page blocks are drawn to exactly this sheet, without
    // margins; a document that flows keeps its own.
    const QPageLayout layout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, m_margins,
                             QPageLayout::Point);
    const quint64 job = m_job;
    m_page->printToPdf(
        [this, job](const QByteArray &pdf) {
            // A PDF of a job that timed out is not the current job's.
            if (job == m_job)
                pdfReady(pdf);
        },
        layout);
}

void ReportPdfWriter::pdfReady(const QByteArray &pdf)
{
    if (!m_busy)
        return;
    if (pdf.isEmpty()) {
        finish(QStringLiteral("the report could not be laid out as a PDF"));
        return;
    }
    QSaveFile file(m_pdfPath);
    if (!file.open(QIODevice::WriteOnly)) {
        finish(QStringLiteral("cannot write %1: %2").arg(m_pdfPath, file.errorString()));
        return;
    }
    if (file.write(pdf) != pdf.size() || !file.commit()) {
        finish(QStringLiteral("cannot write %1: %2").arg(m_pdfPath, file.errorString()));
        return;
    }
    finish(QString());
}

void ReportPdfWriter::finish(const QString &error)
{
    if (!m_busy)
        return;
    m_busy = false;
    m_timeout.stop();
    emit finished(error.isEmpty(), error);
}

} // namespace dulo
