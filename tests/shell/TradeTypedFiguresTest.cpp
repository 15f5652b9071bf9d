// What a clerk reads back in the boxes of a trade document as it is keyed:
// a scanned barcode whole in its code box, a capped figure as a number, and
// a read-only total the current figure even while it has the focus.
#include "ScreenFit.h"
#include "TradeMenuSession.h"

#include "platform/ui/FlexGrid.h"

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

// A total the clerk cannot type into shows the document's figure whatever
// has the focus: on every trade screen, each read-only total Tab reaches,
// focused while the line taken back by F4 is put back by Esc, reads the
// figure it read before the line was taken back (the focus may go on to
// the code box once the figures are written).
TEST_P(TradeTypedFiguresTest, AFocusedReadOnlyTotalShowsTheCurrentFigure)
{
    const auto sale = [](int variant) { return [variant](S& s) { s.gDefaultSaleVoucher = variant; }; };
    const auto purchase = [](int variant) { return [variant](S& s) { s.gDefaultPurchaseVoucher = variant; }; };
    // The screens where Tab reaches a read-only total; on the others
    // (pack-and-loose invoices and purchase return, stock vouchers) none is a
    // tab stop.
    const struct {
        const char* menuKey;
        TradeMenuSession::Setting set;
        const char* screen;
    } cases[] = {
        {"mnuSaleInvoice", sale(0), "frm_SalesInvoice"},     {"mnuSaleInvoice", sale(2), "frm_SalesInvoice3"},
        {"mnuSaleInvoice", sale(3), "frm_SalesInvoice4"},    {"mnuSaleReturn", sale(0), "frm_SalesReturn"},
        {"mnuSaleReturn", sale(2), "frm_SalesReturn3"},      {"mnuSaleReturn", sale(3), "frm_SalesReturn4"},
        {"mnuSaleReturn", sale(1), "frm_SalesReturn2"},      {"mnuPurchaseInvoice", purchase(0), "frm_PurchaseInvoice"},
        {"mnuPurchaseInvoice", purchase(2), "frm_PurchaseInvoice3"},
        {"mnuPurchaseReturn", purchase(0), "frm_PurchaseReturn"},
        {"mnuSaleOrder", {}, "frm_SalesOrder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        ScriptedMessages boxes;
        QWidget* screen = startNewOn(c.menuKey, c.set, c.screen, boxes);
        ASSERT_NE(screen, nullptr);
        keyLine();
        ASSERT_EQ(boxes.boxes().size(), 0) << boxes.lastText().toStdString();

        QStringList readOnly;
        QStringList figures;
        for (QLineEdit* total : screen->findChild<QWidget*>(QStringLiteral("Frame4"))->findChildren<QLineEdit*>()) {
            if (total->isVisible() && total->isReadOnly() && (total->focusPolicy() & Qt::TabFocus)) {
                readOnly << total->objectName();
                figures << total->text();
            }
        }
        ASSERT_FALSE(readOnly.isEmpty());
        ASSERT_EQ(screen->findChild<ui::FlexGrid*>(QStringLiteral("Grid"))->rows(), 2) << "one line under the header";
        for (qsizetype i = 0; i < readOnly.size(); ++i) {
            SCOPED_TRACE(readOnly[i].toStdString());
            ASSERT_TRUE(tabTo(QStringLiteral("Grid")));
            keyToWindow(Qt::Key_Down);
            keyToWindow(Qt::Key_F4);
            ASSERT_EQ(box(screen, "txt_ItemCode")->text(), QStringLiteral("7")) << "the line is taken back";
            ASSERT_TRUE(tabTo(readOnly[i]));
            keyToWindow(Qt::Key_Escape);
            EXPECT_TRUE(box(screen, "txt_ItemCode")->text().isEmpty()) << "the line is put back";
            for (qsizetype j = 0; j < readOnly.size(); ++j)
                EXPECT_EQ(box(screen, readOnly[j].toLatin1().constData())->text(), figures[j])
                    << readOnly[j].toStdString();
        }
        leave(boxes);
    }
}

ORVEX_DB_TEST(TradeTypedFiguresTest);

} // namespace
} // namespace orvex::test
