#include "ui/markedlook.h"

#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace tav {

namespace {

const char *const kMarkedProperty = "marked";
const QColor kMarkedBase(255, 208, 208);

}  // namespace

// The mark is the box's background: the control keeps its size and frame, so nothing on the page
// moves when a field is filled in.
void setMarked(QWidget *control, bool marked)
{
    if (marked == isMarked(control))
        return;
    control->setProperty(kMarkedProperty, marked);
    if (marked) {
        QPalette palette = control->palette();
        palette.setColor(QPalette::Base, kMarkedBase);
        control->setPalette(palette);
    } else {
        control->setPalette(QPalette());
    }
}

bool isMarked(const QWidget *control)
{
    return control->property(kMarkedProperty).toBool();
}

}  // namespace tav
