#pragma once

#include <QString>
#include <QVariant>

#include <ostream>

// Test failures show Qt texts and values as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QVariant& value, std::ostream* out) { *out << value.toString().toStdString(); }
