#include "platform/plan/PlanDocument.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMutexLocker>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <limits>

namespace dulo {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kMetresPerInch = 0.0254;
// Requests beyond this many waiting are the oldest, long scrolled past: they are dropped.
constexpr std::size_t kLongestQueue = 1024;

// Inches as a message writes them: whole, or to a tenth.
QString inchesText(double points)
{
    const double inches = points / kPointsPerInch;
    const double rounded = std::round(inches * 10.0) / 10.0;
    return QString::number(rounded, 'f', rounded == std::floor(rounded) ? 0 : 1) +
           QStringLiteral("\"");
}

QString megabytesText(qint64 bytes)
{
    return QString::number((bytes + 1024 * 1024 - 1) / (1024 * 1024)) + QStringLiteral(" MB");
}

int bytesPerPixel(QImage::Format format)
{
    if (format == QImage::Format_Invalid)
        return 4;
    // Less than a byte a pixel (a black-and-white scan) still takes a row of bytes per eight.
    return std::max(1, QImage::toPixelFormat(format).bitsPerPixel() / 8);
}

} // namespace

PlanDocument::PlanDocument(QObject *parent) : PlanDocument(Limits(), parent) {}

PlanDocument::PlanDocument(const Limits &limits, QObject *parent)
    : QObject(parent), m_limits(limits), m_cache(limits.cacheBytes)
{
    m_limits.tileSize = std::clamp(m_limits.tileSize, 64, 4096);
    m_limits.thumbnailSide = std::clamp(m_limits.thumbnailSide, 16, 2048);
    // The PDF renderer draws one page at a time whatever the threads; a second worker turns
    // the tiles into the screen's format and draws pictures meanwhile.
    m_pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, 2));
}

PlanDocument::~PlanDocument()
{
    close();
}

QString PlanDocument::quotedName() const
{
    return QStringLiteral("\"") + QFileInfo(m_path).fileName() + QStringLiteral("\"");
}

PlanDocument::OpenResult PlanDocument::refuse(const QString &why)
{
    const QString path = m_path;
    close();
    m_path = path;
    m_message = quotedName() + QStringLiteral(" cannot be opened as a plan: ") + why;
    return OpenResult::Refused;
}

QByteArray PlanDocument::hashDevice(QIODevice &device)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Read in blocks, so that a plan of hundreds of megabytes is never held whole to hash it.
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = device.read(block.data(), block.size());
        if (read <= 0)
            break;
        hash.addData(QByteArrayView(block.constData(), read));
    }
    return hash.result().toHex();
}

QByteArray PlanDocument::hashFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return {};
    }
    return hashDevice(file);
}

PlanDocument::OpenResult PlanDocument::open(const QString &path)
{
    close();
    m_path = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(file.errorString() + QStringLiteral("."));
    // A PDF may have a few bytes of anything before its header.
    const bool pdf = file.peek(1024).contains("%PDF-");
    m_sha256 = hashDevice(file);
    file.close();
    return pdf ? openPdf() : openImage();
}

PlanDocument::OpenResult PlanDocument::openPdf()
{
    m_pdf = new QPdfDocument(this);
    return loadPdf(false);
}

PlanDocument::OpenResult PlanDocument::openWithPassword(const QString &password)
{
    if (!m_pdf || m_kind != Kind::None)
        return isOpen() ? OpenResult::Opened : OpenResult::Refused;
    m_pdf->setPassword(password);
    return loadPdf(true);
}

PlanDocument::OpenResult PlanDocument::loadPdf(bool passwordGiven)
{
    switch (m_pdf->load(m_path)) {
    case QPdfDocument::Error::None:
        break;
    case QPdfDocument::Error::IncorrectPassword:
        m_message =
            quotedName() + (passwordGiven ? QStringLiteral(" needs a password: that one is not it.")
                                          : QStringLiteral(" needs a password."));
        return OpenResult::NeedsPassword;
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return refuse(QStringLiteral("it is locked in a way this program cannot open."));
    case QPdfDocument::Error::FileNotFound:
        return refuse(QStringLiteral("the file is not there."));
    default:
        return refuse(QStringLiteral("it is damaged or is not a PDF."));
    }
    const int pages = m_pdf->pageCount();
    if (pages < 1)
        return refuse(QStringLiteral("it has no pages."));
    m_kind = Kind::Pdf;
    m_pageCount = pages;
    m_pageSizes.assign(static_cast<std::size_t>(pages), std::nullopt);
    m_message.clear();
    return OpenResult::Opened;
}

