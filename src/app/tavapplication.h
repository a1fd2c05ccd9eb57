#pragma once

#include <QApplication>

namespace tav {

class Dialogs;

// The application object: an error no handler caught (a database refusal above all) is shown
// to the user with the server's text, and the operation that raised it stops there.
class TavApplication : public QApplication {
public:
    TavApplication(int &argc, char **argv);
    void setDialogs(Dialogs *dialogs) { m_dialogs = dialogs; }
    bool notify(QObject *receiver, QEvent *event) override;

private:
    Dialogs *m_dialogs = nullptr;
};

}  // namespace tav
