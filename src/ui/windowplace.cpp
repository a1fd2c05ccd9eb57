#include "ui/windowplace.h"

#include <QScreen>
#include <QWidget>

namespace tav {

void centreOnScreen(QWidget &window)
{
    if (const QScreen *shownOn = window.screen())
        window.move(shownOn->availableGeometry().center() - window.rect().center());
}

void fitOnScreen(QWidget &window, const QSize &preferred)
{
    const QScreen *shownOn = window.screen();
    window.resize(shownOn ? preferred.boundedTo(shownOn->availableGeometry().size()) : preferred);
    centreOnScreen(window);
}

}  // namespace tav
