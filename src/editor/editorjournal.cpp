#include "editor/editorjournal.h"

#include "data/dataset.h"
#include "data/datetext.h"
#include "data/loosevalues.h"
#include "data/query.h"
#include "ui/datasetmodel.h"
#include "ui/dialogs.h"
#include "ui/fieldbinder.h"

#include <QDialog>
#include <QStackedWidget>
#include <QTabWidget>
#include <algorithm>

namespace tav {

namespace {

constexpr int kWriteDelayMs = 500;
const QString kNewRow = QStringLiteral("new-");

// A stored row is known by its ID; a row not stored yet by the data set it is being written in
// (the editor writes one new row of each document and one new order at a time; a medicine line
// not stored yet adds its pharmacy item, of which a generation keeps one line).
QString rowKeyOf(const DataSet &rows, int row)
{
    const QVariant id = rows.hasField(QStringLiteral("ID")) ? rows.value(row, QStringLiteral("ID")) : QVariant();
    return id.isNull() ? kNewRow + rows.name() : QString::number(id.toLongLong());
}

// The row a journal key names now, or -1: a new row only while it is still not stored.
int rowOfKey(const DataSet &rows, const QString &key)
{
    if (!rows.isOpen())
        return -1;
    if (key.startsWith(kNewRow)) {
        const int row = rows.recNo();
        return row >= 0 && rowKeyOf(rows, row) == key ? row : -1;
    }
    return rows.find(QStringLiteral("ID"), key.toLongLong());
}

// Where a control is, as the ward knows it: the tab it is on, or the window it is in.
QString placeOf(const QWidget *control, const QString &column)
{
    for (const QWidget *widget = control; widget; widget = widget->parentWidget()) {
        const QWidget *parent = widget->parentWidget();
        const auto *stack = qobject_cast<const QStackedWidget *>(parent);
        if (const auto *tabs = stack ? qobject_cast<const QTabWidget *>(stack->parentWidget()) : nullptr) {
            const int tab = tabs->indexOf(const_cast<QWidget *>(widget));
            // The tab's tool tip is its caption as written, one line, "&" as it is.
            if (tab >= 0)
                return tabs->tabToolTip(tab) + QStringLiteral(", ") + column;
        }
        if (widget->isWindow() && !widget->windowTitle().isEmpty() && widget->parentWidget())
            return widget->windowTitle() + QStringLiteral(", ") + column;
    }
    return column;
}

QString typedText(const JournalValue &value)
{
    const QVariant &typed = value.typed;
    if (typed.typeId() == QMetaType::QDateTime)
        return dateText(typed.toDateTime().date());
    if (typed.typeId() == QMetaType::QDate)
        return dateText(typed.toDate());
    return typed.toString();
}

QString listed(const std::vector<JournalValue> &values)
{
    QStringList lines;
    for (const JournalValue &value : values)
        lines << value.place + QStringLiteral(": ") + typedText(value);
    return lines.join(QLatin1Char('\n'));
}

// The table a data set's rows are stored in; none for rows the program keeps in memory.
QString tableOf(const DataSet &rows)
{
    const auto *query = dynamic_cast<const Query *>(&rows);
    return query ? query->updateTable() : QString();
}

bool isSameAsRead(const DataSet &rows, int row, const JournalValue &value)
{
    const int field = rows.fieldIndex(value.column);
    return field >= 0 && isSameValue(rows.valueAsRead(row, value.column), value.storedWhenRead, rows.column(field));
}

}  // namespace

EditorJournal::EditorJournal(QObject *parent) : QObject(parent), m_folder(defaultJournalFolder())
{
    m_writeTimer.setSingleShot(true);
    m_writeTimer.setInterval(kWriteDelayMs);
    connect(&m_writeTimer, &QTimer::timeout, this, &EditorJournal::write);
    connect(&m_writer, &JournalWriter::failed, this, [this](const QString &reason) {
        if (!std::exchange(m_failureTold, true))
            emit writeFailed(reason);
    });
}

EditorJournal::~EditorJournal()
{
    // The last keys before the program ends in order (the updater, say) are kept too.
    if (m_writeTimer.isActive())
        write();
}

void EditorJournal::setPlace(const QString &folder, bool kept)
{
    m_folder = folder;
    m_kept = kept;
}

void EditorJournal::watch(FieldBinder &binder)
{
    // Rows the program keeps in memory are nobody's typing to keep; a table whose grid is journaled
    // (the medicine record, whose small windows store their line at once) only through its cells.
    const QString table = tableOf(binder.dataSet());
    if (table.isEmpty() || gridOf(table))
        return;
    m_binders.push_back(&binder);
    connect(&binder, &FieldBinder::changedByUser, this, [this, &binder](const QString &field) { noteTyped(binder, field); });
    watchRows(binder.dataSet());
}

void EditorJournal::watchGrid(DataSetModel &model, const QString &table, const QString &place, std::function<bool()> holdsUnsaved)
{
    m_grids.push_back(GridSource{&model, table, place, std::move(holdsUnsaved)});
    const std::size_t index = m_grids.size() - 1;
    connect(&model, &DataSetModel::cellEdited, this, [this, index](int row, const QString &field, const QVariant &before) {
        noteCell(m_grids.at(index), row, field, before);
    });
    watchRows(model.dataSet());
}

void EditorJournal::restoreRowsThrough(const DataSet &rows, RowRestorer restorer)
{
    m_restorers.push_back(RestorerOf{&rows, std::move(restorer)});
}

void EditorJournal::watchRows(const DataSet &rows)
{
    // A store, a revert or a reading of the rows may settle what was typed.
    const auto settleSoon = [this] {
        if (!m_values.empty() && !std::exchange(m_settling, true))
            QTimer::singleShot(0, this, &EditorJournal::forgetSettled);
    };
    connect(&rows, &DataSet::rowChanged, this, settleSoon);
    connect(&rows, &DataSet::rowRemoved, this, settleSoon);
    connect(&rows, &DataSet::opened, this, settleSoon);
    connect(&rows, &DataSet::closed, this, settleSoon);
}

void EditorJournal::begin(qint64 userId, qint64 admissionId)
{
    // A removal still on its way would otherwise offer what was stored already.
    flush();
    m_userId = userId;
    m_admissionId = admissionId;
    m_values.clear();
    m_failureTold = false;
    m_leftOver = m_kept ? readJournal(journalPath(m_folder, userId, admissionId)) : std::vector<JournalValue>{};
    m_written = m_leftOver.empty() ? QByteArray() : journalText(userId, admissionId, m_leftOver);
}

bool EditorJournal::offerLeftOver(Dialogs &dialogs, bool posted)
{
    if (m_leftOver.empty())
        return false;
    const auto newest = std::max_element(m_leftOver.begin(), m_leftOver.end(),
                                         [](const JournalValue &a, const JournalValue &b) { return a.typedAt < b.typedAt; });
    const bool wanted = dialogs.offer(
        kConfirmationCaption,
        QStringLiteral("Text typed on %1 at this workstation was not saved. Restore it?").arg(dateTimeText(newest->typedAt)));
    // Until the values are back (or listed), the file keeps them all: a refused statement or a
    // second cut meanwhile loses none of them.
    const std::vector<JournalValue> leftOver = m_leftOver;
    std::vector<JournalValue> notBack;
    QString why;
    if (wanted && posted) {
        notBack = leftOver;
        why = QStringLiteral("The clinical summary was posted meanwhile, so nothing typed at this workstation was put back. "
                             "What was typed:\n\n");
    } else if (wanted) {
        notBack = restore(leftOver);
        why = QStringLiteral("These values typed at this workstation were not put back: another workstation stored the same "
                             "fields meanwhile, or their rows are gone. What was typed:\n\n");
    }
    if (!notBack.empty())
        dialogs.warning(kWarningCaption, why + listed(notBack));
    m_leftOver.clear();
    write();
    return true;
}

std::vector<JournalValue> EditorJournal::restore(const std::vector<JournalValue> &values)
{
    std::vector<JournalValue> notBack;
    std::vector<JournalValue> ofGrids;
    std::vector<std::pair<const RestorerOf *, JournalValue>> ofWindows;
    for (const JournalValue &value : values) {
        const FieldBinder *binder = binderOf(value.table, value.column);
        if (gridOf(value.table))
            ofGrids.push_back(value);
        else if (const RestorerOf *restorer = binder ? restorerOf(binder->dataSet()) : nullptr)
            ofWindows.emplace_back(restorer, value);
        else if (!restoreIntoBinder(value))
            notBack.push_back(value);
    }
    for (const GridSource &grid : m_grids) {
        std::vector<JournalValue> ofGrid;
        std::copy_if(ofGrids.begin(), ofGrids.end(), std::back_inserter(ofGrid),
                     [&](const JournalValue &value) { return value.table == grid.table; });
        const std::vector<JournalValue> refused = ofGrid.empty() ? ofGrid : restoreIntoGrid(grid, ofGrid);
        notBack.insert(notBack.end(), refused.begin(), refused.end());
    }
    // A row of a window of its own (an order) goes back through its window, one row at a time.
    while (!ofWindows.empty()) {
        const auto [restorer, first] = ofWindows.front();
        std::vector<JournalValue> ofRow;
        const auto rest = std::stable_partition(ofWindows.begin(), ofWindows.end(), [&, r = restorer, key = first.rowKey](const auto &entry) {
            return entry.first != r || entry.second.rowKey != key;
        });
        for (auto entry = rest; entry != ofWindows.end(); ++entry)
            ofRow.push_back(entry->second);
        ofWindows.erase(rest, ofWindows.end());
        // Kept while its window is open: a cut then loses nothing either.
        for (const JournalValue &value : ofRow)
            keep(value);
        write();
        const std::vector<JournalValue> refused = restorer->restorer(ofRow);
        notBack.insert(notBack.end(), refused.begin(), refused.end());
    }
    return notBack;
}

bool EditorJournal::restoreIntoBinder(const JournalValue &value)
{
    FieldBinder *binder = binderOf(value.table, value.column);
    if (!binder)
        return false;
    DataSet &rows = binder->dataSet();
    // The document's one row: the same stored row, or the row being started again.
    const int row = value.rowKey.startsWith(kNewRow) ? rows.recNo() : rowOfKey(rows, value.rowKey);
    // A row stored since (at another workstation, say) must still hold what the typing relied on.
    const bool stillNew = row >= 0 && rowKeyOf(rows, row).startsWith(kNewRow);
    if (row < 0 || row != rows.recNo() || (!stillNew && !isSameAsRead(rows, row, value)) || !binder->putTyped(value.column, value.typed))
        return false;
    JournalValue restored = value;
    restored.rowKey = rowKeyOf(rows, row);
    keep(restored);
    return true;
}

std::vector<JournalValue> EditorJournal::restoreIntoGrid(const GridSource &grid, const std::vector<JournalValue> &values)
{
    std::vector<JournalValue> notBack;
    DataSet &rows = grid.model->dataSet();
    QStringList newRows;
    for (const JournalValue &value : values) {
        if (value.rowKey.startsWith(kNewRow)) {
            if (!newRows.contains(value.rowKey))
                newRows << value.rowKey;
            continue;
        }
        const int row = rowOfKey(rows, value.rowKey);
        const int column = grid.model->columnOf(value.column);
        if (row < 0 || column < 0 || !isSameLooseValue(rows.value(row, value.column), value.storedWhenRead) ||
            !grid.model->setData(grid.model->index(row, column), value.typed))
            notBack.push_back(value);
    }
    // A line not stored yet comes back as a new line with every value it had.
    for (const QString &key : newRows) {
        rows.append();
        for (const JournalValue &value : values) {
            if (value.rowKey == key && rows.hasField(value.column))
                rows.setField(value.column, value.typed);
        }
        rows.post();
        for (const JournalValue &value : values) {
            if (value.rowKey == key)
                keep(value);
        }
    }
    return notBack;
}

void EditorJournal::noteTyped(FieldBinder &binder, const QString &field)
{
    DataSet &rows = binder.dataSet();
    if (!isJournaling() || !rows.hasCurrentRow() || !rows.hasField(field))
        return;
    const QString key = rowKeyOf(rows, rows.recNo());
    // A row not stored yet relied on nothing stored.
    const QVariant stored = key.startsWith(kNewRow) ? QVariant() : rows.originalField(field);
    keep(JournalValue{tableOf(rows), key, field, stored, binder.typedValue(field), QDateTime::currentDateTime(),
                      placeOf(binder.control(field), field)});
}

void EditorJournal::noteCell(const GridSource &grid, int row, const QString &field, const QVariant &before)
{
    if (!isJournaling())
        return;
    const DataSet &rows = grid.model->dataSet();
    const QString key = rowKeyOf(rows, row);
    const QString place = grid.place + QStringLiteral(", ") + rows.text(row, QStringLiteral("GENERICDESCRIPTION")) + QStringLiteral(", ");
    const QDateTime now = QDateTime::currentDateTime();
    if (!key.startsWith(kNewRow)) {
        keep(JournalValue{grid.table, key, field, before, rows.value(row, field), now, place + field});
        return;
    }
    // A new line is kept whole, under a key of its own for each line.
    const QString lineKey = key + QStringLiteral("-") + rows.text(row, QStringLiteral("INVID"));
    for (const QString &name : rows.fieldNames()) {
        const int index = rows.fieldIndex(name);
        if (!rows.isCalculated(index) && !rows.value(row, name).isNull())
            keep(JournalValue{grid.table, lineKey, name, QVariant(), rows.value(row, name), now, place + name});
    }
}

void EditorJournal::keep(JournalValue value)
{
    const auto same = std::find_if(m_values.begin(), m_values.end(), [&](const JournalValue &kept) { return kept.isSameSlotAs(value); });
    if (same != m_values.end()) {
        value.storedWhenRead = same->storedWhenRead;  // what it relied on when first typed
        *same = std::move(value);
    } else {
        m_values.push_back(std::move(value));
    }
    if (!m_writeTimer.isActive())
        m_writeTimer.start();
}

void EditorJournal::forgetSettled()
{
    m_settling = false;
    const auto settled = std::remove_if(m_values.begin(), m_values.end(), [this](const JournalValue &value) { return !isUnsaved(value); });
    if (settled == m_values.end())
        return;
    m_values.erase(settled, m_values.end());
    write();
}

bool EditorJournal::isUnsaved(const JournalValue &value) const
{
    if (const GridSource *grid = gridOf(value.table))
        return isUnsavedInGrid(*grid, value);
    const FieldBinder *binder = binderOf(value.table, value.column);
    if (!binder)
        return false;
    const DataSet &rows = binder->dataSet();
    const int row = rowOfKey(rows, value.rowKey);
    if (row < 0)
        return false;
    // Whatever is typed into a row not stored yet is unsaved while the row is there.
    if (value.rowKey.startsWith(kNewRow))
        return true;
    const QVariant now = row == rows.recNo() ? binder->typedValue(value.column) : rows.value(row, value.column);
    const int field = rows.fieldIndex(value.column);
    return !isSameValue(now, rows.valueAsRead(row, value.column), rows.column(field));
}

bool EditorJournal::isUnsavedInGrid(const GridSource &grid, const JournalValue &value) const
{
    if (!grid.holdsUnsaved())
        return false;
    const DataSet &rows = grid.model->dataSet();
    if (value.rowKey.startsWith(kNewRow)) {
        const QString invId = value.rowKey.section(QLatin1Char('-'), -1);
        for (int row = 0; row < rows.recordCount(); ++row) {
            if (rows.value(row, QStringLiteral("ID")).isNull() && rows.text(row, QStringLiteral("INVID")) == invId)
                return true;
        }
        return false;
    }
    const int row = rowOfKey(rows, value.rowKey);
    return row >= 0 && !isSameLooseValue(rows.value(row, value.column), value.storedWhenRead);
}

FieldBinder *EditorJournal::binderOf(const QString &table, const QString &column) const
{
    const auto found = std::find_if(m_binders.begin(), m_binders.end(), [&](const FieldBinder *binder) {
        return binder->control(column) && tableOf(binder->dataSet()) == table;
    });
    return found != m_binders.end() ? *found : nullptr;
}

const EditorJournal::RestorerOf *EditorJournal::restorerOf(const DataSet &rows) const
{
    const auto found = std::find_if(m_restorers.begin(), m_restorers.end(), [&](const RestorerOf &restorer) { return restorer.rows == &rows; });
    return found != m_restorers.end() ? &*found : nullptr;
}

const EditorJournal::GridSource *EditorJournal::gridOf(const QString &table) const
{
    const auto found = std::find_if(m_grids.begin(), m_grids.end(), [&](const GridSource &grid) { return grid.table == table; });
    return found != m_grids.end() ? &*found : nullptr;
}

void EditorJournal::drop()
{
    // What an earlier opening left and was never offered (the opening failed) stays for the next.
    m_values.clear();
    write();
}

void EditorJournal::flush()
{
    if (m_settling)
        forgetSettled();
    if (m_writeTimer.isActive())
        write();
    m_writer.waitForWrites();
}

void EditorJournal::write()
{
    m_writeTimer.stop();
    if (!isJournaling())
        return;
    std::vector<JournalValue> all = m_leftOver;
    all.insert(all.end(), m_values.begin(), m_values.end());
    const QByteArray text = all.empty() ? QByteArray() : journalText(m_userId, m_admissionId, all);
    if (text == m_written)
        return;
    m_written = text;
    m_writer.write(journalPath(m_folder, m_userId, m_admissionId), text);
}

}  // namespace tav