PlanDocument::OpenResult PlanDocument::openImage()
{
    QImageReader reader(m_path);
    // Qt refuses to decode more than this; the size in the header is checked first below, so
    // that a small file claiming a huge picture is refused before anything is allocated.
    const int limitMegabytes =
        static_cast<int>(std::clamp<qint64>(m_limits.imageBytes / (1024 * 1024), 1, 1 << 30));
    reader.setAllocationLimit(limitMegabytes);
    if (!reader.canRead())
        return refuse(QStringLiteral("it is neither a PDF nor a PNG, JPEG or TIFF picture."));
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return refuse(QStringLiteral("its picture has no size it can be read at (") +
                      reader.errorString() + QStringLiteral(")."));
    const QString claim = QString::number(size.width()) + QStringLiteral(" × ") +
                          QString::number(size.height()) + QStringLiteral(" pixels");
    const qint64 bytes = qint64(size.width()) * size.height() * bytesPerPixel(reader.imageFormat());
    QImage image;
    if (bytes <= m_limits.imageBytes) {
        image = reader.read();
        if (image.isNull())
            return refuse(QStringLiteral("its picture is damaged (") + reader.errorString() +
                          QStringLiteral(")."));
    } else {
        if (!reader.supportsOption(QImageIOHandler::ScaledSize))
            return refuse(QStringLiteral("its ") + claim + QStringLiteral(" would take ") +
                          megabytesText(bytes) + QStringLiteral(", more than the ") +
                          megabytesText(m_limits.imageBytes) + QStringLiteral(" a plan may take."));
        // Read smaller, to fit. A JPEG is decoded at a power of two at or above the size asked
        // for and brought down from there, which may itself go over: then half as large again.
        const double shrink = std::sqrt(double(m_limits.imageBytes) / double(bytes));
        QSize readSize(std::max(1, int(size.width() * shrink)),
                       std::max(1, int(size.height() * shrink)));
        QString error;
        for (int attempt = 0; attempt < 2 && image.isNull(); ++attempt) {
            QImageReader smaller(m_path);
            smaller.setAllocationLimit(limitMegabytes);
            smaller.setScaledSize(readSize);
            image = smaller.read();
            error = smaller.errorString();
            readSize = QSize(std::max(1, readSize.width() / 2), std::max(1, readSize.height() / 2));
        }
        if (image.isNull())
            return refuse(QStringLiteral("its picture of ") + claim +
                          QStringLiteral(" is damaged or too large to read (") + error +
                          QStringLiteral(")."));
        m_message = quotedName() + QStringLiteral(": its ") + claim +
                    QStringLiteral(" are shown at ") + QString::number(image.width()) +
                    QStringLiteral(" × ") + QString::number(image.height()) +
                    QStringLiteral(", to stay within the memory a plan may take.");
    }
    const QString note = m_message;
    // The page is the sheet the picture was scanned from: its pixels at the resolution it
    // gives (72 an inch when it gives none), whatever resolution memory allowed it to be read
    // at. Qt's PNG reader gives a picture read smaller the resolution of its new size; the
    // others keep the file's.
    const bool resolutionScaled = image.size() != size && reader.format() == "png";
    const auto pageSide = [&](int dotsPerMeter, int pixels, int readPixels) {
        double dpi = dotsPerMeter * kMetresPerInch;
        if (resolutionScaled)
            dpi *= double(pixels) / double(readPixels);
        if (!(dpi >= 10.0 && dpi <= 10000.0))
            dpi = kPointsPerInch;
        return pixels / dpi * kPointsPerInch;
    };
    m_imagePage = QSizeF(pageSide(image.dotsPerMeterX(), size.width(), image.width()),
                         pageSide(image.dotsPerMeterY(), size.height(), image.height()));
    // Tiles are drawn fastest from 32-bit pixels; a palette or black-and-white scan stays as
    // it is where 32 bits a pixel would go over what a plan may take.
    const bool fast = image.format() == QImage::Format_ARGB32_Premultiplied ||
                      image.format() == QImage::Format_RGB32;
    if (!fast && qint64(image.width()) * image.height() * 4 <= m_limits.imageBytes)
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                : QImage::Format_RGB32);
    m_image = image;
    m_kind = Kind::Image;
    m_pageCount = 1;
    m_pageSizes.assign(1, m_imagePage);
    m_message = note;
    return OpenResult::Opened;
}

