#pragma once

#include "editor/typingjournal.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

namespace tav {

class DataSet;
class DataSetModel;
class Dialogs;
class FieldBinder;

// The editor's journal of unsaved typing on this workstation: whatever the ward types into a
// bound control or a grid cell of the opened admission is kept in the user's journal file for
// that admission, written at most half a second after the typing, until it is stored or dropped.
// A power cut or a killed program leaves the file; the next opening offers what it holds back.
class EditorJournal : public QObject {
    Q_OBJECT

public:
    explicit EditorJournal(QObject *parent = nullptr);
    ~EditorJournal() override;

    // Where the journals are kept, and whether they are kept at all.
    void setPlace(const QString &folder, bool kept);
    const QString &folder() const { return m_folder; }

    // Journals what is typed into the binder's controls (rows of a writable query).
    void watch(FieldBinder &binder);
    // Journals the cell edits of a grid whose rows are stored in `table`; `holdsUnsaved` tells
    // whether the grid holds anything not stored.
    void watchGrid(DataSetModel &model, const QString &table, const QString &place, std::function<bool()> holdsUnsaved);
    // Puts a row's values back (all of one row key) where its own window shows them, e.g. the order
    // window; returns the values it could not put back.
    using RowRestorer = std::function<std::vector<JournalValue>(const std::vector<JournalValue> &values)>;
    void restoreRowsThrough(const DataSet &rows, RowRestorer restorer);

    // Starts the journal of an admission a user opened. What an earlier opening left unsaved is
    // kept in the file until offerLeftOver() settles it.
    void begin(qint64 userId, qint64 admissionId);
    // Asks whether to put back what an earlier opening left unsaved; Yes puts back each value not
    // stored elsewhere since (none once the summary is posted) and lists the others, No drops them.
    // False when there was nothing to ask.
    bool offerLeftOver(Dialogs &dialogs, bool posted);
    // The ward stored or dropped everything it typed since the opening: that leaves the journal.
    void drop();
    // Writes at once what waits for the timer, and returns once it is on the disk.
    void flush();

signals:
    // The journal could not be written (once per opening).
    void writeFailed(const QString &reason);

private:
    struct GridSource {
        DataSetModel *model;
        QString table;
        QString place;
        std::function<bool()> holdsUnsaved;
    };
    struct RestorerOf {
        const DataSet *rows;
        RowRestorer restorer;
    };

    // Typing is journaled once an admission was opened, unless the workstation keeps no journal.
    bool isJournaling() const { return m_kept && m_userId != 0; }
    void noteTyped(FieldBinder &binder, const QString &field);
    void noteCell(const GridSource &grid, int row, const QString &field, const QVariant &before);
    void keep(JournalValue value);
    void watchRows(const DataSet &rows);
    // Drops what is no longer unsaved (stored, reverted, dropped) and writes at once if any went.
    void forgetSettled();
    bool isUnsaved(const JournalValue &value) const;
    bool isUnsavedInGrid(const GridSource &grid, const JournalValue &value) const;
    FieldBinder *binderOf(const QString &table, const QString &column) const;
    const GridSource *gridOf(const QString &table) const;
    const RestorerOf *restorerOf(const DataSet &rows) const;
    std::vector<JournalValue> restore(const std::vector<JournalValue> &values);
    bool restoreIntoBinder(const JournalValue &value);
    std::vector<JournalValue> restoreIntoGrid(const GridSource &grid, const std::vector<JournalValue> &values);
    void write();

    QString m_folder;
    bool m_kept = true;
    qint64 m_userId = 0;
    qint64 m_admissionId = 0;
    std::vector<FieldBinder *> m_binders;
    std::vector<GridSource> m_grids;
    std::vector<RestorerOf> m_restorers;
    std::vector<JournalValue> m_values;    // typed since the opening, not stored
    std::vector<JournalValue> m_leftOver;  // left by an earlier opening, not settled yet
    QByteArray m_written;                  // what the file holds
    QTimer m_writeTimer;
    bool m_settling = false;  // a look for stored values is due
    bool m_failureTold = false;
    JournalWriter m_writer;
};

}  // namespace tav
