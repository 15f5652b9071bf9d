#include "ScreenRegistry.h"

#include "CaptionNames.h"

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
    if (it == m_factories.constEnd())
        return nullptr;
    QWidget* screen = (*it)();
    // Every box a screen reader can name by the caption the clerk reads.
    nameBoxesByCaptions(screen);
    return screen;
}

} // namespace orvex::ui
