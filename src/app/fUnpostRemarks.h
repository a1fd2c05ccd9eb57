#pragma once

#include <QDialog>
#include <functional>

class QPlainTextEdit;
class QPushButton;

namespace tav {

class DataSet;
class Dialogs;
class FieldBinder;

// The reason for unposting a clinical summary, typed into the CF4 row's UNPOSTREMARKS.
class Tf_UnpostRemarks : public QDialog {
    Q_OBJECT

public:
    Tf_UnpostRemarks(DataSet &summary, Dialogs &dialogs);

    QPlainTextEdit *remarksMemo = nullptr;
    QPushButton *closeButton = nullptr;
    QPushButton *unpostButton = nullptr;

    // Run by "Unpost" with the remarks in the row; the window closes only when it returns true.
    std::function<bool()> unpostRequested;

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    FieldBinder *m_binder = nullptr;
};

}  // namespace tav
