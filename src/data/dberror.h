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

}  // namespace tav
