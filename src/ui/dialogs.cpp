/*
 * Shows Qt's standard message boxes, file dialog and modal windows for callers of the Dialogs
 * interface. The message boxes lie over the active window, while the file dialog takes the parent
 * it is given. Each call returns once the user has answered, but events are still handled
 * meanwhile, so timers and signals can run before it does.
 */
#include "ui/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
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

namespace {

// A Yes/No question over the active window; Enter answers `byDefault`.
bool askYesOrNo(const QString &caption, const QString &text, QMessageBox::StandardButton byDefault)
{
    // Anything but Yes is false, so Escape declines even where Enter would accept.
    return QMessageBox::question(QApplication::activeWindow(), caption, text, QMessageBox::Yes | QMessageBox::No, byDefault) ==
           QMessageBox::Yes;
}

}  // namespace

bool WidgetDialogs::confirm(const QString &caption, const QString &text)
{
    // No is the default, so a hasty Enter confirms nothing.
    return askYesOrNo(caption, text, QMessageBox::No);
}

bool WidgetDialogs::offer(const QString &caption, const QString &text)
{
    return askYesOrNo(caption, text, QMessageBox::Yes);
}

Answer WidgetDialogs::ask(const QString &caption, const QString &text)
{
    switch (QMessageBox::question(QApplication::activeWindow(), caption, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                  QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

QString WidgetDialogs::saveFileName(QWidget *parent, const QString &caption, const QString &suggestedName, const QString &filter)
{
    // The standard dialog itself asks before an existing file is chosen.
    return QFileDialog::getSaveFileName(parent, caption, suggestedName, filter);
}

int WidgetDialogs::execModal(QDialog &dialog)
{
    return dialog.exec();
}

}  // namespace tav
