#pragma once

#include "ConnectionSettings.h"

#include <QString>

namespace orvex::db {

// Fills the few type words that differ between the two databases in the
// shared schema files: {{ID}}, {{BIGID}} (a 64-bit identity), {{MONEY}}, {{BLOB}}, {{DATE}}, {{DATETIME}}.
class Dialect {
public:
    explicit Dialect(Backend backend) : m_backend(backend) {}

    Backend backend() const { return m_backend; }
    QString apply(QString sql) const;

private:
    Backend m_backend;
};

} // namespace orvex::db
