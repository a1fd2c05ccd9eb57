#include "ui/busyindicator.h"

#include <QGuiApplication>
#include <QStatusBar>

namespace tav {

BusyIndicator::BusyIndicator(QStatusBar &statusBar, const QString &message) : m_statusBar(statusBar)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_statusBar.showMessage(message);
    // The work runs before the event loop paints again: the message is painted now.
    m_statusBar.repaint();
}

BusyIndicator::~BusyIndicator()
{
    m_statusBar.clearMessage();
    QGuiApplication::restoreOverrideCursor();
}

}  // namespace tav
