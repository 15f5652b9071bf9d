// The colours and box fonts of the screens, as a clerk sees them drawn: the
// stock vouchers' totals white on their grounds, the item screen's boxes in
// three colours and 12-point bold, the code-and-title screens' boxes light
// green in light grey frames, the party screens' boxes in bold, and the
// grid cell editors of the trade documents in their colours.
#include "DrawnColours.h"
#include "TradeMenuSession.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridCellEditor.h"
#include "platform/ui/RecordEntryScreen.h"

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>

namespace orvex::test {
namespace {

using S = settings::AppSettings;

const QColor kLightGreen(192, 255, 192);
const QColor kLightYellow(255, 255, 192);
const QColor kLightPink(255, 192, 192);
const QColor kFrameGrey(235, 235, 235);

// Whether some of the widget's pixels are drawn in the colour, or within
// `near` of it on each of red, green and blue: the ink of a text, which
// covers too little of its widget to be the colour most drawn and is
// smoothed at its edges.
bool drawsIn(QWidget* widget, const QColor& colour, int near = 0)
{
    const QImage image = widget->grab().toImage();
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QColor pixel(image.pixel(x, y));
            if (std::abs(pixel.red() - colour.red()) <= near && std::abs(pixel.green() - colour.green()) <= near &&
                std::abs(pixel.blue() - colour.blue()) <= near)
                return true;
        }
    }
    return false;
}

