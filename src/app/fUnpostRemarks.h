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

    // Shows the window modally with this caption. `unpost` runs at "Unpost" with the remarks in
    // the row, and the window closes only when it returns true. Whether it closed by "Unpost".
    bool ask(const QString &caption, const std::function<bool()> &unpost);

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    Dialogs &m_dialogs;
    FieldBinder *m_binder = nullptr;
    std::function<bool()> m_unpostRequested;
};

}  // namespace tav
