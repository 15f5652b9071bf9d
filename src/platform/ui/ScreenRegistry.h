#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

namespace orvex::ui {

// Screen factories by screen name ("frm_RegionInfo", "frm_SalesInvoice3").
// Each subsystem adds its screens in one registration function; the main
// window finds a menu command's screen by the name its menu table gives it,
// opens it (one instance per screen), and leaves a command whose screen is
// not registered disabled.
class ScreenRegistry {
public:
    using Factory = std::function<QWidget*()>;

    static ScreenRegistry& instance();

    void add(const QString& key, Factory factory);
    void remove(const QString& key) { m_factories.remove(key); }
    bool has(const QString& key) const { return m_factories.contains(key); }
    // A new screen for the key; nullptr when none is registered.
    QWidget* create(const QString& key) const;
    QStringList keys() const { return m_factories.keys(); }

private:
    QHash<QString, Factory> m_factories;
};

} // namespace orvex::ui