class ScreenColoursTest : public TradeMenuSession {
protected:
    QWidget* child(QWidget* screen, const QString& name) const
    {
        auto* widget = screen->findChild<QWidget*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    // Each named box drawn mostly in the colour.
    void expectGrounds(QWidget* screen, const QStringList& names, const QColor& colour) const
    {
        for (const QString& name : names) {
            if (QWidget* box = child(screen, name))
                EXPECT_EQ(mostDrawnColour(box).name(), colour.name()) << name.toStdString();
        }
    }
    // The frames of the boxes and of the commands filled light grey.
    void expectFrames(QWidget* screen) const
    {
        expectGrounds(screen, {QStringLiteral("Frame2")}, kFrameGrey);
        if (QWidget* boxes = child(screen, QStringLiteral("Frame1")))
            EXPECT_TRUE(drawsIn(boxes, kFrameGrey)) << "between the boxes";
    }
    // Leaves a record screen being entered: Cancel answered yes, then Esc.
    void leaveRecordScreen(ScriptedMessages& boxes)
    {
        boxes.answer(true);
        keyToWindow(Qt::Key_C, Qt::AltModifier);
        keyToWindow(Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Each total of a stock voucher is a figure in white on a ground of its own,
// with its caption in that colour; the header and line boxes, the two
// choosers and the grid's cells are the voucher's colour, and the item's
// stock shows in red.
TEST_P(ScreenColoursTest, TheStockVouchersDrawTheirTotalsWhiteOnTheirGrounds)
{
    const struct {
        const char* menuKey;
        QColor fields;
    } vouchers[] = {{"mnuStockReceive", kLightYellow}, {"mnuStockIssue", kLightGreen}};
    const std::pair<const char*, QColor> totals[] = {
        {"txt_NetQty", QColor(255, 128, 128)},    {"txt_TotalAmount", QColor(192, 192, 192)},
        {"txt_Expense", QColor(128, 128, 0)},     {"txt_GrossAmount", QColor(0, 128, 128)},
        {"txt_Discount", QColor(128, 128, 255)},  {"txt_NetAmount", QColor(0, 0, 0)},
    };
    for (const auto& v : vouchers) {
        SCOPED_TRACE(v.menuKey);
        ScriptedMessages boxes;
        QWidget* screen = openByMenu(QString::fromLatin1(v.menuKey));
        ASSERT_NE(screen, nullptr) << boxes.lastText().toStdString();
        startNew();
        keyToWindow(Qt::Key_Tab);
        typeKeys(QStringLiteral("130002"));
        keyToWindow(Qt::Key_Return);
        keyLine();
        // Esc leads to the expense, Alt+I to the discount.
        keyToWindow(Qt::Key_Escape);
        ASSERT_EQ(focused(), QStringLiteral("txt_Expense"));
        typeKeys(QStringLiteral("2"));
        keyToWindow(Qt::Key_I, Qt::AltModifier);
        ASSERT_EQ(focused(), QStringLiteral("txt_Discount"));
        typeKeys(QStringLiteral("1"));
        ASSERT_EQ(boxes.boxes().size(), 0) << boxes.lastText().toStdString();
        EXPECT_EQ(box(screen, "txt_NetAmount")->text(), QStringLiteral("38.5"));
        for (const auto& [name, ground] : totals) {
            SCOPED_TRACE(name);
            QLineEdit* total = box(screen, name);
            ASSERT_NE(total, nullptr);
            EXPECT_EQ(mostDrawnColour(total).name(), ground.name());
            EXPECT_TRUE(drawsIn(total, Qt::white)) << "the figure " << total->text().toStdString() << " in white";
            EXPECT_TRUE(QFontInfo(total->font()).bold());
            QWidget* caption = child(screen, QStringLiteral("lbl_") + QString::fromLatin1(name));
            ASSERT_NE(caption, nullptr);
            EXPECT_TRUE(drawsIn(caption, ground, 24)) << "the caption in the box's colour";
        }
        expectGrounds(screen,
                      {"txt_RefNo", "txt_AccountNo", "txt_Remarks", "txt_VNo", "txt_BatchNo", "txt_ItemCode", "txt_Qty",
                       "txt_Rate", "txt_Amount", "dbc_Account", "dbc_Item"},
                      v.fields);
        auto* grid = screen->findChild<ui::FlexGrid*>(QStringLiteral("Grid"));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(mostDrawnColour(grid->viewport()).name(), v.fields.name()) << "the grid's cells";
        // The item typed again shows its stock.
        ASSERT_TRUE(tabTo(QStringLiteral("txt_ItemCode")));
        typeKeys(QStringLiteral("7"));
        auto* stock = screen->findChild<QLabel*>(QStringLiteral("lbl_StockQty"));
        ASSERT_NE(stock, nullptr);
        ASSERT_TRUE(stock->isVisible());
        EXPECT_TRUE(drawsIn(stock, Qt::red, 48)) << stock->text().toStdString();
        keyToWindow(Qt::Key_Escape);
        leave(boxes);
    }
}

// The item screen's names and sale rates are light green, its Urdu title
// and purchase rates light yellow, its pack size (and re-order quantity)
// light pink, every box but the Urdu one in 12-point bold, in light grey
// frames: the simple screen and the full one alike.
TEST_P(ScreenColoursTest, TheItemScreenDrawsItsBoxesInTheirColoursAndTwelvePointBold)
{
    const struct {
        int form;
        QStringList green, yellow, pink;
    } forms[] = {
        {0, {"txt_Code", "txt_Title", "txt_SRate"}, {"txt_TitleUrdu", "txt_PRate"}, {"txt_InUnit"}},
        {1,
         {"txt_Code", "txt_BarCode", "txt_Title", "txt_SRate", "txt_SRate2"},
         {"txt_TitleUrdu", "txt_PRate", "txt_PRate2"},
         {"txt_InUnit", "txt_ReOrder"}},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.form);
        ScriptedMessages boxes;
        QWidget* screen = openByMenu(QStringLiteral("mnuItemsInfo"), [&f](S& s) { s.gDefaultItemForm = f.form; });
        ASSERT_NE(screen, nullptr) << boxes.lastText().toStdString();
        boxes.answer(true);
        keyToWindow(Qt::Key_E, Qt::AltModifier);
        waitForButtonClick();
        ASSERT_EQ(qobject_cast<ui::RecordEntryScreen*>(screen)->mode(), ui::RecordEntryScreen::Edit)
            << boxes.lastText().toStdString();
        expectGrounds(screen, f.green, kLightGreen);
        expectGrounds(screen, f.yellow, kLightYellow);
        expectGrounds(screen, f.pink, kLightPink);
        for (const QString& name : f.green + f.yellow + f.pink) {
            if (name.contains(QLatin1String("Urdu")))
                continue;
            const QFontInfo font(child(screen, name)->font());
            EXPECT_EQ(font.pointSizeF(), 12) << name.toStdString();
            EXPECT_TRUE(font.bold()) << name.toStdString();
        }
        expectFrames(screen);
        leaveRecordScreen(boxes);
    }
}

// The code-and-title screens' boxes are light green in light grey frames;
// the party screens keep their own box colours in those frames and type
// every box but the Urdu one in bold at 9.75 points.
TEST_P(ScreenColoursTest, TheCodeAndTitleScreensDrawTheirBoxesAndFrames)
{
    const struct {
        const char* menuKey;
        QStringList boxes;
        bool partyFont;
    } screens[] = {
        {"mnuRegionInfo", {"txt_Code", "txt_Title", "txt_TitleUrdu"}, false},
        {"mnuAreaInfo", {"dbc_Region", "txt_Code", "txt_Title", "txt_TitleUrdu"}, false},
        {"mnuCompaniesInfo", {"txt_Code", "txt_Title", "txt_TitleUrdu"}, false},
        {"mnuRacksInfo", {"txt_Code", "txt_Title", "txt_TitleUrdu"}, false},
        {"mnuCategoryInfo", {"txt_Code", "txt_Title", "txt_TitleUrdu"}, false},
        {"mnuGroupInfo1", {"txt_Code", "txt_Title", "txt_TitleUrdu"}, false},
        {"mnuCustomerInfo", {}, true},
        {"mnuSupplierInfo", {}, true},
        {"mnuSalesmanInfo", {}, true},
        {"mnuTransInfo", {}, true},
    };
    for (const auto& c : screens) {
        SCOPED_TRACE(c.menuKey);
        ScriptedMessages boxes;
        QWidget* screen = openByMenu(QString::fromLatin1(c.menuKey));
        ASSERT_NE(screen, nullptr) << boxes.lastText().toStdString();
        startNew();
        ASSERT_EQ(qobject_cast<ui::RecordEntryScreen*>(screen)->mode(), ui::RecordEntryScreen::Add)
            << boxes.lastText().toStdString();
        expectGrounds(screen, c.boxes, kLightGreen);
        expectFrames(screen);
        if (c.partyFont) {
            QStringList names;
            for (QWidget* w : screen->findChildren<QWidget*>()) {
                if (w->objectName().startsWith(QLatin1String("txt_")))
                    names << w->objectName();
            }
            ASSERT_GE(names.size(), 5);
            for (const QString& name : names) {
                const QFontInfo font(child(screen, name)->font());
                if (name.contains(QLatin1String("Urdu"))) {
                    EXPECT_NE(font.pointSizeF(), 9.75) << name.toStdString() << " keeps its Urdu face";
                    continue;
                }
                EXPECT_EQ(font.pointSizeF(), 9.75) << name.toStdString();
                EXPECT_TRUE(font.bold()) << name.toStdString();
            }
        }
        leaveRecordScreen(boxes);
    }
}

// The cell editor that corrects a line in the grid shows in bold on its
// screen's colour: pale yellow on the sale invoice and return screens, their
// walk-in and pack-and-loose screens too, light green on the purchase return.
TEST_P(ScreenColoursTest, TheGridCellEditorsShowInTheirColours)
{
    const auto sale = [](int variant) { return [variant](S& s) { s.gDefaultSaleVoucher = variant; }; };
    const struct {
        const char* menuKey;
        TradeMenuSession::Setting set;
        QColor colour;
    } cases[] = {
        {"mnuSaleInvoice", sale(0), kLightYellow}, {"mnuSaleInvoice", sale(2), kLightYellow},
        {"mnuSaleInvoice", sale(3), kLightYellow}, {"mnuSaleInvoice", sale(1), kLightYellow},
        {"mnuSaleReturn", sale(0), kLightYellow},  {"mnuSaleReturn", sale(2), kLightYellow},
        {"mnuSaleReturn", sale(3), kLightYellow},  {"mnuSaleReturn", sale(1), kLightYellow},
        {"mnuPurchaseReturn", [](S& s) { s.gDefaultPurchaseVoucher = 0; }, kLightGreen},
    };
    for (const auto& c : cases) {
        ScriptedMessages boxes;
        QWidget* screen = openByMenu(QString::fromLatin1(c.menuKey), c.set);
        ASSERT_NE(screen, nullptr) << boxes.lastText().toStdString();
        SCOPED_TRACE(screen->objectName().toStdString());
        startNew();
        keyLine();
        ASSERT_EQ(boxes.boxes().size(), 0) << boxes.lastText().toStdString();
        auto* grid = screen->findChild<ui::FlexGrid*>(QStringLiteral("Grid"));
        ASSERT_NE(grid, nullptr);
        ASSERT_TRUE(tabTo(QStringLiteral("Grid")));
        keyToWindow(Qt::Key_Down);
        // To the batch of the line, where a typed key opens the editor.
        for (int i = 0; i < 20 && !grid->textMatrix(0, grid->currentColumn()).startsWith(QLatin1String("Batch")); ++i)
            keyToWindow(grid->currentColumn() < 3 ? Qt::Key_Right : Qt::Key_Left);
        typeKeys(QStringLiteral("B"));
        auto* editor = screen->findChild<QLineEdit*>(QStringLiteral("txt_Grid"));
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->isVisible()) << "the editor opens on the batch";
        EXPECT_EQ(mostDrawnColour(editor).name(), c.colour.name());
        EXPECT_TRUE(QFontInfo(editor->font()).bold());
        keyToWindow(Qt::Key_Escape);
        leave(boxes);
    }
}

ORVEX_DB_TEST(ScreenColoursTest);

} // namespace
} // namespace orvex::test
