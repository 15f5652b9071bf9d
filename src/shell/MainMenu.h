#pragma once

#include <QHash>
#include <QString>

class QAction;
class QMenuBar;
class QToolBar;

namespace orvex::shell {

// Fills the menu bar from the static menu table. Every item, submenu and
// separator gets its key as objectName; the actions are returned by key
// (the actions of menus and submenus included).
QHash<QString, QAction*> buildSmartMenu(QMenuBar* menuBar);

// Fills the toolbar from the toolbar table; actions by button key.
QHash<QString, QAction*> buildToolbar(QToolBar* toolbar);

} // namespace orvex::shell
