#include "ui/markedlook.h"

#include <QVariant>
#include <QWidget>

namespace tav {

namespace {

const char *const kMarkedProperty = "marked";

// Selected by the property, so that the parts of a control (the text box inside a date box, the
// scroll bars of a memo) keep their own look.
const QString kMarkedStyle = QStringLiteral("[marked=\"true\"] { background-color: #ffe0e0; border: 1px solid #a00000; }");

}  // namespace

void setMarked(QWidget *control, bool marked)
{
    const bool wasMarked = isMarked(control);
    control->setProperty(kMarkedProperty, marked);
    if (marked != wasMarked)
        control->setStyleSheet(marked ? kMarkedStyle : QString());
}

bool isMarked(const QWidget *control)
{
    return control->property(kMarkedProperty).toBool();
}

}  // namespace tav
