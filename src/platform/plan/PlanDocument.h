#pragma once

#include "platform/plan/PlanTileCache.h"

#include <QByteArray>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QThreadPool>

#include <deque>
#include <optional>
#include <vector>

class QIODevice;
class QPainter;
class QPdfDocument;

namespace dulo {

// A plan the walls are traced over: a PDF of drawings, or a scanned sheet as a PNG, JPEG or
// TIFF picture (one page). Its pages are measured in PDF points (1/72 of a drawing inch) from
// their top-left corner, y down; a picture's pixels are points at the resolution it gives
// (72 pixels an inch when it gives none).
//
// The pages are drawn in tiles on worker threads: the canvas asks for the tiles it shows
// (requestTile, or drawPage, which asks for what it lacks), gets tileReady as each one is done,
// and never waits. The tiles are kept within a budget of memory, the ones looked at longest ago
// given up first. What cannot be used (a damaged file, a page too large, a picture too large to
// hold) is refused with a message that names the file and why.
class PlanDocument : public QObject
{
    Q_OBJECT

public:
    enum class Kind { None, Pdf, Image };
    enum class OpenResult {
        Opened,
        // A PDF locked with a password: give it with openWithPassword.
        NeedsPassword,
        // Refused: message() says why. Nothing of the plan is open.
        Refused
    };

    // What a plan may take. A picture larger than imageBytes is read at a lower resolution
    // where its format allows that, and refused where it does not.
    struct Limits
    {
        qint64 cacheBytes = 256LL * 1024 * 1024;
        qint64 imageBytes = 256LL * 1024 * 1024;
        double largestPageInches = 200.0;
        int tileSize = 512;
        int thumbnailSide = 200;
    };

    explicit PlanDocument(QObject *parent = nullptr);
    explicit PlanDocument(const Limits &limits, QObject *parent = nullptr);
    ~PlanDocument() override;

    // Opens the plan at `path` (closing the one open): a PDF by its first bytes, else a picture.
    OpenResult open(const QString &path);
    // The password of the PDF that open() said needs one. A wrong one says so and asks again
    // (NeedsPassword).
    OpenResult openWithPassword(const QString &password);
    void close();

    bool isOpen() const { return m_kind != Kind::None; }
    Kind kind() const { return m_kind; }
    QString path() const { return m_path; }
    // What the last open said: why it was refused, what it needs, or a note on what was opened
    // (a picture read at a lower resolution); empty when there is nothing to say.
    QString message() const { return m_message; }
    // The SHA-256 of the file's bytes as read at open, in hex: whether the plan changed since
    // the walls were traced over it.
    QByteArray sha256() const { return m_sha256; }
    // The SHA-256 of any file in hex, read in blocks; empty, with why, when it cannot be read.
    static QByteArray hashFile(const QString &path, QString *error = nullptr);
    static QByteArray hashDevice(QIODevice &device);

    int pageCount() const { return m_pageCount; }
    // The size of a page in points (read the first time it is asked for).
    QSizeF pageSize(int page) const;
    // Why a page cannot be drawn (larger than the largest page a plan may have), or empty.
    QString pageProblem(int page) const;

    // Zoom levels: a tile of level L is drawn at 2^(L/4) pixels per point. levelForZoom gives
    // the level at or just above a zoom, so that a tile is never enlarged on the screen.
    static constexpr int kSmallestLevel = -32;
    static constexpr int kLargestLevel = 32;
    static double zoomOfLevel(int level);
    static int levelForZoom(double pixelsPerPoint);
    // The page's size in pixels at a level, and its grid of tiles.
    QSize pagePixelSize(int page, int level) const;
    int columnCount(int page, int level) const;
    int rowCount(int page, int level) const;
    // Where a tile lies on its page, in points.
    QRectF tileRect(const PlanTile &tile) const;
    int tileSize() const { return m_limits.tileSize; }

    // The tile if it is kept, else a null image.
    QImage tile(const PlanTile &tile);
    // Draws the tile on a worker thread unless it is kept or on its way; tileReady or
    // renderFailed follows.
    void requestTile(const PlanTile &tile);
    // Drops the requests no worker has started (the canvas moved on).
    void cancelRequests();
    // Draws the part `visible` (in points) of a page with `painter`, whose transformation
    // takes page points to the device, at `pixelsPerPoint` device pixels a point: the tiles
    // kept of the level of that zoom, and for each one missing the tiles kept of coarser levels
    // in its place while it is drawn. Asks for the missing ones; true when none were missing.
    bool drawPage(QPainter &painter, int page, const QRectF &visible, double pixelsPerPoint);
    // The part `area` (in points) of a page drawn at once on the calling thread, at
    // `pixelsPerPoint` pixels a point, on white: for printing, where nothing waits on a tile.
    // `drawn` gets the part of the page the picture shows, `area` within the page and rounded
    // out to whole pixels. A null picture, with why, when the page cannot be drawn or the
    // picture would take more than Limits::imageBytes.
    QImage renderArea(int page, const QRectF &area, double pixelsPerPoint, QRectF &drawn,
                      QString *error = nullptr) const;

    // The page as a picture no larger than Limits::thumbnailSide on a side, if it is kept.
    QImage thumbnail(int page);
    void requestThumbnail(int page);

    qint64 cacheBytes() const { return m_cache.bytes(); }
    qint64 cacheBudget() const { return m_cache.budget(); }
    void setCacheBudget(qint64 bytes) { m_cache.setBudget(bytes); }
    // How many tiles are asked for and not yet done.
    int pendingCount() const { return static_cast<int>(m_pending.size()); }

signals:
    void tileReady(const dulo::PlanTile &tile);
    void thumbnailReady(int page);
    void renderFailed(int page, const QString &message);

private:
    struct Job
    {
        PlanTile tile;
        QSize pagePixels; // the whole page at the tile's level
        QRect clip;       // the tile within it
        quint64 generation = 0;
    };

    OpenResult openPdf();
    OpenResult loadPdf(bool passwordGiven);
    OpenResult openImage();
    OpenResult refuse(const QString &why);
    QString quotedName() const;
    void enqueue(const Job &job);
    void work();
    QImage render(const Job &job, QString &error) const;
    void finished(const Job &job, const QImage &image, const QString &error);

    Limits m_limits;
    Kind m_kind = Kind::None;
    QString m_path;
    QString m_message;
    QByteArray m_sha256;
    int m_pageCount = 0;
    QPdfDocument *m_pdf = nullptr;
    // A picture plan's pixels, and its one page's size in points.
    QImage m_image;
    QSizeF m_imagePage;
    mutable std::vector<std::optional<QSizeF>> m_pageSizes;

    PlanTileCache m_cache;
    QSet<PlanTile> m_pending;
    quint64 m_generation = 0;

    // Shared with the workers.
    QMutex m_queueMutex;
    std::deque<Job> m_queue; // newest first: what the canvas shows now comes first
    int m_workers = 0;
    QThreadPool m_pool;
};

} // namespace dulo
