#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tav {

class Dialogs;

// "Add Frequency" (f_Freq) and "Add Route" (f_Route): one description for the hospital's list.
class Tf_ListEntry : public QDialog {
    Q_OBJECT

public:
    Tf_ListEntry(const QString &objectName, const QString &caption, int length, Dialogs &dialogs, QWidget *parent = nullptr);

    QLineEdit *descriptionBox = nullptr;  // cxTextEdit1
    QPushButton *saveButton = nullptr;
    QPushButton *cancelButton = nullptr;

    // Empties the box for a new entry.
    void clear();
    QString description() const;

protected:
    void showEvent(QShowEvent *event) override;
};

}  // namespace tav