void PlanDocument::close()
{
    {
        QMutexLocker lock(&m_queueMutex);
        m_queue.clear();
    }
    m_pool.waitForDone();
    ++m_generation;
    m_pending.clear();
    m_cache.clear();
    if (m_pdf) {
        m_pdf->close();
        delete m_pdf;
        m_pdf = nullptr;
    }
    m_image = QImage();
    m_imagePage = QSizeF();
    m_pageSizes.clear();
    m_pageCount = 0;
    m_kind = Kind::None;
    m_path.clear();
    m_message.clear();
    m_sha256.clear();
}

QSizeF PlanDocument::pageSize(int page) const
{
    if (page < 0 || page >= m_pageCount)
        return {};
    std::optional<QSizeF> &size = m_pageSizes[static_cast<std::size_t>(page)];
    // As the page is shown: Qt PDF gives a page turned by its /Rotate the turned size.
    if (!size)
        size = m_kind == Kind::Pdf ? m_pdf->pagePointSize(page) : m_imagePage;
    return *size;
}

QString PlanDocument::pageProblem(int page) const
{
    if (page < 0 || page >= m_pageCount)
        return QStringLiteral("There is no page ") + QString::number(page + 1) +
               QStringLiteral(" in ") + quotedName() + QStringLiteral(".");
    const QSizeF size = pageSize(page);
    const QString which =
        QStringLiteral("Page ") + QString::number(page + 1) + QStringLiteral(" of ") + quotedName();
    if (!(size.width() > 0.0 && size.height() > 0.0) || !std::isfinite(size.width()) ||
        !std::isfinite(size.height()))
        return which + QStringLiteral(" has no size it can be drawn at.");
    const double largest = m_limits.largestPageInches * kPointsPerInch;
    if (m_kind == Kind::Pdf && (size.width() > largest || size.height() > largest))
        return which + QStringLiteral(" is ") + inchesText(size.width()) + QStringLiteral(" × ") +
               inchesText(size.height()) + QStringLiteral(", larger than the ") +
               inchesText(largest) + QStringLiteral(" × ") + inchesText(largest) +
               QStringLiteral(" a plan's page may be.");
    return {};
}

double PlanDocument::zoomOfLevel(int level)
{
    return std::exp2(std::clamp(level, kSmallestLevel, kLargestLevel) / 4.0);
}

int PlanDocument::levelForZoom(double pixelsPerPoint)
{
    if (!(pixelsPerPoint > 0.0))
        return kSmallestLevel;
    // A hair under a level is that level: a zoom of exactly 2 is level 4, not 5.
    const double level = std::ceil(4.0 * std::log2(pixelsPerPoint) - 1e-9);
    return static_cast<int>(std::clamp(level, double(kSmallestLevel), double(kLargestLevel)));
}

QSize PlanDocument::pagePixelSize(int page, int level) const
{
    if (!pageProblem(page).isEmpty())
        return {};
    const QSizeF size = pageSize(page) * zoomOfLevel(level);
    return QSize(std::max(1, int(std::ceil(size.width()))),
                 std::max(1, int(std::ceil(size.height()))));
}

int PlanDocument::columnCount(int page, int level) const
{
    const QSize pixels = pagePixelSize(page, level);
    return pixels.isEmpty() ? 0 : (pixels.width() + m_limits.tileSize - 1) / m_limits.tileSize;
}

int PlanDocument::rowCount(int page, int level) const
{
    const QSize pixels = pagePixelSize(page, level);
    return pixels.isEmpty() ? 0 : (pixels.height() + m_limits.tileSize - 1) / m_limits.tileSize;
}

