#pragma once

#include "ConnectionSettings.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace orvex::db {

// The highest value an INTEGER column holds on both databases (PostgreSQL
// keeps 32 bits there).
constexpr qint64 kIntegerMax = 2147483647;

// Fills the few type words that differ between the two databases in the
// shared schema files: {{ID}}, {{BIGID}} (a 64-bit identity), {{MONEY}}, {{BLOB}}, {{DATE}}, {{DATETIME}}.
//
// Where a change can only be said differently on each database, a statement
// marked {{POSTGRES ONLY}} or {{SQLITE ONLY}} (anywhere in it, usually at its
// start) runs on that database alone; the other skips it.
class Dialect {
public:
    explicit Dialect(Backend backend) : m_backend(backend) {}

    Backend backend() const { return m_backend; }
    QString apply(QString sql) const;

    // The statements of a script that run on this database, type words filled
    // and markers removed, in order.
    QStringList statements(const QString& script) const;

private:
    Backend m_backend;
};

} // namespace orvex::db
