#pragma once

#include <QObject>
#include <functional>

namespace tav {

class Dialogs;

// Runs the work of a slot that reaches the database. A database error stops the work where it
// failed, `restore` puts back what the slot had already changed in the window (the tab it left,
// the cell it edited), and the server's text is shown as an error (and the restore's own, if it
// was refused too and says something else). No database error goes on into
// Qt's event dispatch, which cannot unwind through its own code. Returns whether the work ended.
bool runReportingDatabaseErrors(Dialogs &dialogs, const std::function<void()> &work, const std::function<void()> &restore = {});

// Connects a signal to a member slot through runReportingDatabaseErrors: the standard way to
// connect a slot that reads or writes the database.
template <typename Sender, typename Signal, typename Receiver, typename... Args>
QMetaObject::Connection connectReportingDatabaseErrors(Dialogs &dialogs, Sender *sender, Signal signal, Receiver *receiver,
                                                       void (Receiver::*slot)(Args...), std::function<void()> restore = {})
{
    return QObject::connect(sender, signal, receiver, [&dialogs, receiver, slot, restore](Args... args) {
        runReportingDatabaseErrors(
            dialogs, [&] { (receiver->*slot)(args...); }, restore);
    });
}

}  // namespace tav
