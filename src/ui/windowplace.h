#pragma once

class QWidget;

namespace tav {

// Puts a window in the middle of the screen it is shown on, whatever window it belongs to.
void centreOnScreen(QWidget &window);

}  // namespace tav
