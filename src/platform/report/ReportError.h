#pragma once

#include <QString>

#include <stdexcept>

namespace orvex::report {

// A report could not be made, filled, laid out or printed.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The user stopped the report while its pages were being counted.
class ReportStopped : public ReportError {
public:
    ReportStopped() : ReportError(QStringLiteral("The report was stopped.")) {}
};

} // namespace orvex::report