QRectF PlanDocument::tileRect(const PlanTile &tile) const
{
    if (tile.level == PlanTile::kThumbnailLevel)
        return QRectF(QPointF(), pageSize(tile.page));
    const QSize pixels = pagePixelSize(tile.page, tile.level);
    const QRect clip = QRect(tile.column * m_limits.tileSize, tile.row * m_limits.tileSize,
                             m_limits.tileSize, m_limits.tileSize) &
                       QRect(QPoint(), pixels);
    // The page fills a whole number of pixels: each way its scale is a hair off the level's.
    const QSizeF size = pageSize(tile.page);
    const double x = pixels.width() / size.width();
    const double y = pixels.height() / size.height();
    return QRectF(clip.x() / x, clip.y() / y, clip.width() / x, clip.height() / y);
}

QImage PlanDocument::tile(const PlanTile &tile)
{
    return m_cache.find(tile);
}

void PlanDocument::requestTile(const PlanTile &tile)
{
    if (!isOpen() || m_cache.contains(tile) || m_pending.contains(tile))
        return;
    const QString problem = pageProblem(tile.page);
    if (!problem.isEmpty()) {
        emit renderFailed(tile.page, problem);
        return;
    }
    Job job;
    job.tile = tile;
    job.generation = m_generation;
    if (tile.level == PlanTile::kThumbnailLevel) {
        if (tile.column != 0 || tile.row != 0)
            return;
        const QSizeF size = pageSize(tile.page);
        const double fit = m_limits.thumbnailSide / std::max(size.width(), size.height());
        job.pagePixels = QSize(std::max(1, int(std::round(size.width() * fit))),
                               std::max(1, int(std::round(size.height() * fit))));
        job.clip = QRect(QPoint(), job.pagePixels);
    } else {
        if (tile.level < kSmallestLevel || tile.level > kLargestLevel)
            return;
        job.pagePixels = pagePixelSize(tile.page, tile.level);
        job.clip = QRect(tile.column * m_limits.tileSize, tile.row * m_limits.tileSize,
                         m_limits.tileSize, m_limits.tileSize) &
                   QRect(QPoint(), job.pagePixels);
        if (job.clip.isEmpty())
            return;
    }
    enqueue(job);
}

void PlanDocument::enqueue(const Job &job)
{
    m_pending.insert(job.tile);
    bool startWorker = false;
    {
        QMutexLocker lock(&m_queueMutex);
        m_queue.push_front(job);
        while (m_queue.size() > kLongestQueue) {
            m_pending.remove(m_queue.back().tile);
            m_queue.pop_back();
        }
        if (m_workers < m_pool.maxThreadCount()) {
            ++m_workers;
            startWorker = true;
        }
    }
    if (startWorker)
        m_pool.start([this] { work(); });
}

void PlanDocument::cancelRequests()
{
    QMutexLocker lock(&m_queueMutex);
    for (const Job &job : m_queue)
        m_pending.remove(job.tile);
    m_queue.clear();
}

void PlanDocument::work()
{
    for (;;) {
        Job job;
        {
            QMutexLocker lock(&m_queueMutex);
            if (m_queue.empty()) {
                --m_workers;
                return;
            }
            job = m_queue.front();
            m_queue.pop_front();
        }
        QString error;
        const QImage image = render(job, error);
        QMetaObject::invokeMethod(
            this, [this, job, image, error] { finished(job, image, error); }, Qt::QueuedConnection);
    }
}

