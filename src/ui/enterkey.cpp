#include "ui/enterkey.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace tav {

namespace {

bool isEnter(const QKeyEvent &key)
{
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    return enter && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool isInGrid(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractItemView *>(w))
            return true;
    }
    return false;
}

// Sees the Enter a field let go of, on its way up to the window.
class EnterMovesOn : public QObject {
public:
    explicit EnterMovesOn(QDialog *window) : QObject(window), m_window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The window is known by its pointer, never by casting what is watched: while it is
        // destroyed it is no longer a dialog, and its children still send events.
        // A dialog makes its first button the default one as it shows, after this.
        if (event->type() == QEvent::Show)
            clearDefaultButtons(m_window);
        if (event->type() != QEvent::KeyPress || !isEnter(*static_cast<QKeyEvent *>(event)))
            return QObject::eventFilter(watched, event);
        event->accept();
        QWidget *focus = m_window->focusWidget();
        // A push or tool button is pressed; a check box or a choice is a field like the others.
        if (qobject_cast<QPushButton *>(focus) || qobject_cast<QToolButton *>(focus)) {
            auto *button = static_cast<QAbstractButton *>(focus);
            if (button->isEnabled())
                button->click();
        } else if (!isInGrid(focus)) {
            // The window moves the caret on as it does for Tab: to the next field, not to the next
            // part of a date.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(m_window, &tab);
        }
        return true;
    }

private:
    static void clearDefaultButtons(QDialog *window)
    {
        for (QPushButton *button : window->findChildren<QPushButton *>()) {
            button->setAutoDefault(false);
            button->setDefault(false);
        }
    }

    QDialog *m_window;
};

}  // namespace

void moveOnWithEnter(QDialog *window)
{
    new EnterMovesOn(window);
}

}  // namespace tav
