#include "platform/plan/PlanTileCache.h"

#include <algorithm>

namespace dulo {

PlanTileCache::PlanTileCache(qint64 budgetBytes) : m_budget(std::max<qint64>(budgetBytes, 0)) {}

void PlanTileCache::setBudget(qint64 budgetBytes)
{
    m_budget = std::max<qint64>(budgetBytes, 0);
    evictTo(m_budget);
}

QImage PlanTileCache::find(const PlanTile &tile)
{
    const auto found = m_index.constFind(tile);
    if (found == m_index.cend())
        return {};
    m_order.splice(m_order.begin(), m_order, found.value());
    return found.value()->second;
}

QImage PlanTileCache::peek(const PlanTile &tile) const
{
    const auto found = m_index.constFind(tile);
    return found == m_index.cend() ? QImage() : found.value()->second;
}

void PlanTileCache::insert(const PlanTile &tile, const QImage &image)
{
    const auto found = m_index.find(tile);
    if (found != m_index.end()) {
        m_bytes -= bytesOf(found.value()->second);
        m_order.erase(found.value());
        m_index.erase(found);
    }
    const qint64 size = bytesOf(image);
    if (image.isNull() || size > m_budget)
        return;
    evictTo(m_budget - size);
    m_order.emplace_front(tile, image);
    m_index.insert(tile, m_order.begin());
    m_bytes += size;
}

void PlanTileCache::clear()
{
    m_index.clear();
    m_order.clear();
    m_bytes = 0;
}

void PlanTileCache::evictTo(qint64 budgetBytes)
{
    while (m_bytes > budgetBytes && !m_order.empty()) {
        const Entry &oldest = m_order.back();
        m_bytes -= bytesOf(oldest.second);
        m_index.remove(oldest.first);
        m_order.pop_back();
    }
}

} // namespace dulo
