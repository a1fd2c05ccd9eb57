#pragma once

#include <QString>

class QStatusBar;

namespace tav {

// Shows that the program is working on something the user waits for: the wait cursor over the
// whole program and a message in the status bar, both taken back when the guard goes, however
// the work ends (an exception included).
class BusyIndicator {
public:
    BusyIndicator(QStatusBar &statusBar, const QString &message);
    ~BusyIndicator();
    BusyIndicator(const BusyIndicator &) = delete;
    BusyIndicator &operator=(const BusyIndicator &) = delete;

private:
    QStatusBar &m_statusBar;
};

}  // namespace tav
