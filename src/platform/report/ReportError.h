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

// The report library has no layout yet for the design that was asked for.
class ReportDesignMissing : public ReportError {
public:
    explicit ReportDesignMissing(const QString& designName)
        : ReportError(QStringLiteral("The report design %1 is not available in this version.").arg(designName)),
          m_designName(designName) {}
    const QString& designName() const { return m_designName; }

private:
    QString m_designName;
};

} // namespace orvex::report
