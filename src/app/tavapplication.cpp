#include "app/tavapplication.h"

#include "data/dberror.h"
#include "ui/dialogs.h"

#include <QDebug>

namespace tav {

TavApplication::TavApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // Names the workstation's folder for the program (the journal of unsaved typing), whatever
    // the program's file is called.
    setApplicationName(QStringLiteral("TAV"));
}

bool TavApplication::notify(QObject *receiver, QEvent *event)
{
    // Only filled in the catch blocks and shown after them, when the exception has already been
    // released.
    QString message;
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError &error) {
        message = error.serverText();
    } catch (const std::exception &error) {
        message = QString::fromLocal8Bit(error.what());
    }
    if (m_dialogs)
        m_dialogs->error(QStringLiteral("Error"), message);
    else
        qWarning().noquote() << message;
    return false;
}

}  // namespace tav
