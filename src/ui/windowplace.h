#pragma once

class QSize;
class QWidget;

namespace tav {

// Puts a window in the middle of the screen it is shown on, whatever window it belongs to.
void centreOnScreen(QWidget &window);
// Gives a window its preferred size, or the screen's where that is smaller, in the screen's middle.
void fitOnScreen(QWidget &window, const QSize &preferred);

}  // namespace tav
