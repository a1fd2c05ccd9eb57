#pragma once

#include <QString>
#include <stdexcept>

namespace tav {

// A statement the database refused, carrying the server's own text.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &serverText) : std::runtime_error(serverText.toStdString()), m_serverText(serverText) {}
    const QString &serverText() const { return m_serverText; }

private:
    QString m_serverText;
};

inline const QString kRecordChangedText = QStringLiteral("The record was changed or deleted by another user.");

// A write that found no row to change: another workstation deleted the row, or changed a value
// the write relied on, since it was read.
class RecordChangedError : public DbError {
public:
    RecordChangedError() : DbError(kRecordChangedText) {}
};

}  // namespace tav
