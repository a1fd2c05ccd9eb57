#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;
class QPlainTextEdit;

namespace tav {

class Dialogs;

// Keeps what a user types into a text box within what its column holds: no more than `length`
// characters (0: no limit), cut between characters, and no character the database's code page
// cannot store. An edit that breaks either rule is undone or cut, and the user is told why: at
// once through `dialogs`, or, for a guard made without them, by whoever owns the box when it is
// safe to open a message over it (refused()).
class TextGuard : public QObject {
    Q_OBJECT

public:
    TextGuard(QLineEdit *box, int length, Dialogs &dialogs);
    TextGuard(QPlainTextEdit *box, int length, Dialogs &dialogs);
    TextGuard(QLineEdit *box, int length);

    int length() const { return m_length; }
    void setLength(int length) { m_length = length; }

signals:
    // An edit was undone or cut; `message` tells the user why.
    void refused(const QString &message);

private:
    // The accepted form of an edited text, and the message for the user when it differs.
    QString accepted(const QString &edited, qsizetype *cursor, QString *message) const;
    // Puts the accepted form of an edit in place (through `replace`) and tells the user why.
    void check(const QString &edited, int cursor, const std::function<void(const QString &, int)> &replace);

    int m_length = 0;
    Dialogs *m_dialogs = nullptr;  // none: the refusals are only signalled
    QString m_lastAccepted;
    bool m_restoring = false;
    bool m_hidden = false;  // a password box: its text is never shown in a message
};

}  // namespace tav
