// The plans the walls are traced over: PDF plans written by ReportLab (tests/ui/make_plans.py,
// run with the system's python3) and scanned sheets drawn here, opened, drawn in tiles and
// measured; and the plans that must be refused or kept within memory.

#include "platform/plan/PlanDocument.h"
#include "takeoff/DULOPlanScale.h"

#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>

#include <cmath>
#include <vector>

#include <sys/resource.h>

using dulo::PlanDocument;
using dulo::PlanTile;
using dulo::PlanTileCache;

namespace {

// Where make_plans.py puts the basement's corner (0', 0'), in inches from the sheet's
// bottom-left, and how far below the front wall its 40' dimension runs, in feet.
constexpr double kOriginInches = 1.5;
constexpr double kDimensionBelowFeet = 3.0;

// A point of the basement drawn `inchesPerFoot` to the foot, in page points (y down).
QPointF basementPoint(double xFeet, double yFeet, double inchesPerFoot, double pageHeight)
{
    return {(kOriginInches + xFeet * inchesPerFoot) * 72.0,
            pageHeight - (kOriginInches + yFeet * inchesPerFoot) * 72.0};
}

// Points on the walls, and points a foot or more from any line (inside the rooms).
const QPointF kOnWalls[] = {{5, 0},   {14, 1}, {20, 2},  {33, 0}, {40, 18},
                            {30, 36}, {0, 10}, {20, 30}, {26, 1}};
const QPointF kOffWalls[] = {{5, 5}, {30, 10}, {10, 30}, {25, 30}, {20, 20}};

bool darkNear(const QImage &image, QPointF pixel, int radius)
{
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p = pixel.toPoint() + QPoint(dx, dy);
            if (image.rect().contains(p) && qGray(image.pixel(p)) < 128)
                return true;
        }
    }
    return false;
}

long peakMemoryKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray pngChunk(const char *type, const QByteArray &body)
{
    QByteArray typed = QByteArray(type, 4) + body;
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(body.size()), chunk.data());
    chunk += typed;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(crc32(typed), crc.data());
    return chunk + crc;
}

// A PNG of a few hundred bytes whose header says it is width x height pixels of colour and
// alpha: its one block of pixels holds a row or so.
QByteArray claimingPng(quint32 width, quint32 height)
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(width, header.data());
    qToBigEndian<quint32>(height, header.data() + 4);
    header[8] = 8; // bits per channel
    header[9] = 6; // colour and alpha
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", qCompress(QByteArray(256, '\0')).mid(4)) + pngChunk("IEND", {});
}

} // namespace

class PlanDocumentTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;

    QString plan(const char *name) const { return m_folder.filePath(QString::fromLatin1(name)); }

    void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    static bool waitForTiles(PlanDocument &document)
    {
        return QTest::qWaitFor([&] { return document.pendingCount() == 0; }, 60000);
    }

    // The whole page as the canvas composites it at `zoom` pixels a point, once every tile
    // asked for has come.
    static QImage composite(PlanDocument &document, int page, double zoom)
    {
        const QSizeF size = document.pageSize(page);
        QImage image(
            QSize(int(std::ceil(size.width() * zoom)), int(std::ceil(size.height() * zoom))),
            QImage::Format_ARGB32_Premultiplied);
        for (int attempt = 0; attempt < 3; ++attempt) {
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.scale(zoom, zoom);
            const bool whole = document.drawPage(painter, page, QRectF(QPointF(), size), zoom);
            painter.end();
            if (whole)
                return image;
            if (!waitForTiles(document))
                break;
        }
        return {};
    }

    // Draws the basement as a scan of a 17" x 11" sheet at 100 pixels an inch.
    static QImage scannedBasement()
    {
        QImage image(1700, 1100, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.setDotsPerMeterX(qRound(100 / 0.0254));
        image.setDotsPerMeterY(qRound(100 / 0.0254));
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 6));
        painter.scale(100.0 / 72.0, 100.0 / 72.0);
        const double height = 11 * 72.0;
        const QPointF outline[] = {{0, 0},  {14, 0}, {14, 2},  {26, 2},
                                   {26, 0}, {40, 0}, {40, 36}, {0, 36}};
        QPolygonF polygon;
        for (const QPointF &p : outline)
            polygon << basementPoint(p.x(), p.y(), 0.25, height);
        painter.drawPolygon(polygon);
        painter.drawLine(basementPoint(20, 36, 0.25, height), basementPoint(20, 24, 0.25, height));
        return image;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QProcess python;
        python.start(QStringLiteral(DULO_PYTHON3),
                     {QStringLiteral(DULO_PLAN_SCRIPT), m_folder.path()});
        QVERIFY(python.waitForFinished(120000));
        QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    }

    // The basement at each scale: the page's size, the walls where they were drawn (and
    // nothing between them), and the 40' dimension, found in the pixels and picked at its two
    // ends, giving the scale it was drawn at within 0.1 %.
    void drawsTheBasementAndCalculatesItsScale_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSizeF>("pageInches");
        QTest::addColumn<double>("inchesPerFoot");
        QTest::addColumn<QString>("scale");
        QTest::newRow("1/4 inch") << QStringLiteral("basement-quarter.pdf") << QSizeF(17, 11)
                                  << 0.25 << QStringLiteral("1/4\" = 1'-0\"");
        QTest::newRow("1:50") << QStringLiteral("basement-metric.pdf")
                              << QSizeF(420 / 25.4, 297 / 25.4) << 12.0 / 50.0
                              << QStringLiteral("1:50");
    }
    void drawsTheBasementAndCalculatesItsScale()
    {
        QFETCH(QString, file);
        QFETCH(QSizeF, pageInches);
        QFETCH(double, inchesPerFoot);
        QFETCH(QString, scale);
        PlanDocument document;
        QCOMPARE(document.open(m_folder.filePath(file)), PlanDocument::OpenResult::Opened);
        QCOMPARE(document.kind(), PlanDocument::Kind::Pdf);
        QCOMPARE(document.pageCount(), 1);
        const QSizeF size = document.pageSize(0);
        QVERIFY(std::abs(size.width() - pageInches.width() * 72) < 0.5);
        QVERIFY(std::abs(size.height() - pageInches.height() * 72) < 0.5);
        QVERIFY(document.pageProblem(0).isEmpty());

        constexpr double zoom = 4.0; // level 8: exactly 4 pixels a point
        QCOMPARE(PlanDocument::zoomOfLevel(PlanDocument::levelForZoom(zoom)), zoom);
        const QImage image = composite(document, 0, zoom);
        QVERIFY(!image.isNull());
        for (const QPointF &p : kOnWalls)
            QVERIFY2(darkNear(image,
                              basementPoint(p.x(), p.y(), inchesPerFoot, size.height()) * zoom, 3),
                     qPrintable(QStringLiteral("on %1, %2").arg(p.x()).arg(p.y())));
        for (const QPointF &p : kOffWalls)
            QVERIFY2(!darkNear(image,
                               basementPoint(p.x(), p.y(), inchesPerFoot, size.height()) * zoom, 6),
                     qPrintable(QStringLiteral("off %1, %2").arg(p.x()).arg(p.y())));

        // The dimension line's row, scanned for its two ends (the outer edges of its ticks).
        const QPointF left = basementPoint(0, -kDimensionBelowFeet, inchesPerFoot, size.height());
        const int row = int(left.y() * zoom);
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, row)) < 160) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        QVERIFY(first >= 0 && last > first);
        const DULOPlanScaleResult result = DULOPlanScaleCalculator::calculateScaleWithPoints(
            {(first + 0.5) / zoom, row / zoom}, {(last + 0.5) / zoom, row / zoom}, "40'");
        QVERIFY2(result.scale, result.reason.c_str());
        const auto drawn = DULOPlanScale::getOfferedScaleWithLabel(scale.toStdString());
        QVERIFY(drawn);
        const double off = result.scale->inchesPerDrawingInch / drawn->inchesPerDrawingInch - 1.0;
        QVERIFY2(std::abs(off) < 0.001,
                 qPrintable(QString::number(off * 100) + QStringLiteral(" %")));
        QCOMPARE(DULOPlanScale::getNearestOfferedScale(*result.scale, 0.01)->label, drawn->label);
    }

    // A sheet turned a quarter clockwise (/Rotate 90) as poppler shows it: ReportLab draws on
    // an 11" x 17" sheet that is shown 17" x 11". The tiles must turn with it.
    void drawsATurnedSheetAsItIsShown()
    {
        PlanDocument document;
        QCOMPARE(document.open(plan("turned.pdf")), PlanDocument::OpenResult::Opened);
        QCOMPARE(document.pageSize(0), QSizeF(1224, 792));
        const double zoom = 2.0;
        const QImage image = composite(document, 0, zoom);
        QVERIFY(!image.isNull());
        // A point drawn u, v from the drawn sheet's bottom-left is shown at v, u from the top-left.
        const auto shown = [](QPointF feet) {
            const double u = (kOriginInches + feet.x() * 0.25) * 72.0;
            const double v = (kOriginInches + feet.y() * 0.25) * 72.0;
            return QPointF(v, u);
        };
        int checked = 0;
        for (const QPointF &p : kOnWalls) {
            if (shown(p).y() > 780) // beyond the sheet as drawn
                continue;
            ++checked;
            QVERIFY2(darkNear(image, shown(p) * zoom, 3),
                     qPrintable(QStringLiteral("on %1, %2").arg(p.x()).arg(p.y())));
        }
        QVERIFY(checked >= 6);
        for (const QPointF &p : kOffWalls)
            QVERIFY(!darkNear(image, shown(p) * zoom, 6));
    }

    // Scanned sheets: the page is the sheet at the resolution the picture gives, the walls where
    // they were drawn, whatever the format.
    void drawsAScannedSheet_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("blackAndWhite"); // one bit a pixel, as most plan scans are
        QTest::newRow("PNG") << QStringLiteral("png") << false;
        QTest::newRow("JPEG") << QStringLiteral("jpg") << false;
        QTest::newRow("TIFF") << QStringLiteral("tif") << false;
        QTest::newRow("TIFF, black and white") << QStringLiteral("tif") << true;
        QTest::newRow("PNG, black and white") << QStringLiteral("png") << true;
    }
    void drawsAScannedSheet()
    {
        QFETCH(QString, format);
        QFETCH(bool, blackAndWhite);
        const QString path = m_folder.filePath(QStringLiteral("scan.") + format);
        QImage sheet = scannedBasement();
        if (blackAndWhite)
            sheet = sheet.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
        QImageWriter writer(path);
        QVERIFY2(writer.write(sheet), qPrintable(writer.errorString()));
        PlanDocument document;
        QCOMPARE(document.open(path), PlanDocument::OpenResult::Opened);
        QCOMPARE(document.kind(), PlanDocument::Kind::Image);
        QCOMPARE(document.pageCount(), 1);
        QVERIFY(document.message().isEmpty());
        const QSizeF size = document.pageSize(0);
        QVERIFY2(std::abs(size.width() - 17 * 72) < 0.5 && std::abs(size.height() - 11 * 72) < 0.5,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
        const double zoom = 2.0;
        const QImage image = composite(document, 0, zoom);
        QVERIFY(!image.isNull());
        for (const QPointF &p : kOnWalls)
            QVERIFY(darkNear(image, basementPoint(p.x(), p.y(), 0.25, size.height()) * zoom, 3));
        for (const QPointF &p : kOffWalls)
            QVERIFY(!darkNear(image, basementPoint(p.x(), p.y(), 0.25, size.height()) * zoom, 6));
    }

    // While the tiles of a closer zoom are on their way, the coarser ones kept stand in for
    // them: a zoom never shows an empty page.
    void aZoomShowsTheCoarserTilesMeanwhile()
    {
        PlanDocument document;
        QCOMPARE(document.open(plan("basement-quarter.pdf")), PlanDocument::OpenResult::Opened);
        const QSizeF size = document.pageSize(0);
        QVERIFY(!composite(document, 0, 1.0).isNull());

        const double zoom = 4.0;
        QImage image(QSize(int(size.width() * zoom), int(size.height() * zoom)),
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(zoom, zoom);
        QVERIFY(!document.drawPage(painter, 0, QRectF(QPointF(), size), zoom));
        painter.end();
        QVERIFY(document.pendingCount() > 0);
        for (const QPointF &p : kOnWalls)
            QVERIFY(darkNear(image, basementPoint(p.x(), p.y(), 0.25, size.height()) * zoom, 6));
        QVERIFY(waitForTiles(document));
    }

    void hashesTheFileBytes()
    {
        for (const char *name : {"basement-quarter.pdf", "many.pdf", "locked.pdf"}) {
            QFile file(plan(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray expected =
                QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
            QCOMPARE(PlanDocument::hashFile(plan(name)), expected);
            PlanDocument document;
            document.open(plan(name));
            QCOMPARE(document.sha256(), expected);
        }
        QString error;
        QVERIFY(PlanDocument::hashFile(plan("nothing-here.pdf"), &error).isEmpty());
        QVERIFY(!error.isEmpty());
    }

    void asksForThePasswordOfALockedPlan()
    {
        PlanDocument document;
        QCOMPARE(document.open(plan("locked.pdf")), PlanDocument::OpenResult::NeedsPassword);
        QVERIFY(!document.isOpen());
        QCOMPARE(document.message(), QStringLiteral("\"locked.pdf\" needs a password."));
        QCOMPARE(document.openWithPassword(QStringLiteral("guess")),
                 PlanDocument::OpenResult::NeedsPassword);
        QVERIFY(document.message().contains(QStringLiteral("that one is not it")));
        QCOMPARE(document.openWithPassword(QStringLiteral("secret")),
                 PlanDocument::OpenResult::Opened);
        QCOMPARE(document.pageCount(), 1);
        const QImage image = composite(document, 0, 1.0);
        QVERIFY(!image.isNull());
        QVERIFY(darkNear(image, basementPoint(5, 0, 0.25, document.pageSize(0).height()), 2));
    }

    // Files that are no plan, each refused with its name and why; nothing stays open.
    void refusesWhatIsNoPlan_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
        QTest::addColumn<QString>("why");
        QFile quarter(plan("basement-quarter.pdf"));
        QVERIFY(quarter.open(QIODevice::ReadOnly));
        const QByteArray pdf = quarter.readAll();
        QTest::newRow("missing") << QStringLiteral("gone.pdf") << QByteArray()
                                 << QStringLiteral("cannot be opened as a plan");
        QTest::newRow("cut short") << QStringLiteral("cut.pdf") << pdf.left(pdf.size() / 3)
                                   << QStringLiteral("damaged or is not a PDF");
        QTest::newRow("a header and noise")
            << QStringLiteral("noise.pdf") << QByteArray("%PDF-1.7\n\x01\x02\x03 garbage ")
            << QStringLiteral("damaged or is not a PDF");
        QTest::newRow("words") << QStringLiteral("notes.pdf")
                               << QByteArray("Footing at 4' below grade\n")
                               << QStringLiteral("neither a PDF nor a PNG, JPEG or TIFF");
        QTest::newRow("a PNG claiming 30,000 x 30,000")
            << QStringLiteral("claims.png") << claimingPng(30000, 30000)
            << QStringLiteral(
                   "its picture of 30000 × 30000 pixels is damaged or too large to read");
        QTest::newRow("a PNG cut short")
            << QStringLiteral("short.png") << claimingPng(2000, 1000) << QStringLiteral("damaged");
    }
    void refusesWhatIsNoPlan()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        const QString path = m_folder.filePath(name);
        if (!bytes.isEmpty())
            write(path, bytes);
        QVERIFY(bytes.isEmpty() || QFile(path).size() < 4096);
        PlanDocument document;
        const long peakBefore = peakMemoryKilobytes();
        QCOMPARE(document.open(path), PlanDocument::OpenResult::Refused);
        // Refused from what the file says, not after the memory it claims was taken.
        QVERIFY(peakMemoryKilobytes() - peakBefore < 128 * 1024);
        QVERIFY(!document.isOpen());
        QCOMPARE(document.pageCount(), 0);
        QVERIFY2(document.message().startsWith(QStringLiteral("\"") + name + QStringLiteral("\"")),
                 qPrintable(document.message()));
        QVERIFY2(document.message().contains(why), qPrintable(document.message()));
    }

    // A picture larger than a plan may take: a JPEG or PNG is read at a resolution that fits,
    // and says so; a TIFF, which cannot be read smaller, is refused.
    void readsALargePictureSmallerOrRefusesIt_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("opens");
        QTest::newRow("JPEG") << QStringLiteral("jpg") << true;
        QTest::newRow("PNG") << QStringLiteral("png") << true;
        QTest::newRow("TIFF") << QStringLiteral("tif") << false;
    }
    void readsALargePictureSmallerOrRefusesIt()
    {
        QFETCH(QString, format);
        QFETCH(bool, opens);
        PlanDocument::Limits limits;
        limits.imageBytes = 2 * 1024 * 1024;
        const QString path = m_folder.filePath(QStringLiteral("large.") + format);
        QVERIFY(scannedBasement().save(path)); // 1700 x 1100: over 7 MB as read
        PlanDocument document(limits);
        if (!opens) {
            QCOMPARE(document.open(path), PlanDocument::OpenResult::Refused);
            QCOMPARE(document.message(),
                     QStringLiteral("\"large.tif\" cannot be opened as a plan: its 1700 × 1100 "
                                    "pixels would take 8 MB, more than the 2 MB a plan may take."));
            return;
        }
        QCOMPARE(document.open(path), PlanDocument::OpenResult::Opened);
        QVERIFY2(document.message().contains(QStringLiteral("1700 × 1100 pixels are shown at")),
                 qPrintable(document.message()));
        // Still the same sheet: the page keeps its size, the walls their places.
        const QSizeF size = document.pageSize(0);
        QVERIFY2(std::abs(size.width() - 17 * 72) < 1.0 && std::abs(size.height() - 11 * 72) < 1.0,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
        const QImage image = composite(document, 0, 1.0);
        for (const QPointF &p : kOnWalls)
            QVERIFY(darkNear(image, basementPoint(p.x(), p.y(), 0.25, size.height()), 3));
    }

    void namesAPageTooLargeAndDrawsNothingOfIt()
    {
        PlanDocument document;
        QCOMPARE(document.open(plan("huge.pdf")), PlanDocument::OpenResult::Opened);
        QCOMPARE(document.pageSize(0), QSizeF(21600, 21600));
        QCOMPARE(document.pageProblem(0),
                 QStringLiteral("Page 1 of \"huge.pdf\" is 300\" × 300\", larger than the "
                                "200\" × 200\" a plan's page may be."));
        QSignalSpy failed(&document, &PlanDocument::renderFailed);
        document.requestTile(PlanTile{0, 0, 0, 0});
        document.requestThumbnail(0);
        QCOMPARE(failed.size(), 2);
        QCOMPARE(failed.at(0).at(1).toString(), document.pageProblem(0));
        QCOMPARE(document.pendingCount(), 0);
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        QVERIFY(!document.drawPage(painter, 0, QRectF(0, 0, 64, 64), 1.0));
        QCOMPARE(document.cacheBytes(), 0);
    }

    // 2,000 pages are listed as they are asked for, and their thumbnails kept within the budget
    // however many are drawn: the ones looked at last stay.
    void keepsTheThumbnailsOfALargeSetWithinTheBudget()
    {
        PlanDocument document;
        QCOMPARE(document.open(plan("many.pdf")), PlanDocument::OpenResult::Opened);
        QCOMPARE(document.pageCount(), 2000);
        QCOMPARE(document.pageSize(1999), QSizeF(72, 72));
        constexpr qint64 budget = 2 * 1024 * 1024;
        document.setCacheBudget(budget);
        QSignalSpy ready(&document, &PlanDocument::thumbnailReady);
        for (int page = 0; page < document.pageCount(); ++page) {
            document.requestThumbnail(page);
            if (page % 200 == 199)
                QVERIFY(waitForTiles(document));
            QVERIFY(document.cacheBytes() <= budget);
        }
        QVERIFY(waitForTiles(document));
        QCOMPARE(ready.size(), 2000);
        QVERIFY(document.cacheBytes() <= budget);
        QVERIFY(document.thumbnail(0).isNull());
        // Asked for again, the last page's is drawn again (or still kept).
        document.requestThumbnail(1999);
        QVERIFY(waitForTiles(document));
        const QImage last = document.thumbnail(1999);
        QVERIFY(!last.isNull());
        QVERIFY(std::max(last.width(), last.height()) <= 200);
        QVERIFY(darkNear(last, QPointF(last.width() / 2.0, last.height() / 2.0), 3));
    }

    // The tiles of a 36" x 24" sheet close up, far beyond the budget together: the budget
    // holds, and the tiles kept are the last drawn.
    void keepsManyTilesWithinTheBudget()
    {
        PlanDocument document;
        QCOMPARE(document.open(plan("sheet.pdf")), PlanDocument::OpenResult::Opened);
        constexpr qint64 budget = 16 * 1024 * 1024;
        document.setCacheBudget(budget);
        const int level = PlanDocument::levelForZoom(8.0);
        const int columns = document.columnCount(0, level);
        const int rows = document.rowCount(0, level);
        QVERIFY(qint64(columns) * rows * document.tileSize() * document.tileSize() * 4 >
                10 * budget);
        QSignalSpy ready(&document, &PlanDocument::tileReady);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column)
                document.requestTile(PlanTile{0, level, column, row});
            QVERIFY(waitForTiles(document));
            QVERIFY(document.cacheBytes() <= budget);
        }
        QCOMPARE(ready.size(), columns * rows);
        // What is kept is of the last row drawn; nothing of the first.
        int keptOfLastRow = 0;
        for (int column = 0; column < columns; ++column) {
            keptOfLastRow += document.tile(PlanTile{0, level, column, rows - 1}).isNull() ? 0 : 1;
            QVERIFY(document.tile(PlanTile{0, level, column, 0}).isNull());
        }
        QVERIFY(keptOfLastRow > 0);
    }

    // The canvas moved on: what no worker has started is dropped. A plan closed or replaced
    // while its tiles are drawn gets none of them afterwards.
    void dropsWhatIsNoLongerWanted()
    {
        PlanDocument document;
        QCOMPARE(document.open(plan("sheet.pdf")), PlanDocument::OpenResult::Opened);
        const int level = PlanDocument::levelForZoom(8.0);
        QSignalSpy ready(&document, &PlanDocument::tileReady);
        int asked = 0;
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < document.columnCount(0, level); ++column, ++asked)
                document.requestTile(PlanTile{0, level, column, row});
        }
        document.cancelRequests();
        QVERIFY(waitForTiles(document));
        QVERIFY(ready.size() < asked);

        for (int column = 0; column < document.columnCount(0, level); ++column)
            document.requestTile(PlanTile{0, level, column, 6});
        // Long enough for the workers to finish some, whose word waits in the event queue.
        QThread::msleep(300);
        QCOMPARE(document.open(plan("basement-quarter.pdf")), PlanDocument::OpenResult::Opened);
        const qsizetype before = ready.size();
        QTest::qWait(200);
        QCOMPARE(ready.size(), before);
        QCOMPARE(document.cacheBytes(), 0);
        QCOMPARE(document.pendingCount(), 0);
    }

    void theCacheGivesUpTheTileLookedAtLongestAgo()
    {
        QImage tile(16, 16, QImage::Format_ARGB32_Premultiplied); // 1 KB
        PlanTileCache cache(3 * tile.sizeInBytes());
        const PlanTile a{0, 0, 0, 0}, b{0, 0, 1, 0}, c{0, 0, 2, 0}, d{0, 0, 3, 0};
        cache.insert(a, tile);
        cache.insert(b, tile);
        cache.insert(c, tile);
        QVERIFY(!cache.find(a).isNull()); // a is now the newest; b the oldest
        cache.insert(d, tile);
        QVERIFY(cache.contains(a) && !cache.contains(b) && cache.contains(c) && cache.contains(d));
        QCOMPARE(cache.bytes(), 3 * tile.sizeInBytes());
        cache.insert(a, QImage(64, 64, QImage::Format_ARGB32_Premultiplied)); // beyond it all
        QVERIFY(!cache.contains(a));
        cache.setBudget(tile.sizeInBytes());
        QCOMPARE(cache.tileCount(), 1);
        QVERIFY(cache.contains(d));
    }
};

QTEST_MAIN(PlanDocumentTest)
#include "plandocument_test.moc"
