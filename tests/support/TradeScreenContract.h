#pragma once

#include "platform/ui/FlexGrid.h"
#include "platform/ui/FocusMovement.h"
#include "trade/ScreenConfig.h"
#include "trade/TradeDocumentScreen.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>

#include <gtest/gtest.h>

namespace orvex::test {

// What a trade screen shows the user, control by control: one row of a
// screen's contract table.
struct TradeScreenContract {
    const char* screen;
    const char* caption;
    const char* heading;
    QStringList controls;               // present, by name
    QStringList absent;                 // named by other screens, not here
    QStringList gridCaptions;
    QList<int> gridWidths;              // twips; 0 hidden
    QStringList tabOrder;               // a run of the focus chain, in order
    QStringList texts = {};             // captions some label or button shows
};

inline QStringList contractNames(const char* names)
{
    return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The controls every trade screen has.
inline QStringList tradeCommandControls()
{
    return contractNames("cmd_First cmd_Previous cmd_Next cmd_Last cmd_New cmd_Edit cmd_Delete cmd_Search cmd_Print "
                         "chk_AutoPrint cbo_PrintStyle cmd_Close stb_Message lbl_Caption Grid");
}

// Builds the screen of the registered configuration and checks the contract.
inline void expectTradeScreenContract(db::Connection& connection, const TradeScreenContract& c)
{
    const QString name = QString::fromLatin1(c.screen);
    trade::TradeDocumentScreen screen(connection, trade::screenConfig(name));
    EXPECT_EQ(screen.objectName(), name);
    EXPECT_EQ(screen.windowTitle(), QString::fromLatin1(c.caption)) << c.screen;
    auto* heading = screen.findChild<QLabel*>(QStringLiteral("lbl_Caption"));
    ASSERT_NE(heading, nullptr) << c.screen;
    EXPECT_EQ(heading->text(), QString::fromLatin1(c.heading)) << c.screen;
    for (const QString& control : c.controls)
        EXPECT_NE(screen.findChild<QWidget*>(control), nullptr) << c.screen << " lacks " << control.toStdString();
    for (const QString& control : c.absent)
        EXPECT_EQ(screen.findChild<QWidget*>(control), nullptr) << c.screen << " has " << control.toStdString();
    for (const QString& text : c.texts) {
        bool found = false;
        for (const QLabel* label : screen.findChildren<QLabel*>())
            found = found || label->text() == text;
        for (const QAbstractButton* button : screen.findChildren<QAbstractButton*>())
            found = found || button->text() == text;
        EXPECT_TRUE(found) << c.screen << " shows no \"" << text.toStdString() << "\"";
    }

    auto* grid = screen.findChild<ui::FlexGrid*>(QStringLiteral("Grid"));
    ASSERT_NE(grid, nullptr) << c.screen;
    ASSERT_EQ(grid->cols(), c.gridCaptions.size()) << c.screen;
    for (int col = 0; col < grid->cols(); ++col) {
        EXPECT_EQ(grid->horizontalHeaderItem(col)->text(), c.gridCaptions[col]) << c.screen << " col " << col;
        // Widths are laid out in whole pixels (15 twips each).
        EXPECT_NEAR(grid->colWidth(col), c.gridWidths[col], 14) << c.screen << " col " << col;
    }

    // The focus chain visits the named controls in this order (unnamed parts
    // of composite controls in between are skipped).
    QStringList chain;
    QWidget* w = screen.findChild<QWidget*>(c.tabOrder.first());
    ASSERT_NE(w, nullptr) << c.screen;
    for (int guard = 0; guard < 400 && chain.size() < c.tabOrder.size(); ++guard) {
        const QString n = ui::controlOf(w)->objectName();
        if (c.tabOrder.contains(n) && !chain.contains(n))
            chain << n;
        w = w->nextInFocusChain();
    }
    EXPECT_EQ(chain, c.tabOrder) << c.screen;
}

} // namespace orvex::test
