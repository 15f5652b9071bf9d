#pragma once

#include "platform/db/ConnectionSettings.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace orvex::appshell {

// Where the business database is: an SQLite file (the default) or a
// PostgreSQL server. The password typed here is used for this run only.
class frm_ConnectionSettings : public QDialog {
    Q_OBJECT
public:
    explicit frm_ConnectionSettings(const db::ConnectionSettings& current, QWidget* parent = nullptr);

    db::ConnectionSettings settings() const;

private:
    void updateState();

    QRadioButton* m_sqlite;
    QRadioButton* m_postgres;
    QLineEdit* m_file;
    QLineEdit* m_host;
    QSpinBox* m_port;
    QLineEdit* m_database;
    QLineEdit* m_user;
    QLineEdit* m_password;
};

} // namespace orvex::appshell
