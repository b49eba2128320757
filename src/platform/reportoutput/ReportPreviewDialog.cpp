#include "platform/reportoutput/ReportPreviewDialog.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace dulo {

namespace {

constexpr double kZoomStep = 1.25;
constexpr double kLeastZoom = 0.1;
constexpr double kMostZoom = 8.0;

} // namespace

ReportPreviewDialog::ReportPreviewDialog(QWidget *parent)
    : QDialog(parent), m_document(new QPdfDocument(this)), m_view(new QPdfView(this)),
      m_pageCount(new QLabel(this))
{
    setObjectName(QStringLiteral("reportPreview"));
    setWindowTitle(tr("Print Preview"));
    m_view->setObjectName(QStringLiteral("previewPages"));
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitInView);
    m_pageCount->setObjectName(QStringLiteral("previewPageCount"));
    m_pageCount->setTextFormat(Qt::PlainText);

    const auto button = [this](const QString &text, const char *name) {
        auto *tool = new QToolButton(this);
        tool->setText(text);
        tool->setObjectName(QLatin1String(name));
        return tool;
    };
    QToolButton *zoomOut = button(tr("Zoom Out"), "previewZoomOut");
    QToolButton *zoomIn = button(tr("Zoom In"), "previewZoomIn");
    QToolButton *fit = button(tr("Fit Page"), "previewFit");
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    connect(zoomOut, &QToolButton::clicked, this, [this] { zoomBy(1 / kZoomStep); });
    connect(zoomIn, &QToolButton::clicked, this, [this] { zoomBy(kZoomStep); });
    connect(fit, &QToolButton::clicked, this,
            [this] { m_view->setZoomMode(QPdfView::ZoomMode::FitInView); });

    auto *close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *bar = new QHBoxLayout;
    bar->addWidget(m_pageCount);
    bar->addStretch();
    bar->addWidget(zoomOut);
    bar->addWidget(zoomIn);
    bar->addWidget(fit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_view, 1);
    layout->addWidget(close);

    connect(m_view->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this,
            &ReportPreviewDialog::showPageNumber);
    // The view says nothing of the page in sight as it scrolls; the page is worked out from
    // where the scroll bar is.
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        const int pages = m_document->pageCount();
        const QScrollBar *bar = m_view->verticalScrollBar();
        const int span = bar->maximum() + bar->pageStep();
        if (pages > 0 && span > 0)
            showPageNumber(std::clamp(int((double(value) + bar->pageStep() / 2.0) * pages / span),
                                      0, pages - 1));
    });

    // A sheet of paper high, within the screen.
    QSize size(720, 900);
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    resize(size);
}

bool ReportPreviewDialog::load(const QString &pdfPath)
{
    if (m_document->load(pdfPath) != QPdfDocument::Error::None || m_document->pageCount() < 1)
        return false;
    m_view->setDocument(m_document);
    showPageNumber(0);
    return true;
}

void ReportPreviewDialog::showPageNumber(int page)
{
    m_pageCount->setText(tr("Page %1 of %2").arg(page + 1).arg(m_document->pageCount()));
}

double ReportPreviewDialog::shownZoom() const
{
    if (m_view->zoomMode() == QPdfView::ZoomMode::Custom)
        return m_view->zoomFactor();
    // As the view works out the whole page: points shown at the screen's resolution.
    const QSizeF page = m_document->pagePointSize(0) * (m_view->logicalDpiX() / 72.0);
    const QMargins margins = m_view->documentMargins();
    const QSizeF room(m_view->viewport()->size().shrunkBy(margins));
    if (page.isEmpty() || room.isEmpty())
        return 1.0;
    if (m_view->zoomMode() == QPdfView::ZoomMode::FitToWidth)
        return room.width() / page.width();
    return std::min(room.width() / page.width(), room.height() / page.height());
}

void ReportPreviewDialog::zoomBy(double factor)
{
    const double zoom = std::clamp(shownZoom() * factor, kLeastZoom, kMostZoom);
    m_view->setZoomMode(QPdfView::ZoomMode::Custom);
    m_view->setZoomFactor(zoom);
}

} // namespace dulo
