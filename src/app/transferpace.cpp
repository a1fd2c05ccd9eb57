#include "app/transferpace.h"

namespace tav {

TransferPace::TransferPace(qint64 windowMs, qint64 minBytes) : m_windowMs(windowMs), m_minBytes(minBytes), m_arrivals{{0, 0}} {}

void TransferPace::received(qint64 atMs, qint64 totalBytes)
{
    if (totalBytes <= m_arrivals.back().totalBytes)
        return;
    m_arrivals.push_back({atMs, totalBytes});
    // An arrival whose later bytes alone make the pace no longer decides anything.
    while (m_arrivals.size() > 1 && m_arrivals.front().totalBytes <= totalBytes - m_minBytes)
        m_arrivals.pop_front();
}

qint64 TransferPace::fallsBehindAt() const
{
    return m_arrivals.front().atMs + m_windowMs;
}

}  // namespace tav
