#pragma once

#include "data/packedrows.h"
#include "data/schema.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace tav {

enum class DataSetState { Inactive, Browse, Edit, Insert };

// Whether two values of a column are the same as the column reads them (a char(n) text without
// its trailing blanks, a date-time from its stored text); null equals only null, never "".
bool isSameValue(const QVariant &a, const QVariant &b, const Column *column);

// The row interface shared by the database queries and the in-memory tables: rows held in
// memory, a current row, field access by name, the edit / append / post / cancel / remove cycle
// and calculated fields. It tells whoever shows it (grid models, bound controls) what changed.
class DataSet : public QObject {
    Q_OBJECT

public:
    // Computes a calculated field of one row from the row's other fields. It runs whenever the
    // value is read, so it always agrees with the row, edits included, and costs nothing for
    // rows nobody looks at.
    using Calculation = std::function<QVariant(const DataSet &, int row)>;

    explicit DataSet(QString name);
    ~DataSet() override;

    const QString &name() const { return m_name; }
    DataSetState state() const { return m_state; }
    bool isOpen() const { return m_state != DataSetState::Inactive; }
    bool isEditing() const { return m_state == DataSetState::Edit || m_state == DataSetState::Insert; }
    // Open, with a current row to read or edit.
    bool hasCurrentRow() const { return isOpen() && m_current >= 0; }

    virtual void open() = 0;
    virtual void close();
    // True while the data set closes only to read its rows again at once: whoever shows them may
    // wait for opened() instead of showing none in between (a failed reading closes it for good).
    virtual bool isReopening() const { return false; }

    // Fields: the columns of the rows, calculated ones last.
    int fieldCount() const { return int(m_fields.size()); }
    const QStringList &fieldNames() const { return m_fieldNames; }
    int fieldIndex(const QString &fieldName) const;  // -1 when there is no such field
    bool hasField(const QString &fieldName) const { return fieldIndex(fieldName) >= 0; }
    bool isCalculated(int field) const { return field >= m_databaseFieldCount; }
    // The table column behind a field, or null (calculated fields, expressions).
    const Column *column(int field) const { return m_fields.at(std::size_t(field)).column; }

    // Declares the calculated fields (null until their calculation is set).
    void declareCalculatedFields(const QStringList &fieldNames);
    void setCalculation(const QString &fieldName, Calculation calculation);

    // Navigation.
    int recordCount() const { return m_rowCount; }
    bool isEmpty() const { return m_rowCount == 0; }
    int recNo() const { return m_current; }  // -1 when there is no current row
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int row);
    // Makes the first row whose field equals the value current; false (and no move) if none.
    bool locate(const QString &fieldName, const QVariant &value);
    // The first row whose field equals the value, or -1.
    int find(const QString &fieldName, const QVariant &value) const;

    // Values of the current row (the edit buffer while editing); throws on an unknown field.
    QVariant field(const QString &fieldName) const;
    QString text(const QString &fieldName) const { return field(fieldName).toString(); }
    // Values of any row (for grids, reports and calculations).
    QVariant value(int row, int field) const;
    QVariant value(int row, const QString &fieldName) const;
    QString text(int row, const QString &fieldName) const { return value(row, fieldName).toString(); }

    // The current row's value of a field as it was read (before any change made since).
    QVariant originalField(const QString &fieldName) const;
    // Any row's value of a field as it was read; throws on an unknown field.
    QVariant valueAsRead(int row, const QString &fieldName) const;

    // The fields of the current row whose value differs from the one it was read with (or last
    // applied), the changes not posted yet included; calculated fields never count.
    QStringList changedFields() const;

    // Sets a field of the current row; the data set must be editing. A stored row given back the
    // value it was read with holds no change of that field: applying it writes nothing of it.
    void setField(const QString &fieldName, const QVariant &value);

    void edit();
    void append();
    void post();
    void cancel();
    // Removes the current row (a pending delete for a writable query); the next row becomes
    // current, or the new last one.
    void remove();

