/*
 * Turns each message into one of Qt's standard boxes over the active window, and each call returns
 * when the user has closed the box.
 */
#include "app/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

namespace tav {

void WidgetDialogs::information(const QString &caption, const QString &text)
{
    QMessageBox::information(QApplication::activeWindow(), caption, text);
}

void WidgetDialogs::warning(const QString &caption, const QString &text)
{
    QMessageBox::warning(QApplication::activeWindow(), caption, text);
}

void WidgetDialogs::error(const QString &caption, const QString &text)
{
    QMessageBox::critical(QApplication::activeWindow(), caption, text);
}

bool WidgetDialogs::confirm(const QString &caption, const QString &text)
{
    // No is the default button, so a stray Enter does not agree, and closing the box counts as No.
    return QMessageBox::question(QApplication::activeWindow(), caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

int WidgetDialogs::execModal(QDialog &dialog)
{
    return dialog.exec();
}

}  // namespace tav
