#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QThread>
#include <QVariant>
#include <vector>

namespace tav {

// One value typed in the editor and not stored yet, as the workstation's journal keeps it.
struct JournalValue {
    QString table;            // the database table the value is stored in
    QString rowKey;           // the row's ID, or a key of the journal's own ("new-…") for a row not stored yet
    QString column;
    QVariant storedWhenRead;  // the column's value as the row was read
    QVariant typed;           // what the box showed, as typed
    QDateTime typedAt;
    QString place;            // where the ward typed it ("Reason for Admission, HISTORYOFPRESENTILLNESS")

    // The same column of the same row (whatever was typed into it).
    bool isSameSlotAs(const JournalValue &other) const
    {
        return table == other.table && rowKey == other.rowKey && column == other.column;
    }
};

// The folder of this workstation user's journals: "journal" under the application-data folder.
QString defaultJournalFolder();
// The journal of one user's typing into one admission.
QString journalPath(const QString &folder, qint64 userId, qint64 admissionId);

QByteArray journalText(qint64 userId, qint64 admissionId, const std::vector<JournalValue> &values);
// The values a journal file holds; none when there is no file or it cannot be read as a journal.
std::vector<JournalValue> readJournal(const QString &path);
// Writes a journal whole or not at all, readable and writable by this user account only (its
// folder too); false with the system's reason when it could not.
bool writeJournalFile(const QString &path, const QByteArray &text, QString *reason);
// Removes the journals (and a write's leftover temporary files) last written more than `days` days
// before `now`; how many went.
int removeStaleJournals(const QString &folder, const QDateTime &now, int days = 30);

// Writes and removes journal files on a thread of its own, in the order asked, so that the disk
// never holds up the typing. An empty text removes the file.
class JournalWriter : public QObject {
    Q_OBJECT

public:
    JournalWriter();
    ~JournalWriter() override;

    void write(const QString &path, const QByteArray &text);
    // Returns once everything asked so far is on the disk.
    void waitForWrites();

signals:
    // A journal could not be written or removed (told on the thread that asked).
    void failed(const QString &reason);

private:
    QThread m_thread;
    QObject *m_worker = nullptr;  // lives on m_thread
};

}  // namespace tav
