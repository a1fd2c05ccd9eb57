#pragma once

class QWidget;

namespace tav {

// A required field still empty is drawn marked: a light red box, whatever
// the platform's own look. The control keeps a "marked" property saying which it is.
void setMarked(QWidget *control, bool marked);
bool isMarked(const QWidget *control);

}  // namespace tav
