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

bool WidgetDialogs::confirm(const QString &caption, const QString &text)
{
    return QMessageBox::question(QApplication::activeWindow(), caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

bool WidgetDialogs::offer(const QString &caption, const QString &text)
{
    return QMessageBox::question(QApplication::activeWindow(), caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
           QMessageBox::Yes;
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
    return QFileDialog::getSaveFileName(parent, caption, suggestedName, filter);
}

int WidgetDialogs::execModal(QDialog &dialog)
{
    return dialog.exec();
}

}  // namespace tav
