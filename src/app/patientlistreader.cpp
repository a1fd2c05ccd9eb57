/*
 * Runs patient list readings on a worker thread and hands their rows or failure back to the thread
 * the reader lives on. read() takes a fresh serial number, then queues the work to the Connection
 * object, which opens its database at the first reading and queues deliver() or fail() back. Both
 * compare their serial with the newest one, so a late result of a superseded reading is dropped.
 * The two sides share the atomics in Shared and each reading's cancel object.
 */
#include "app/patientlistreader.h"

#include "data/connectionsettings.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/rowreading.h"
#include "data/sqlitestatement.h"

#include <sqlite3.h>
#include <atomic>

namespace tav {

// What both threads see: the newest reading's number, and the SQLite connection a reading runs
// on (sqlite3_interrupt may be called from any thread).
struct PatientListReader::Shared {
    std::atomic<int> newest{0};
    std::atomic<sqlite3 *> sqlite{nullptr};
};

// The reading thread's side: its connection, opened at its first reading.
class PatientListReader::Connection : public QObject {
public:
    Connection(std::shared_ptr<Shared> shared, PatientListReader &reader) : m_shared(std::move(shared)), m_reader(reader) {}

    void read(int serial, const PatientListReading &reading, const std::shared_ptr<const ConnectionSettings> &settings,
              const std::shared_ptr<ReadingCancel> &cancel)
    {
        // A reading whose cancel arrived while it was still queued ends here without touching the
        // database or reporting anything.
        if (cancel->isCancelled())
            return;
        try {
            if (!m_database.isOpen()) {
                if (!settings)
                    throw DbError(QStringLiteral("The database connection is not open."));
                m_database.open(*settings);
                if (m_database.usesSqliteLibrary())
                    m_shared->sqlite = sqliteHandle(m_database);
            }
            PatientListRows rows = readPatientListRows(m_database, reading, cancel.get());
            // Naming m_reader as the context queues the call to its thread. The lambda is mutable
            // because deliver() passes the rows on by non-const reference, for the receiver to
            // move from.
            QMetaObject::invokeMethod(&m_reader, [reader = &m_reader, serial, reading, rows = std::move(rows)]() mutable {
                reader->deliver(serial, reading, rows);
            });
        } catch (const DbError &error) {
            QMetaObject::invokeMethod(&m_reader, [reader = &m_reader, serial, text = error.serverText()] { reader->fail(serial, text); });
        }
    }

    void closeConnection()
    {
        m_shared->sqlite = nullptr;
        m_database.close();
    }

private:
    std::shared_ptr<Shared> m_shared;
    PatientListReader &m_reader;
    Database m_database{QStringLiteral("patient list")};
};

PatientListReader::PatientListReader(const Database &windowConnection, QObject *parent)
    : QObject(parent), m_windowConnection(windowConnection), m_shared(std::make_shared<Shared>())
{
    // Created without a parent, since moveToThread() refuses an object that has one; the finished
    // handler below deletes it instead.
    m_connection = new Connection(m_shared, *this);
    m_connection->moveToThread(&m_thread);
    // The connection goes on the thread that opened it.
    connect(&m_thread, &QThread::finished, [connection = m_connection] {
        connection->closeConnection();
        delete connection;
    });
    m_thread.start();
}

PatientListReader::~PatientListReader()
{
    // Interrupting first keeps wait() from lasting as long as a slow statement; wait() then
    // returns after the connection is closed and deleted.
    supersede();
    m_thread.quit();
    m_thread.wait();
}

void PatientListReader::read(const PatientListReading &reading)
{
    supersede();
    const int serial = m_shared->newest.load();
    m_reading = true;
    m_running = std::make_shared<ReadingCancel>();
    QMetaObject::invokeMethod(m_connection, [connection = m_connection, serial, reading, settings = m_windowConnection.settings(),
                                             cancel = m_running] { connection->read(serial, reading, settings, cancel); });
}

void PatientListReader::supersede()
{
    // Raised before the interrupt, so a statement that completes anyway already carries an
    // outdated number.
    ++m_shared->newest;
    m_reading = false;
    if (sqlite3 *running = m_shared->sqlite.load())
        sqlite3_interrupt(running);
    if (m_running)
        m_cancelling.start([cancel = std::move(m_running)] { cancel->cancel(); });
}

void PatientListReader::deliver(int serial, const PatientListReading &reading, PatientListRows &rows)
{
    // The first reading gets 1; if a second raises the number to 2 while the first's rows are
    // queued, 1 != 2 drops them and leaves m_reading to the second.
    if (serial != m_shared->newest.load())
        return;
    m_reading = false;
    m_running.reset();
    emit rowsRead(reading, rows);
}

void PatientListReader::fail(int serial, const QString &serverText)
{
    if (serial != m_shared->newest.load())
        return;
    m_reading = false;
    m_running.reset();
    emit readingFailed(serverText);
}

}  // namespace tav
