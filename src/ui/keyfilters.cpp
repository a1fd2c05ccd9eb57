#include "ui/keyfilters.h"

#include "data/typedtext.h"
#include "ui/dialogs.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <functional>

namespace tav {

namespace {

const QString kSpecialCharacterFilterName = QStringLiteral("tav_specialCharacterFilter");

// The text a key press types, or empty for keys that type nothing: moves, Tab, Enter, Delete
// and the editing shortcuts (Ctrl+A, Ctrl+C, ...), whatever text the platform gives them. Ctrl
// and Alt together are AltGr, which types.
QString typedText(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool altGr = modifiers.testFlags(Qt::ControlModifier | Qt::AltModifier);
    if (!altGr && (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return {};
    const QString text = event->text();
    for (QChar c : text) {
        if (c.category() == QChar::Other_Control && c != QLatin1Char('\b'))
            return {};
    }
    return text;
}

// Calls `judge` with every key press that types a text; the key is dropped when it answers false.
class KeyFilter : public QObject {
public:
    using Judge = std::function<bool(const QKeyEvent &event, const QString &text)>;

    KeyFilter(QObject *editor, Judge judge) : QObject(editor), m_judge(std::move(judge)) { editor->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const QString text = typedText(key);
            if (!text.isEmpty() && !m_judge(*key, text))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Judge m_judge;
};

// Judges what an edit put into a number box at once (a paste, a drop, the context menu's Paste)
// as its keys would be judged typed one by one: all of it is taken, or none of it.
class PastedNumberGuard : public QObject {
public:
    PastedNumberGuard(QLineEdit *box, Dialogs &dialogs) : QObject(box), m_box(box), m_dialogs(dialogs), m_shown(box->text())
    {
        connect(box, &QLineEdit::textChanged, this, &PastedNumberGuard::follow);
        connect(box, &QLineEdit::textEdited, this, &PastedNumberGuard::judge);
    }

private:
    // The box tells of an edit before it tells of the change, and another filter may have
    // changed the text in between (into upper case): what it showed before is kept either way.
    void follow()
    {
        if (m_box->text() == m_shown)
            return;
        m_before = m_shown;
        m_shown = m_box->text();
    }
    void judge()
    {
        follow();
        if (numericEditPasses(m_before, m_shown))
            return;
        const QString before = m_before;
        m_box->setText(before);
        m_dialogs.warning(kWarningCaption, kNumbersOnlyWarning);
    }

    QLineEdit *m_box;
    Dialogs &m_dialogs;
    QString m_shown;   // what the box shows
    QString m_before;  // what it showed before its last change
};

}  // namespace

QString upperCase(const QString &text)
{
    QString upper = text;
    for (QChar &c : upper) {
        const QChar capital = c.toUpper();
        if (capital != c && charactersOutsideCodePage(QStringView(&capital, 1)).isEmpty())
            c = capital;
    }
    return upper;
}

void refuseSpecialCharacters(QWidget *editor, Dialogs &dialogs)
{
    auto *filter = new KeyFilter(editor, [&dialogs](const QKeyEvent &, const QString &text) {
        if (!std::any_of(text.begin(), text.end(), isRefusedSpecialCharacter))
            return true;
        dialogs.warning(kWarningCaption, kSpecialCharactersWarning);
        return false;
    });
    filter->setObjectName(kSpecialCharacterFilterName);
}

void acceptNumbersOnly(QLineEdit *box, Dialogs &dialogs)
{
    new KeyFilter(box, [box](const QKeyEvent &, const QString &text) {
        for (QChar key : text) {
            switch (numericKeyDecision(box->text(), key)) {
            case NumericKey::Pass:
                continue;
            case NumericKey::ClearAndDrop:
                box->clear();
                return false;
            case NumericKey::Drop:
                return false;
            }
        }
        return true;
    });
    new PastedNumberGuard(box, dialogs);
    // The filter installed last sees a key first: the warning about a special character would
    // never show if this filter dropped the key silently before. Reinstalling it puts it first.
    if (QObject *special = box->findChild<QObject *>(kSpecialCharacterFilterName, Qt::FindDirectChildrenOnly))
        box->installEventFilter(special);
}

void typeUpperCase(QLineEdit *box)
{
    // A typed letter is sent again in upper case, so the box's undo and selection work as ever.
    new KeyFilter(box, [box](const QKeyEvent &event, const QString &text) {
        const QString upper = upperCase(text);
        if (upper == text)
            return true;
        QKeyEvent again(QEvent::KeyPress, event.key(), event.modifiers(), upper, event.isAutoRepeat(), event.count());
        QCoreApplication::sendEvent(box, &again);
        return false;
    });
    // A pasted text is put in upper case as a whole.
    QObject::connect(box, &QLineEdit::textEdited, box, [box] {
        const QString upper = upperCase(box->text());
        if (upper == box->text())
            return;
        const int cursor = box->cursorPosition();
        box->setText(upper);
        box->setCursorPosition(cursor);
    });
}

}  // namespace tav
