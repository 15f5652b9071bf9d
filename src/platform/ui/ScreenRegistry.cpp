#include "ScreenRegistry.h"

#include <QWidget>

namespace orvex::ui {

ScreenRegistry& ScreenRegistry::instance()
{
    static ScreenRegistry registry;
    return registry;
}

void ScreenRegistry::add(const QString& key, Factory factory) { m_factories.insert(key, std::move(factory)); }

QWidget* ScreenRegistry::create(const QString& key) const
{
    const auto it = m_factories.constFind(key);
    return it == m_factories.constEnd() ? nullptr : (*it)();
}

} // namespace orvex::ui
