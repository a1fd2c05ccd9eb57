/*
 * Centres a window within its screen's available area, leaving it where it is without a screen.
 */
#include "ui/windowplace.h"

#include <QScreen>
#include <QWidget>

namespace tav {

void centreOnScreen(QWidget &window)
{
    if (const QScreen *shownOn = window.screen())
        window.move(shownOn->availableGeometry().center() - window.rect().center());
}

}  // namespace tav
