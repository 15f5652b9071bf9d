// What a clerk reads back in the boxes of a trade document as it is keyed:
// a scanned barcode whole in its code box, and a capped figure as a number.
#include "ScreenFit.h"
#include "TradeMenuSession.h"

#include <QLineEdit>

namespace orvex::test {
namespace {

using S = settings::AppSettings;

class TradeTypedFiguresTest : public TradeMenuSession {
protected:
    void addScannedItem()
    {
        const qint64 group = db().scalar(QStringLiteral("SELECT MIN(GroupID) FROM Groups")).toLongLong();
        db().exec(QStringLiteral("INSERT INTO Items (ItemCode, BarCode, ItemName, SRate2, PRate2, SRate, PRate, InUnit,"
                                 " GroupID) VALUES (8, '8964000100017', 'Tea', 10, 8, 120, 96, 12, ?)"),
                  {group});
    }
};

// A 13-digit barcode scanned into a pack-and-loose screen's code box, Enter
// after it as a scanner sends it, stays whole in sight in the box.
TEST_P(TradeTypedFiguresTest, AScannedBarcodeShowsWholeInItsCodeBox)
{
    addScannedItem();
    const struct {
        const char* menuKey;
        TradeMenuSession::Setting set;
    } cases[] = {
        {"mnuSaleInvoice", [](S& s) { s.gDefaultSaleVoucher = 1; }},
        {"mnuPurchaseInvoice", [](S& s) { s.gDefaultPurchaseVoucher = 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menuKey);
        ScriptedMessages boxes;
        QWidget* screen = openByMenu(QString::fromLatin1(c.menuKey), c.set);
        ASSERT_NE(screen, nullptr) << boxes.lastText().toStdString();
        startNew();
        for (int i = 0; i < 40 && focused() != u"txt_ItemCode"; ++i)
            keyToWindow(Qt::Key_Tab);
        ASSERT_EQ(focused(), QStringLiteral("txt_ItemCode"));
        QLineEdit* code = box(screen, "txt_ItemCode");
        typeKeys(QStringLiteral("8964000100017"));
        keyToWindow(Qt::Key_Return);
        EXPECT_EQ(code->text(), QStringLiteral("8964000100017"));
        EXPECT_EQ(screen->findChild<QComboBox*>(QStringLiteral("dbc_Item"))->currentText(), QStringLiteral("Tea"));
        EXPECT_GE(textRoom(code), code->fontMetrics().horizontalAdvance(code->text()))
            << "the code shows cut in a box of " << code->width();
        leave(boxes);
    }
}

// A figure typed past its cap becomes the cap, and the keys typed after it
// keep the box a number: with no lines, 50 typed as the invoice discount or
// as the cash reads 0, never "00".
TEST_P(TradeTypedFiguresTest, ACappedBoxShowsItsFigureAsANumber)
{
    const struct {
        const char* menuKey;
        TradeMenuSession::Setting set;
        int tabs;                   // from the invoice discount amount, reached by Alt+I
        const char* box;
    } cases[] = {
        {"mnuSaleInvoice", [](S& s) { s.gDefaultSaleVoucher = 2; }, 0, "txt_InvDiscAmount"},
        {"mnuSaleInvoice", [](S& s) { s.gDefaultSaleVoucher = 1; }, 0, "txt_InvDiscAmount"},
        {"mnuSaleInvoice", [](S& s) { s.gDefaultSaleVoucher = 1; }, 1, "txt_CashPaid"},
        {"mnuPurchaseInvoice", [](S& s) { s.gDefaultPurchaseVoucher = 1; }, 1, "txt_CashPaid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.menuKey) + " " + c.box);
        ScriptedMessages boxes;
        QWidget* screen = openByMenu(QString::fromLatin1(c.menuKey), c.set);
        ASSERT_NE(screen, nullptr) << boxes.lastText().toStdString();
        startNew();
        keyToWindow(Qt::Key_I, Qt::AltModifier);
        for (int i = 0; i < c.tabs; ++i)
            keyToWindow(Qt::Key_Tab);
        ASSERT_EQ(focused(), QString::fromLatin1(c.box));
        typeKeys(QStringLiteral("50"));
        EXPECT_EQ(box(screen, c.box)->text(), QStringLiteral("0"));
        EXPECT_EQ(box(screen, "txt_NetAmount")->text(), QStringLiteral("0"));
        leave(boxes);
    }
}

// An invoice discount amount typed with more places than the money takes
// counts, and reads once the box is left, rounded half to even to those
// places: 0.505 is 0.50 and 0.515 is 0.52, on every screen whose discount
// pairs an amount with a percent.
TEST_P(TradeTypedFiguresTest, ATypedDiscountAmountCountsToTheMoneyPlaces)
{
    const struct {
        const char* menuKey;
        TradeMenuSession::Setting set;
    } screens[] = {
        {"mnuSaleInvoice", [](S& s) { s.gDefaultSaleVoucher = 1; }},
        {"mnuSaleInvoice", [](S& s) { s.gDefaultSaleVoucher = 2; }},
        {"mnuSaleInvoice", [](S& s) { s.gDefaultSaleVoucher = 0; }},
    };
    const struct {
        const char* typed;
        const char* shown;
        const char* net;
    } amounts[] = {{"0.505", "0.5", "9.5"}, {"0.515", "0.52", "9.48"}};
    for (const auto& c : screens) {
        for (const auto& a : amounts) {
            SCOPED_TRACE(std::string(c.menuKey) + " " + a.typed);
            ScriptedMessages boxes;
            QWidget* screen = openByMenu(QString::fromLatin1(c.menuKey), [&c](S& s) {
                c.set(s);
                s.gDecimal = 2;
            });
            ASSERT_NE(screen, nullptr) << boxes.lastText().toStdString();
            startNew();
            // An expense of 10 gives the invoice a gross to take a discount from.
            keyToWindow(Qt::Key_I, Qt::AltModifier);
            for (int i = 0; i < 12 && focused() != u"txt_Expense"; ++i)
                keyToWindow(Qt::Key_Backtab, Qt::ShiftModifier);
            ASSERT_EQ(focused(), QStringLiteral("txt_Expense"));
            typeKeys(QStringLiteral("10"));
            keyToWindow(Qt::Key_I, Qt::AltModifier);
            ASSERT_EQ(focused(), QStringLiteral("txt_InvDiscAmount"));
            typeKeys(QString::fromLatin1(a.typed));
            EXPECT_EQ(box(screen, "txt_InvDiscAmount")->text(), QString::fromLatin1(a.typed))
                << "kept as typed while the box is typed in";
            EXPECT_EQ(box(screen, "txt_NetAmount")->text(), QString::fromLatin1(a.net));
            keyToWindow(Qt::Key_Tab);
            EXPECT_EQ(box(screen, "txt_InvDiscAmount")->text(), QString::fromLatin1(a.shown));
            EXPECT_EQ(box(screen, "txt_NetAmount")->text(), QString::fromLatin1(a.net));
            leave(boxes);
        }
    }
}

ORVEX_DB_TEST(TradeTypedFiguresTest);

} // namespace
} // namespace orvex::test