QImage PlanDocument::render(const Job &job, QString &error) const
{
    QImage image;
    if (m_kind == Kind::Pdf && m_pdf) {
        // Qt PDF scales a clipped page by the clip's right() - left() over the picture's
        // width, a pixel short of its width: a clip a pixel wider than the tile makes the scale
        // the page's, so that the tiles meet without a step between them.
        QPdfDocumentRenderOptions options;
        options.setScaledSize(job.pagePixels);
        options.setScaledClipRect(
            QRect(job.clip.x(), job.clip.y(), job.clip.width() + 1, job.clip.height() + 1));
        image = m_pdf->render(job.tile.page, job.clip.size(), options);
        if (!image.isNull() && image.format() != QImage::Format_ARGB32_Premultiplied)
            image.convertTo(QImage::Format_ARGB32_Premultiplied);
    } else if (m_kind == Kind::Image && !m_image.isNull()) {
        image = QImage(job.clip.size(), QImage::Format_ARGB32_Premultiplied);
        if (!image.isNull()) {
            image.fill(Qt::white);
            const double toSource = double(m_image.width()) / double(job.pagePixels.width());
            const double toSourceY = double(m_image.height()) / double(job.pagePixels.height());
            const QRectF source(job.clip.x() * toSource, job.clip.y() * toSourceY,
                                job.clip.width() * toSource, job.clip.height() * toSourceY);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(QPointF(), QSizeF(job.clip.size())), m_image, source);
        }
    }
    if (image.isNull())
        error = QStringLiteral("Page ") + QString::number(job.tile.page + 1) +
                QStringLiteral(" of ") + quotedName() + QStringLiteral(" could not be drawn.");
    return image;
}

