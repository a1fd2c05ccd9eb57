#include "ui/uppercasememo.h"

#include "ui/keyfilters.h"

#include <QKeyEvent>
#include <QMimeData>

namespace tav {

void UpperCaseMemo::keyPressEvent(QKeyEvent *event)
{
    // Alt with a letter is a window's shortcut (a disabled button's too), never text; Ctrl and
    // Alt together are AltGr, which types.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier) && !event->text().isEmpty() &&
        event->text().at(0).isLetterOrNumber()) {
        event->ignore();
        return;
    }
    const QString upper = upperCase(event->text());
    if (upper == event->text()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent again(QEvent::KeyPress, event->key(), event->modifiers(), upper, event->isAutoRepeat(), event->count());
    QPlainTextEdit::keyPressEvent(&again);
    event->setAccepted(again.isAccepted());
}

void UpperCaseMemo::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QMimeData upper;
    upper.setText(upperCase(source->text()));
    QPlainTextEdit::insertFromMimeData(&upper);
}

}  // namespace tav