signals:
    // The rows were read anew, or emptied.
    void opened();
    void closed();
    void currentRowChanged(int row);
    void stateChanged(tav::DataSetState state);
    // A field of the row being edited took a value (it shows in value() at once).
    void fieldChanged(int row, int field);
    // The row's values changed as a whole: posted, cancelled, applied.
    void rowChanged(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);

protected:
    struct Field {
        QString name;
        const Column *column = nullptr;  // the database column behind it, when known
    };
    enum class RowStatus : unsigned char { Unchanged, Modified, Inserted };
    // What applying a row changed, so that a rolled-back transaction can put it back.
    struct PendingRow {
        RowStatus status = RowStatus::Unchanged;
        std::vector<bool> changed;
        std::vector<QVariant> original;
    };

    void defineFields(const std::vector<Field> &fields);
    void clearRows();
    // Loading: fill packedRows() with the rows as read, then finishLoading() and setOpened().
    PackedRows &packedRows() { return m_packed; }
    void finishLoading();
    void setOpened();
    int checkedFieldIndex(const QString &fieldName) const;

    RowStatus rowStatus(int row) const { return m_status.at(std::size_t(row)); }
    bool isChanged(int row, int field) const;
    // The value a field held when the row was read (its current value while unchanged).
    QVariant originalValue(int row, int field) const;
    PendingRow pendingRow(int row) const;
    // Puts back what applying the row changed, joined with what it holds pending now.
    void restorePending(int row, PendingRow pending);
    // A row's identity, given when first asked for, as long as the data set is open, whatever rows
    // come and go around it.
    quint64 rowKey(int row);
    int rowOfKey(quint64 key) const;  // -1 when the row is gone
    void markUnchanged(int row);
    // Counts the openings, so that what was kept of one opening is never applied to the next.
    int openingNumber() const { return m_openingNumber; }
    // Called before the current row goes: a writable query keeps it as a pending delete.
    virtual void keepRemoval(int row);
    // Values as stored, before the column's reading rules (trimming, date-times) apply.
    QVariant storedValue(int row, int field) const;
    void setStoredValue(int row, int field, const QVariant &value);
    const Field &fieldAt(int field) const { return m_fields.at(std::size_t(field)); }
    const QStringList &calculatedFieldNames() const { return m_calculatedNames; }
    int databaseFieldCount() const { return m_databaseFieldCount; }

private:
    void requireOpen() const;
    void placeAt(int row);  // makes the row current without a word
    void setPosition(int row);
    void setState(DataSetState state);
    void eraseRow(int row);
    std::vector<QVariant> &materialize(int row);
    // What is kept of a row once it is edited or appended (null for a row as read), and the same
    // made when it is missing.
    struct RowEdits {
        std::vector<QVariant> values;    // the row's values, in place of its packed ones
        std::vector<bool> changed;       // the fields changed since the last apply
        std::vector<QVariant> original;  // the values as read, once the row is changed
        quint64 key = 0;                 // the row's identity, once asked for (0: none yet)
    };
    const RowEdits *editsOf(int row) const { return m_edits[std::size_t(row)].get(); }
    RowEdits &editsFor(int row);

    QString m_name;
    DataSetState m_state = DataSetState::Inactive;
    std::vector<Field> m_fields;
    QStringList m_fieldNames;
    QHash<QString, int> m_fieldByName;
    int m_databaseFieldCount = 0;
    QStringList m_calculatedNames;
    QHash<QString, Calculation> m_calculations;
    std::vector<Calculation> m_fieldCalculations;  // per calculated field, in field order

    // Rows as read stay packed and cost a pointer here; a row that is edited or appended is kept
    // as values instead, with its changes.
    PackedRows m_packed;
    std::vector<std::unique_ptr<RowEdits>> m_edits;
    std::vector<RowStatus> m_status;
    quint64 m_lastRowKey = 0;
    int m_openingNumber = 0;
    int m_rowCount = 0;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;

    std::vector<QVariant> m_editBuffer;  // the database fields of the current row while editing
    std::vector<bool> m_editChanged;
};

}  // namespace tav
