#pragma once

#include <QObject>

namespace orvex::settings {

// Tells whoever shows a setting (the main window's caption and toolbar) that
// the settings state was loaded again.
class AppSettingsSignals final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void loaded();
};

AppSettingsSignals& appSettingsSignals();

} // namespace orvex::settings
