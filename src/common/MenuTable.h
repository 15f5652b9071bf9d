#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>

namespace orvex::common {

enum class MenuKind {
    TopLevel,   // a menu of the menu bar
    Submenu,    // an item with items of its own
    Item,       // runs a command
    Separator,  // a line; has a key but no caption
};

// One row of the main menu. The rows are in menu order, depth first: each
// menu or submenu comes right before its own items, so a row's position
// (from 1) is also the number of its rights object and of its letter in every
// rights string.
struct MenuEntry {
    const char* key;       // unique; commands and rights are chosen by it (exact, case included)
    const char* caption;   // "&" marks the access letter; empty for separators
    const char* shortcut;  // QKeySequence portable text ("Ctrl+E", "Shift+F5"); empty for none
    MenuKind kind;
    int level;             // 0 for a top-level menu, 1 for its items, 2 for the items of a submenu
    bool bold;             // drawn emphasised
    // The screen the command opens, or empty for a shell command, a submenu,
    // a separator, or a command whose screen depends on a setting (see
    // commandScreens).
    const char* screen;

    QString keyText() const { return QString::fromLatin1(key); }
    QString captionText() const { return QString::fromUtf8(caption); }
    QString shortcutText() const { return QString::fromLatin1(shortcut); }
    bool isSeparator() const { return kind == MenuKind::Separator; }
    bool hasItems() const { return kind == MenuKind::TopLevel || kind == MenuKind::Submenu; }
};

// The whole menu in order (153 rows).
std::span<const MenuEntry> menuTable();

// The row with exactly this key, or nullptr.
const MenuEntry* findMenuEntry(QStringView key);

// Every screen the command of the key can open: its own screen, or all the
// screens a setting chooses among ("mnuSaleInvoice": "frm_SalesInvoice" to
// "frm_SalesInvoice4"); empty for a shell command and for no row.
//
// Screens are registered under these names, and under no other: the menu
// finds a command's screen only here.
QStringList commandScreens(QStringView key);

// The screens no menu command opens: another screen opens them (the number
// series generator from the SMS gateway) or no window offers them yet (the
// session screen).
QStringList screensOutsideTheMenu();

// The row's position in the table counting from 1 (its rights object number),
// or 0 when no row has the key.
int menuPosition(QStringView key);

} // namespace orvex::common
