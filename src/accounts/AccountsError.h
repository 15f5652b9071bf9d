#pragma once

#include <QString>

#include <stdexcept>

namespace orvex::accounts {

// A request the posting core refuses (a prefix it does not know, no account
// number left under a parent). The message is meant for the user as it stands.
class AccountsError : public std::runtime_error {
public:
    explicit AccountsError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace orvex::accounts
