#pragma once

#include "app/patientlist.h"

#include <QObject>
#include <QThread>
#include <QThreadPool>
#include <memory>

namespace tav {

class Database;
class ReadingCancel;

// Reads the patient list's statements on a thread of its own, with a connection of its own to
// the window's database, so that the window goes on while the server works. A new reading
// supersedes the one before: an SQLite statement still running is interrupted, an ODBC one is
// cancelled where its driver can (on a thread of its own, for a driver that makes the cancel
// wait), and whatever a superseded reading returns is dropped.
class PatientListReader : public QObject {
    Q_OBJECT

public:
    explicit PatientListReader(const Database &windowConnection, QObject *parent = nullptr);
    ~PatientListReader() override;

    // Starts a reading; its rows or its failure arrive on this object's thread, unless a later
    // reading or supersede() comes first.
    void read(const PatientListReading &reading);
    // Nothing of a reading now running arrives.
    void supersede();
    bool isReading() const { return m_reading; }

signals:
    // The newest reading's rows, for the receiver to take (move) into the data sets.
    void rowsRead(const tav::PatientListReading &reading, tav::PatientListRows &rows);
    // The newest reading failed (its connection could not be opened, or a statement was refused).
    void readingFailed(const QString &serverText);

private:
    struct Shared;
    class Connection;

    void deliver(int serial, const PatientListReading &reading, PatientListRows &rows);
    void fail(int serial, const QString &serverText);

    const Database &m_windowConnection;
    std::shared_ptr<Shared> m_shared;
    QThread m_thread;
    Connection *m_connection = nullptr;  // lives on m_thread
    std::shared_ptr<ReadingCancel> m_running;  // the newest reading's, until it ends or is superseded
    QThreadPool m_cancelling;
    bool m_reading = false;
};

}  // namespace tav
