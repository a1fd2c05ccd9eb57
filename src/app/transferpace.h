#pragma once

#include <QtGlobal>
#include <deque>

namespace tav {

// The pace a download must keep: at least `minBytes` in any `windowMs` milliseconds from its
// start on. Told the bytes received so far as they come, it says from when, should nothing more
// arrive, the last `windowMs` will have brought fewer.
class TransferPace {
public:
    TransferPace(qint64 windowMs, qint64 minBytes);

    // `totalBytes` have arrived by `atMs` milliseconds after the start.
    void received(qint64 atMs, qint64 totalBytes);
    // Milliseconds after the start.
    qint64 fallsBehindAt() const;

private:
    struct Arrival {
        qint64 atMs;
        qint64 totalBytes;
    };
    qint64 m_windowMs;
    qint64 m_minBytes;
    // From the oldest arrival without which the bytes since would be too few: once it leaves the
    // window, the pace is not kept.
    std::deque<Arrival> m_arrivals;
};

}  // namespace tav
