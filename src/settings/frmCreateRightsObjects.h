#pragma once

#include <QWidget>

class QPushButton;

namespace orvex::db {
class Connection;
}

namespace orvex::settings {

// Rebuilds the rights objects from the main menu after a menu change, and
// gives the login types and logins their letters at the new positions. An
// administration screen: each button asks the login's rights again, and then
// the user, before it writes anything.
class frmCreateRightsObjects final : public QWidget {
    Q_OBJECT
public:
    explicit frmCreateRightsObjects(db::Connection& connection, QWidget* parent = nullptr);

private:
    void rebuild(const QString& question, void (*work)(db::Connection&));

    db::Connection& m_connection;
    QPushButton* m_start = nullptr;
    QPushButton* m_plain = nullptr;
};

} // namespace orvex::settings
