#include "ui/textguard.h"

#include "data/typedtext.h"
#include "ui/dialogs.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace tav {

TextGuard::TextGuard(QLineEdit *box, int length, Dialogs &dialogs) : TextGuard(box, length)
{
    m_dialogs = &dialogs;
}

TextGuard::TextGuard(QLineEdit *box, int length) : QObject(box), m_length(length)
{
    m_lastAccepted = box->text();
    m_hidden = box->echoMode() != QLineEdit::Normal;
    connect(box, &QLineEdit::textChanged, this, [this, box] {
        check(box->text(), box->cursorPosition(), [box](const QString &text, int cursor) {
            box->setText(text);
            box->setCursorPosition(cursor);
        });
    });
}

TextGuard::TextGuard(QPlainTextEdit *box, int length, Dialogs &dialogs) : QObject(box), m_length(length), m_dialogs(&dialogs)
{
    m_lastAccepted = box->toPlainText();
    connect(box, &QPlainTextEdit::textChanged, this, [this, box] {
        check(box->toPlainText(), box->textCursor().position(), [box](const QString &text, int cursor) {
            box->setPlainText(text);
            QTextCursor moved = box->textCursor();
            moved.setPosition(cursor);
            box->setTextCursor(moved);
        });
    });
}

QString TextGuard::accepted(const QString &edited, qsizetype *cursor, QString *message) const
{
    const QString outside = charactersOutsideCodePage(edited);
    if (!outside.isEmpty()) {
        *message = codePageRefusal(outside, m_hidden);
        *cursor = qMin(*cursor, m_lastAccepted.size());
        // One such character undoes the whole edit. If "abc" was accepted and a paste leaves the
        // cursor at 6, the cursor goes back to 3.
        return m_lastAccepted;
    }
    if (m_length > 0 && edited.size() > m_length) {
        *message = lengthRefusal(m_length);
        return fitInsertion(edited, m_length, cursor);
    }
    return edited;
}

void TextGuard::check(const QString &edited, int cursor, const std::function<void(const QString &, int)> &replace)
{
    if (m_restoring)
        return;
    QString message;
    qsizetype position = cursor;
    const QString text = accepted(edited, &position, &message);
    if (text != edited) {
        m_restoring = true;
        replace(text, int(position));
        m_restoring = false;
    }
    m_lastAccepted = text;
    if (message.isEmpty())
        return;
    emit refused(message);
    if (m_dialogs)
        m_dialogs->warning(kWarningCaption, message);
}

}  // namespace tav
