#pragma once

#include "common/MenuTable.h"
#include "platform/ui/ScreenRegistry.h"

#include <QWidget>

namespace orvex::test {

// The screen a menu command opens (its first screen when a setting chooses
// among several), made from the registry as the main window makes it;
// nullptr when its gate refused it.
inline QWidget* createForMenu(const ui::ScreenRegistry& registry, const QString& menuKey)
{
    return registry.create(common::commandScreens(menuKey).value(0));
}

inline bool hasForMenu(const ui::ScreenRegistry& registry, const QString& menuKey)
{
    const QStringList screens = common::commandScreens(menuKey);
    return !screens.isEmpty() && registry.has(screens.front());
}

} // namespace orvex::test
