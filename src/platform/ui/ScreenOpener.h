#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace orvex::ui {

// How a screen below the shell opens another screen or runs a command of
// the main menu: the main window registers both at start; without it they
// do nothing.
struct ScreenOpener {
    std::function<QWidget*(const QString& screenName)> openScreen;
    std::function<void(const QString& menuKey)> runMenuCommand;
};

void setScreenOpener(ScreenOpener opener);
// The screen opened (or brought to the front), nullptr when none.
QWidget* openScreen(const QString& screenName);
void runMenuCommand(const QString& menuKey);

} // namespace orvex::ui
