#pragma once

// The messages of a bench run: none are shown, the login window is answered as the administrator
// and every question is cancelled, so a run that would have asked something stops where it was.
#include "app/fLogin.h"
#include "ui/dialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

class QuietDialogs : public tav::Dialogs {
public:
    void information(const QString &, const QString &) override {}
    void warning(const QString &, const QString &) override {}
    void error(const QString &, const QString &text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
    bool confirm(const QString &, const QString &) override { return false; }
    bool offer(const QString &, const QString &) override { return false; }
    tav::Answer ask(const QString &, const QString &) override { return tav::Answer::Cancel; }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    int execModal(QDialog &dialog) override
    {
        auto &login = static_cast<tav::Tf_Login &>(dialog);
        login.findChild<QLineEdit *>("edit_username")->setText("ADMIN");
        login.findChild<QLineEdit *>("edit_password")->setText("admin");
        login.findChild<QPushButton *>("cxButtonSave")->click();
        return login.result();
    }
};

// The offscreen platform says on every opening that it cannot raise the window: every other
// message of Qt still shows.
inline void quietPlatform(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (!message.startsWith(QLatin1String("This plugin does not support")))
        std::fprintf(stderr, "%s%s\n", type >= QtWarningMsg ? "warning: " : "", qPrintable(message));
}
