#pragma once

#include <QString>
#include <stdexcept>

namespace orvex::db {

// Every failure of the database layer. `what()` carries the driver's text so a
// screen can show it as it stands; `statement` says which SQL failed.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, const QString& statement = {})
        : std::runtime_error(message.toStdString()), m_message(message), m_statement(statement) {}

    QString message() const { return m_message; }
    QString statement() const { return m_statement; }

private:
    QString m_message;
    QString m_statement;
};

} // namespace orvex::db
