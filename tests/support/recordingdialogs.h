#pragma once

#include "ui/dialogs.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace tav::test {

// Records every message instead of showing it, and answers questions and modal windows from a
// script the test sets up.
class RecordingDialogs : public Dialogs {
public:
    struct Message {
        QString kind;  // "information", "warning", "error", "confirm", "ask" or "file"
        QString caption;
        QString text;
    };

    void information(const QString &caption, const QString &text) override { record({"information", caption, text}); }
    void warning(const QString &caption, const QString &text) override { record({"warning", caption, text}); }
    void error(const QString &caption, const QString &text) override { record({"error", caption, text}); }
    bool confirm(const QString &caption, const QString &text) override
    {
        messages.append({"confirm", caption, text});
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    // Recorded and answered as confirm() is.
    bool offer(const QString &caption, const QString &text) override { return confirm(caption, text); }
    Answer ask(const QString &caption, const QString &text) override
    {
        messages.append({"ask", caption, text});
        return choices.isEmpty() ? Answer::Cancel : choices.takeFirst();
    }
    QString saveFileName(QWidget *, const QString &caption, const QString &suggestedName, const QString &) override
    {
        messages.append({"file", caption, suggestedName});
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }
    int execModal(QDialog &dialog) override { return modalHandler ? modalHandler(dialog) : 0; }

    // Called with each message as it is shown (a box would be open on the screen meanwhile).
    std::function<void(const Message &)> onMessage;

    QStringList texts() const
    {
        QStringList result;
        for (const Message &message : messages)
            result << message.text;
        return result;
    }

    QList<Message> messages;
    QList<bool> answers;    // for confirm()
    QList<Answer> choices;  // for ask()
    QStringList fileNames;  // for saveFileName(); empty: cancelled
    std::function<int(QDialog &)> modalHandler;

private:
    void record(const Message &message)
    {
        messages.append(message);
        if (onMessage)
            onMessage(message);
    }
};

}  // namespace tav::test
