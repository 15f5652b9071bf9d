#include "common/MenuTable.h"

#include <QKeySequence>
#include <QSet>

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using common::MenuEntry;
using common::MenuKind;

TEST(MenuTableTest, HoldsEveryRightsObjectInMenuOrder)
{
    const auto table = common::menuTable();
    ASSERT_EQ(table.size(), 153u);
    EXPECT_STREQ(table.front().key, "mnu_General");
    EXPECT_STREQ(table.front().caption, "&General");
    EXPECT_EQ(common::menuPosition(u"mnu_General"), 1);
    EXPECT_EQ(common::menuPosition(u"mnuGeneralCOA"), 2);
    EXPECT_EQ(common::menuPosition(u"mnuWinLine2"), 153);
    EXPECT_EQ(common::menuPosition(u"mnuInvSystem"), 22);
    EXPECT_EQ(common::menuPosition(u"nothing"), 0);
    // Keys match exactly, letter case included.
    EXPECT_EQ(common::findMenuEntry(u"MNUGENERALCOA"), nullptr);

    QStringList topLevel;
    for (const MenuEntry& e : table) {
        if (e.kind == MenuKind::TopLevel)
            topLevel << e.captionText();
    }
    EXPECT_EQ(topLevel, (QStringList{"&General", "Inventory", "Accounts", " Reports ", " Acc Reports",
                                     " Purchases ", " Sales ", " S-Return ", " Stocks ", "Utilities", "Window"}));
}

TEST(MenuTableTest, IsAWellFormedTree)
{
    QSet<QString> keys;
    int parentLevel = -1;  // level of the nearest menu or submenu above
    for (const MenuEntry& e : common::menuTable()) {
        SCOPED_TRACE(e.key);
        EXPECT_FALSE(keys.contains(e.keyText())) << "duplicate key";
        keys.insert(e.keyText());
        EXPECT_FALSE(e.keyText().isEmpty());
        EXPECT_EQ(e.isSeparator(), e.captionText().isEmpty());
        if (e.kind == MenuKind::TopLevel) {
            EXPECT_EQ(e.level, 0);
            parentLevel = 0;
            continue;
        }
        // A row sits directly under a menu or submenu, or closes a submenu
        // and goes on in the menu above it.
        EXPECT_GE(e.level, 1);
        EXPECT_LE(e.level, parentLevel + 1);
        if (e.kind == MenuKind::Submenu)
            parentLevel = e.level;
        else
            parentLevel = e.level - 1;
    }
}

TEST(MenuTableTest, ShortcutsAreValidAndUnique)
{
    QSet<QKeySequence> seen;
    int count = 0;
    for (const MenuEntry& e : common::menuTable()) {
        if (e.shortcutText().isEmpty())
            continue;
        SCOPED_TRACE(e.key);
        const QKeySequence sequence(e.shortcutText(), QKeySequence::PortableText);
        EXPECT_FALSE(sequence.isEmpty());
        EXPECT_FALSE(seen.contains(sequence)) << "shortcut used twice";
        seen.insert(sequence);
        ++count;
    }
    EXPECT_EQ(count, 30);

    const auto shortcutOf = [](const char16_t* key) { return common::findMenuEntry(key)->shortcutText(); };
    EXPECT_EQ(shortcutOf(u"mnuRptCustomerlist"), "Ctrl+Shift+R");
    EXPECT_EQ(shortcutOf(u"mnuRegionPrint"), "");
    EXPECT_EQ(shortcutOf(u"mnuSaleReturn"), "Shift+F6");
    EXPECT_EQ(shortcutOf(u"mnuRptItemStockSummary"), "Alt+Ctrl+S");
}

// Each command names the screens it may open: its own, or those a setting
// chooses among; the screens are registered under these names.
TEST(MenuTableTest, CommandsNameTheirScreens)
{
    const struct {
        const char16_t* key;
        QStringList screens;
    } cases[] = {
        {u"mnuSaleOrder", {QStringLiteral("frm_SalesOrder")}},
        {u"mnuRegionPrint", {QStringLiteral("frm_RegionPrint")}},
        {u"mnuRegionInfo", {QStringLiteral("frm_RegionInfo")}},
        {u"mnuSaleInvoice",
         {QStringLiteral("frm_SalesInvoice"), QStringLiteral("frm_SalesInvoice2"), QStringLiteral("frm_SalesInvoice3"),
          QStringLiteral("frm_SalesInvoice4")}},
        {u"mnuAccOpeningBal", {QStringLiteral("frm_AccountsOpening"), QStringLiteral("frm_AccOpening")}},
        {u"mnuGeneral_Logoff", {}},           // the main window's own command
        {u"mnuRptGroupStockSummary", {}},     // no command
        {u"mnuInvSystem", {}},                // a menu
        {u"frm_SalesOrder", {}},              // a screen name is no menu key
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::commandScreens(c.key), c.screens) << QString::fromUtf16(c.key).toStdString();
    EXPECT_FALSE(common::screensOutsideTheMenu().contains(QStringLiteral("frm_SalesOrder")));
}

} // namespace
} // namespace orvex::test