QImage PlanDocument::renderArea(int page, const QRectF &area, double pixelsPerPoint, QRectF &drawn,
                                QString *error) const
{
    const auto refuse = [&](const QString &why) {
        if (error)
            *error = why;
        return QImage();
    };
    if (!isOpen())
        return refuse(QStringLiteral("No plan is open."));
    if (const QString problem = pageProblem(page); !problem.isEmpty())
        return refuse(problem);
    const QSizeF size = pageSize(page);
    if (!(pixelsPerPoint > 0.0) || !std::isfinite(pixelsPerPoint) ||
        !(size.width() * pixelsPerPoint < 1e6) || !(size.height() * pixelsPerPoint < 1e6))
        return refuse(QStringLiteral("The plan cannot be drawn at that resolution."));
    const QRectF onPage = area & QRectF(QPointF(), size);
    if (onPage.isEmpty())
        return refuse(QStringLiteral("The part asked for lies off the page."));
    Job job;
    job.tile.page = page;
    job.pagePixels = QSize(std::max(1, int(std::lround(size.width() * pixelsPerPoint))),
                           std::max(1, int(std::lround(size.height() * pixelsPerPoint))));
    const int left =
        std::clamp(int(std::floor(onPage.left() * pixelsPerPoint)), 0, job.pagePixels.width() - 1);
    const int top =
        std::clamp(int(std::floor(onPage.top() * pixelsPerPoint)), 0, job.pagePixels.height() - 1);
    const int right = std::clamp(int(std::ceil(onPage.right() * pixelsPerPoint)), left + 1,
                                 job.pagePixels.width());
    const int bottom = std::clamp(int(std::ceil(onPage.bottom() * pixelsPerPoint)), top + 1,
                                  job.pagePixels.height());
    job.clip = QRect(left, top, right - left, bottom - top);
    if (qint64(job.clip.width()) * job.clip.height() * 4 > m_limits.imageBytes)
        return refuse(QStringLiteral("The part of ") + quotedName() +
                      QStringLiteral(" to print is too large to draw at that resolution."));
    QString why;
    const QImage image = render(job, why);
    if (image.isNull())
        return refuse(why);
    // On white, as the page is printed: a PDF's page may leave its paper transparent.
    QImage paper(image.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    {
        QPainter painter(&paper);
        painter.drawImage(0, 0, image);
    }
    const double scaleX = size.width() / job.pagePixels.width();
    const double scaleY = size.height() / job.pagePixels.height();
    drawn =
        QRectF(left * scaleX, top * scaleY, job.clip.width() * scaleX, job.clip.height() * scaleY);
    return paper;
}

void PlanDocument::finished(const Job &job, const QImage &image, const QString &error)
{
    if (job.generation != m_generation)
        return;
    m_pending.remove(job.tile);
    if (image.isNull()) {
        emit renderFailed(job.tile.page, error);
        return;
    }
    m_cache.insert(job.tile, image);
    if (job.tile.level == PlanTile::kThumbnailLevel)
        emit thumbnailReady(job.tile.page);
    else
        emit tileReady(job.tile);
}

bool PlanDocument::drawPage(QPainter &painter, int page, const QRectF &visible,
                            double pixelsPerPoint)
{
    if (!isOpen() || !pageProblem(page).isEmpty())
        return false;
    if (!std::isfinite(visible.x()) || !std::isfinite(visible.y()) ||
        !std::isfinite(visible.width()) || !std::isfinite(visible.height()) ||
        !std::isfinite(pixelsPerPoint))
        return false;
    const QRectF area = visible & QRectF(QPointF(), pageSize(page));
    if (area.isEmpty())
        return true;
    const int level = levelForZoom(pixelsPerPoint);
    const QSize pixels = pagePixelSize(page, level);
    // A tile's sides in points.
    const double across = m_limits.tileSize * pageSize(page).width() / pixels.width();
    const double down = m_limits.tileSize * pageSize(page).height() / pixels.height();
    const int firstColumn = std::max(0, int(std::floor(area.left() / across)));
    const int lastColumn =
        std::min(columnCount(page, level) - 1, int(std::floor(area.right() / across)));
    const int firstRow = std::max(0, int(std::floor(area.top() / down)));
    const int lastRow = std::min(rowCount(page, level) - 1, int(std::floor(area.bottom() / down)));

    // Tiles are shown a little smaller than drawn (down to the next level's zoom), or larger
    // while a coarser one stands in: smoothed, so that thin lines do not break up.
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    bool whole = true;
    std::vector<PlanTile> missing;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const PlanTile wanted{page, level, column, row};
            const QImage image = m_cache.find(wanted);
            if (image.isNull()) {
                whole = false;
                missing.push_back(wanted);
                continue;
            }
            painter.drawImage(tileRect(wanted), image);
        }
    }
    // Ask for the tiles nearest the middle of the view last, so that they are drawn first.
    const QPointF middle = area.center();
    std::sort(missing.begin(), missing.end(), [&](const PlanTile &a, const PlanTile &b) {
        const QPointF da = tileRect(a).center() - middle;
        const QPointF db = tileRect(b).center() - middle;
        return QPointF::dotProduct(da, da) > QPointF::dotProduct(db, db);
    });
    for (const PlanTile &wanted : missing) {
        requestTile(wanted);
        // Meanwhile the coarser tiles kept stand in for it, the nearest level first found.
        const QRectF target = tileRect(wanted);
        for (int coarser = level - 1; coarser >= std::max(kSmallestLevel, level - 12); --coarser) {
            const QSize coarsePixels = pagePixelSize(page, coarser);
            const double coarseAcross =
                m_limits.tileSize * pageSize(page).width() / coarsePixels.width();
            const double coarseDown =
                m_limits.tileSize * pageSize(page).height() / coarsePixels.height();
            const int c0 = std::max(0, int(std::floor(target.left() / coarseAcross)));
            const int c1 = int(std::floor((target.right() - 1e-9) / coarseAcross));
            const int r0 = std::max(0, int(std::floor(target.top() / coarseDown)));
            const int r1 = int(std::floor((target.bottom() - 1e-9) / coarseDown));
            bool found = true;
            for (int r = r0; r <= r1 && found; ++r)
                for (int c = c0; c <= c1 && found; ++c)
                    found = m_cache.contains(PlanTile{page, coarser, c, r});
            if (!found)
                continue;
            for (int r = r0; r <= r1; ++r) {
                for (int c = c0; c <= c1; ++c) {
                    const PlanTile stand{page, coarser, c, r};
                    const QRectF standRect = tileRect(stand);
                    const QRectF part = standRect & target;
                    if (part.isEmpty())
                        continue;
                    const QImage image = m_cache.peek(stand);
                    const double x = image.width() / standRect.width();
                    const double y = image.height() / standRect.height();
                    const QRectF source((part.x() - standRect.x()) * x,
                                        (part.y() - standRect.y()) * y, part.width() * x,
                                        part.height() * y);
                    painter.drawImage(part, image, source);
                }
            }
            break;
        }
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    return whole;
}

QImage PlanDocument::thumbnail(int page)
{
    return m_cache.find(PlanTile{page, PlanTile::kThumbnailLevel, 0, 0});
}

void PlanDocument::requestThumbnail(int page)
{
    requestTile(PlanTile{page, PlanTile::kThumbnailLevel, 0, 0});
}

} // namespace dulo
