#pragma once

#include <QHash>
#include <QImage>

#include <list>
#include <utility>

namespace dulo {

// One square of a plan's page as rendered at one zoom level: the page, the level (the zoom is
// PlanDocument::zoomOfLevel), and its column and row in the grid of tiles of that level. The
// page's thumbnail is the tile of level kThumbnailLevel at 0, 0.
struct PlanTile
{
    int page = 0;
    int level = 0;
    int column = 0;
    int row = 0;

    static constexpr int kThumbnailLevel = -1000;

    friend bool operator==(const PlanTile &, const PlanTile &) = default;
};

inline size_t qHash(const PlanTile &tile, size_t seed = 0)
{
    return qHashMulti(seed, tile.page, tile.level, tile.column, tile.row);
}

// The rendered tiles of a plan, the most recently used kept within a budget of bytes: a tile
// added beyond it pushes out the ones looked at longest ago. Main thread only.
class PlanTileCache
{
public:
    explicit PlanTileCache(qint64 budgetBytes);

    qint64 budget() const { return m_budget; }
    // A smaller budget drops the oldest tiles now.
    void setBudget(qint64 budgetBytes);
    qint64 bytes() const { return m_bytes; }
    int tileCount() const { return static_cast<int>(m_index.size()); }

    bool contains(const PlanTile &tile) const { return m_index.contains(tile); }
    // The tile, now the most recently used; a null image when it is not kept.
    QImage find(const PlanTile &tile);
    // The tile without touching its place in the order (for a fallback drawn under others).
    QImage peek(const PlanTile &tile) const;
    // Keeps the image as the tile (replacing what was kept); an image larger than the whole
    // budget is not kept.
    void insert(const PlanTile &tile, const QImage &image);
    void clear();

    static qint64 bytesOf(const QImage &image) { return image.sizeInBytes(); }

private:
    using Entry = std::pair<PlanTile, QImage>;
    void evictTo(qint64 budgetBytes);

    qint64 m_budget;
    qint64 m_bytes = 0;
    std::list<Entry> m_order; // most recently used first
    QHash<PlanTile, std::list<Entry>::iterator> m_index;
};

} // namespace dulo
