/*
 * Builds the menu bar and the toolbar from tables, row by row. Each action carries its row's key
 * as object name and as data, and is returned under that key so that the caller can find it
 * without knowing its place.
 */
#include "MainMenu.h"

#include "common/MenuTable.h"
#include "ToolbarTable.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace orvex::shell {

namespace {

void emphasise(QAction* action)
{
    QFont font = action->font();
    font.setBold(true);
    action->setFont(font);
}

} // namespace

QHash<QString, QAction*> buildSmartMenu(QMenuBar* menuBar)
{
    QHash<QString, QAction*> actions;
    QMenu* menus[3] = {nullptr, nullptr, nullptr};  // the open menu at each level
    for (const common::MenuEntry& entry : common::menuTable()) {
        const QString key = entry.keyText();
        QAction* action = nullptr;
        if (entry.kind == common::MenuKind::TopLevel) {
            menus[1] = menuBar->addMenu(entry.captionText());
            menus[1]->setObjectName(key);
            action = menus[1]->menuAction();
        } else {
            // Level 1 puts the entry in the latest top-level menu and level 2 in the latest
            // submenu, so the table must list a parent before its entries.
            QMenu* parent = menus[entry.level];
            Q_ASSERT(parent);
            if (entry.kind == common::MenuKind::Submenu) {
                menus[2] = parent->addMenu(entry.captionText());
                menus[2]->setObjectName(key);
                action = menus[2]->menuAction();
            } else if (entry.isSeparator()) {
                action = parent->addSeparator();
            } else {
                action = parent->addAction(entry.captionText());
                // PortableText reads the key names the same way whatever language the program runs
                // in.
                if (*entry.shortcut)
                    action->setShortcut(QKeySequence(entry.shortcutText(), QKeySequence::PortableText));
            }
        }
        action->setObjectName(key);
        action->setData(key);
        if (entry.bold)
            emphasise(action);
        // Menus and separators are entered too. Keys must be unique, since a repeated one replaces
        // the earlier action in the result though both stay in the menu.
        actions.insert(key, action);
    }
    return actions;
}

// These actions are separate from those of buildSmartMenu, even under an equal key, so enabling or
// disabling one does not affect the other.
QHash<QString, QAction*> buildToolbar(QToolBar* toolbar)
{
    QHash<QString, QAction*> actions;
    QStyle* style = QApplication::style();
    for (const ToolbarButton& button : toolbarButtons()) {
        const QString key = QString::fromLatin1(button.key);
        QAction* action = toolbar->addAction(style->standardIcon(button.icon), QString::fromLatin1(button.caption));
        action->setObjectName(key);
        action->setData(key);
        action->setToolTip(QString::fromLatin1(button.tooltip));
        action->setStatusTip(QString::fromLatin1(button.description));
        actions.insert(key, action);
    }
    return actions;
}

} // namespace orvex::shell
