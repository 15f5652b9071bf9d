/*
 * Drives the sale order screen by keys and clicks and compares the boxes, grid, focus and messages
 * with the rows in Orders and OrderDetails. Most steps depend on the one before: a key goes to
 * whatever has the focus, so the focus checks also guard the typing that follows them. The cmd_New
 * button starts an order while browsing and saves or updates it while one is being keyed.
 * Settings, rights and replies to questions have to be in place before the step that reads them.
 */
#include "SaleOrderSession.h"

#include "trade/DocumentStore.h"

namespace orvex::test {
namespace {

using trade::TradeDocumentScreen;

// Adds a way to read an order's lines back from the database and a way to reach a grid cell by
// keys alone.
class SaleOrderScreenTest : public SaleOrderSession {
protected:
    // The defaulted comparison lets whole vectors of lines be compared in one check. The doubles
    // must match exactly, which holds for the whole numbers used here.
    struct Line {
        qint64 item;
        double qty;
        double rate;
        double amount;
        bool operator==(const Line&) const = default;
    };
    std::vector<Line> orderLines(qint64 orderId)
    {
        // The values are read by position, so the column order of the SELECT must match the fields
        // of Line. Sorting by the detail id makes the comparison independent of the order in which
        // the database returns rows.
        const db::RecordSet rs = db().query(QStringLiteral("SELECT ItemID, QTY, Rate, Amount FROM OrderDetails"
                                                           " WHERE OrderID = ? ORDER BY OrderDetailID"),
                                            {orderId});
        std::vector<Line> out;
        for (int r = 0; r < rs.recordCount(); ++r)
            out.push_back({rs.value(r, 0).toLongLong(), rs.value(r, 1).toDouble(), rs.value(r, 2).toDouble(),
                           rs.value(r, 3).toDouble()});
        return out;
    }
    // Tabs from the entry line into the grid and onto a line's cell.
    void tabToCell(int row, int col)
    {
        // The loops are bounded, so a grid that cannot be reached ends in a failed check and not
        // in an endless run. Such a failure leaves only this helper; the caller goes on and has to
        // check the focus itself.
        for (int i = 0; i < 12 && focusedName() != u"Grid"; ++i)
            key(Qt::Key_Tab);
        ASSERT_EQ(focusedName(), QStringLiteral("Grid"));
        for (int i = 0; i < 8 && grid()->currentColumn() != col; ++i)
            key(grid()->currentColumn() < col ? Qt::Key_Right : Qt::Key_Left);
        // The row argument counts the heading as row 0, as cell() does, while currentRow() starts
        // at the first line: row 1 is current row 0.
        for (int i = 0; i < 8 && grid()->currentRow() != row - 1; ++i)
            key(grid()->currentRow() < row - 1 ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(grid()->currentRow(), row - 1);
        ASSERT_EQ(grid()->currentColumn(), col);
    }
};

// The whole life of an order from the keyboard: keyed and saved, corrected
// in the grid's cells, updated, deleted; the books never see it.
TEST_P(SaleOrderScreenTest, AnOrderIsKeyedCorrectedInPlaceUpdatedAndDeletedWithoutReachingTheBooks)
{
    ScriptedMessages boxes;
    open();
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:0/0"));
    // The counts are taken now and compared at the end, so it does not matter what the seeded shop
    // already holds.
    const qint64 vouchersBefore = count("Voucher");
    const qint64 linesBefore = count("VoucherDetails");

    ASSERT_EQ(focusedName(), QStringLiteral("cmd_New"));
    key(Qt::Key_Return);
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
    // The box shows the bare number; the prefix appears only in the stored "SO-1".
    EXPECT_EQ(text("txt_VNo"), QStringLiteral("1"));
    EXPECT_EQ(text("txt_Remarks"), QStringLiteral("Sale Order No. 1"));
    ASSERT_EQ(focusedName(), QStringLiteral("txt_AccountNo"));
    typeHere(QStringLiteral("130002"));
    key(Qt::Key_Return);
    EXPECT_EQ(chooser("dbc_Account")->boundValue().toLongLong(), 130002);
    EXPECT_EQ(label("lbl_Balance"), QStringLiteral("0"));
    EXPECT_EQ(label("lbl_Lisc"), QStringLiteral("L-9, 31-Jan-2030"));
    EXPECT_EQ(focusedName(), QStringLiteral("dbc_BookedBy"));
    EXPECT_EQ(chooser("dbc_BookedBy")->boundValue().toLongLong(), 240001) << "the first salesman is booked";
    key(Qt::Key_Return);
    EXPECT_EQ(focusedName(), QStringLiteral("txt_Remarks"));
    key(Qt::Key_Return);

    // Soap at the item's pack rate; oil at a typed rate. The order line has
    // no batch, bonus, tax or discount.
    keyLine(QStringLiteral("7"), QStringLiteral("2"));
    // The heading counts as a row, so one line makes two.
    ASSERT_EQ(grid()->rows(), 2);
    EXPECT_EQ((QStringList{cell(1, 1), cell(1, 2), cell(1, 3), cell(1, 4), cell(1, 5)}),
              (QStringList{"7", "Soap", "2", "50", "100"}));
    EXPECT_EQ(text("txt_Qty"), QStringLiteral("1")) << "the line is cleared";
    // The typed 90 replaces the preset rate, giving 3 x 90 = 270.
    keyLine(QStringLiteral("8"), QStringLiteral("3"), QStringLiteral("90"));
    ASSERT_EQ(grid()->rows(), 3);
    EXPECT_EQ(cell(2, 5), QStringLiteral("270"));
    // This counts lines and not pieces: quantities of 2 and 3 would add up to 5.
    EXPECT_EQ(text("txt_NetQty"), QStringLiteral("2"));
    EXPECT_EQ(text("txt_TotalAmount"), QStringLiteral("370"));
    EXPECT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));

    alt('s');
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse);
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:1/1"));
    // No condition is needed, as this is the only order in the table.
    const db::RecordSet order = db().query(QStringLiteral("SELECT * FROM Orders"));
    ASSERT_EQ(order.recordCount(), 1);
    const qint64 id = order.field(QStringLiteral("OrderID")).toLongLong();
    EXPECT_EQ(order.field(QStringLiteral("OrderNo")).toString(), QStringLiteral("SO-1"));
    EXPECT_EQ(order.field(QStringLiteral("Remarks")).toString(), QStringLiteral("Sale Order No. 1"));
    EXPECT_EQ(order.field(QStringLiteral("PartyID")).toLongLong(), 130002);
    EXPECT_EQ(order.field(QStringLiteral("BookedByID")).toLongLong(), 240001);
    EXPECT_EQ(order.field(QStringLiteral("SessionID")).toLongLong(), sessionId());
    EXPECT_EQ(orderLines(id), (std::vector<Line>{{m_soap, 2, 50, 100}, {m_oil, 3, 90, 270}}));
    EXPECT_EQ(m_screen->shownId(), id);
    EXPECT_EQ(text("txt_TotalAmount"), QStringLiteral("370"));

    // Edit: the soap line's rate and quantity in the cell editor. A typed key
    // opens it on the current cell; Enter walks rate, quantity, next rate.
    boxes.answer(true);
    // The reply set just before is for the question that Edit asks, the first of the two boxes
    // counted after the update.
    alt('e');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Edit);
    EXPECT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));
    // Column 4 holds the rate and column 3 the quantity, so this lands on the soap's rate.
    tabToCell(1, 4);
    key(Qt::Key_4);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_Grid"));
    EXPECT_EQ(text("txt_Grid"), QStringLiteral("50")) << "the key opens the editor, it is not typed";
    typeHere(QStringLiteral("4x5"));
    EXPECT_EQ(text("txt_Grid"), QStringLiteral("45")) << "the rate cell takes numbers only";
    // Enter takes the new rate at once: 2 x 45 = 90 for the line, and 90 + 270 = 360 in total.
    key(Qt::Key_Return);
    EXPECT_EQ(cell(1, 4), QStringLiteral("45"));
    EXPECT_EQ(cell(1, 5), QStringLiteral("90"));
    EXPECT_EQ(text("txt_TotalAmount"), QStringLiteral("360"));
    ASSERT_EQ(focusedName(), QStringLiteral("txt_Grid"));
    EXPECT_EQ(grid()->currentColumn(), 3) << "from the rate to the quantity of the same line";
    // A refused quantity leaves the cell at 2 and the editor open, which is why the 3 can be typed
    // next without going back to the cell. That makes 3 x 45 = 135.
    typeHere(QStringLiteral("0"));
    key(Qt::Key_Return);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Product Quantity is Missing")) << "a quantity of 0 is refused";
    EXPECT_EQ(cell(1, 3), QStringLiteral("2"));
    typeHere(QStringLiteral("3"));
    key(Qt::Key_Return);
    EXPECT_EQ(cell(1, 5), QStringLiteral("135"));
    // Current rows count from 0, so 1 is the oil line.
    EXPECT_EQ(grid()->currentRow(), 1);
    EXPECT_EQ(grid()->currentColumn(), 4) << "from the quantity to the next line's rate";
    key(Qt::Key_Left);
    EXPECT_EQ(grid()->currentColumn(), 3) << "Left goes from a rate to its quantity";
    key(Qt::Key_Left);
    EXPECT_EQ(grid()->currentRow(), 0) << "and from a quantity up to the rate above";
    EXPECT_EQ(grid()->currentColumn(), 4);
    // Down returns to the oil's rate. Right then goes on to the quantity, although that has the
    // lower column number: the arrows follow the order of entry, rate first, and not the layout of
    // the grid.
    key(Qt::Key_Down);
    key(Qt::Key_Right);
    EXPECT_EQ(grid()->currentColumn(), 3);
    key(Qt::Key_Return);
    EXPECT_EQ(focusedName(), QStringLiteral("cmd_New")) << "past the last cell, Update";
    // 135 for the soap and 270 for the oil.
    EXPECT_EQ(text("txt_TotalAmount"), QStringLiteral("405"));
    key(Qt::Key_Return);
    // The two boxes are Edit's question and the refused quantity, so Update itself asked nothing.
    EXPECT_EQ(boxes.boxes().size(), 2) << boxes.lastText().toStdString();
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse);
    EXPECT_EQ(m_screen->shownId(), id);
    // An update keeps the order's id and number and leaves exactly two lines, with no copies of
    // the old ones.
    EXPECT_EQ(orderLines(id), (std::vector<Line>{{m_soap, 3, 45, 135}, {m_oil, 3, 90, 270}}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT OrderNo FROM Orders WHERE OrderID = ?"), {id}).toString(),
              QStringLiteral("SO-1"));

    EXPECT_EQ(count("Voucher"), vouchersBefore) << "an order posts nothing";
    EXPECT_EQ(count("VoucherDetails"), linesBefore);

    boxes.answer(true);
    alt('d');
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Are you sure you want to Delete this Record..."));
    // Deleting must take the lines along with the order.
    EXPECT_EQ(count("Orders"), 0);
    EXPECT_EQ(count("OrderDetails"), 0);
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:0/0"));
}

// The navigator walks the orders of every session; numbers run per session;
// the jump says what is wrong with a number in the order's words.
TEST_P(SaleOrderScreenTest, OrdersOfEverySessionAreBrowsedAndJumpedToWhileNumbersRunPerSession)
{
    const qint64 old = addSession(QStringLiteral("Last year"), QDate(2001, 1, 1), QDate(2001, 12, 31));
    // Written straight to the table, since the screen numbers its orders in the current session.
    // It has no lines.
    db().exec(QStringLiteral("INSERT INTO Orders (OrderDate, OrderNo, Remarks, SessionID, PartyID, BookedByID)"
                             " VALUES (?, 'SO-7', 'old', ?, 130002, 240001)"),
              {QDate(2001, 5, 5), old});
    // A debit of 250 in the current session gives the customer a balance that did not exist at the
    // date of the old order.
    addLine(addVoucher(QStringLiteral("JV-1"), today(), sessionId()), 130002, 250, QStringLiteral("Dr"));
    ScriptedMessages boxes;
    open();
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:1/1")) << "the other session's order is shown";
    EXPECT_EQ(text("txt_VNo"), QStringLiteral("7"));
    EXPECT_EQ(label("lbl_Balance"), QStringLiteral("250")) << "an order shows its party's balance as it is now";
    keySavedOrder({{QStringLiteral("7"), QStringLiteral("1")}});
    keySavedOrder({{QStringLiteral("8"), QStringLiteral("2")}});
    EXPECT_EQ(boxes.boxes().size(), 0) << boxes.lastText().toStdString();
    // Both numbers must belong to the current session; counting on from the old SO-7 would have
    // given SO-8 and SO-9.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Orders WHERE SessionID = ? AND OrderNo IN"
                                         " ('SO-1', 'SO-2')"),
                          {sessionId()})
                  .toInt(),
              2)
        << "the first order of the session is SO-1, whatever other sessions hold";
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:3/3"));
    EXPECT_EQ(text("txt_VNo"), QStringLiteral("2"));

    // The walk goes 7, 1, 2, so the orders are not sorted by their number.
    alt('f');
    EXPECT_EQ(text("txt_VNo"), QStringLiteral("7"));
    alt('x');
    EXPECT_EQ(text("txt_VNo"), QStringLiteral("1"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("Soap"));
    EXPECT_EQ(text("txt_TotalAmount"), QStringLiteral("50"));

    // A row without a message is a jump that succeeds. "07" is read as the number 7 and finds the
    // order of the other session, while 0 is refused as invalid before any talk of not finding it.
    const struct {
        const char* typed;
        const char* message;
        const char* shown;
    } jumps[] = {
        {"2", nullptr, "2"},
        {"0", "Invalid Order No...", "0"},
        {"9", "Sorry.. Order No Not Found...", "9"},
        {"07", nullptr, "7"},
    };
    for (const auto& j : jumps) {
        // Clearing first makes sure that a message seen below belongs to this jump.
        boxes.clear();
        type(box("txt_VNo"), QString::fromLatin1(j.typed));
        click("cmd_GO");
        if (j.message) {
            EXPECT_EQ(boxes.lastText(), QString::fromLatin1(j.message)) << j.typed;
            // After a failed jump the clerk stays in the number box to type again; a successful
            // one moves on to New.
            EXPECT_EQ(focusedName(), QStringLiteral("txt_VNo")) << j.typed;
        } else {
            EXPECT_TRUE(boxes.boxes().isEmpty()) << j.typed;
            EXPECT_EQ(text("txt_VNo"), QString::fromLatin1(j.shown)) << j.typed;
            EXPECT_EQ(focusedName(), QStringLiteral("cmd_New")) << j.typed;
        }
    }

    // An order of another day is not edited while back-dated documents are locked.
    settings::AppSettings s = settings::appSettings();
    s.gModifyBackDateVouchers = false;
    // The flag was changed in a copy and counts only once the copy is set.
    settings::setAppSettings(s);
    // The first order is dated 2001 and gets locked, while the last one was keyed just now and
    // stays open to changes.
    alt('f');
    EXPECT_FALSE(button("cmd_Edit")->isEnabled());
    EXPECT_FALSE(button("cmd_Delete")->isEnabled());
    alt('l');
    EXPECT_TRUE(button("cmd_Edit")->isEnabled());
}

// Cancel: a half-typed line is cleared first; Esc from a field goes to
// Save; Close asks about the order in the order's words.
TEST_P(SaleOrderScreenTest, CancelClearsTheLineFirstThenAsksAboutTheOrder)
{
    ScriptedMessages boxes;
    open();
    focusNew();
    key(Qt::Key_Return);
    typeHere(QStringLiteral("130002"));
    // Sets the focus directly, passing over the salesman and the remarks.
    box("txt_ItemCode")->setFocus();
    typeHere(QStringLiteral("7"));
    // Esc has two stages: with something typed in the line it only clears the line and keeps the
    // focus, and with an empty line it leaves for the button.
    key(Qt::Key_Escape);
    EXPECT_TRUE(text("txt_ItemCode").isEmpty()) << "the line is cleared";
    EXPECT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
    EXPECT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));
    key(Qt::Key_Escape);
    EXPECT_EQ(focusedName(), QStringLiteral("cmd_New")) << "Esc from a field goes to Save";
    EXPECT_TRUE(boxes.boxes().isEmpty());

    // Saving an order without lines, or without a salesman, is refused.
    key(Qt::Key_Return);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Sorry, Empty Detail Of Order Not Allowed...."));
    EXPECT_EQ(boxes.boxes().back().title, QStringLiteral("Saving Validation"));
    // The order still has no lines, yet now the salesman is reported, so that check comes before
    // the one for an empty detail.
    chooser("dbc_BookedBy")->clearChoice();
    click("cmd_New");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Please SELECT a Valid Booked By Person Name..."));
    EXPECT_EQ(count("Orders"), 0);

    // Answering no must keep the order open for keying; answering yes drops it without a row in
    // Orders.
    boxes.answer(false);
    click("cmd_Close");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Cancel the Current Order???"));
    EXPECT_EQ(boxes.boxes().back().title, QStringLiteral("Order Cancellation"));
    EXPECT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
    boxes.answer(true);
    click("cmd_Close");
    EXPECT_EQ(m_screen->mode(), TradeDocumentScreen::Browse);
    EXPECT_EQ(count("Orders"), 0);
}

// With the cash-sale customer shown, a new order starts on it and the clerk
// goes straight to the items, as on a sale invoice.
TEST_P(SaleOrderScreenTest, ANewOrderStartsOnTheCashSaleCustomerWhenThatIsShown)
{
    // The setting has to be in place before the screen opens and New is pressed.
    settings::AppSettings s = settings::appSettings();
    s.gShowParty = 1;
    settings::setAppSettings(s);
    ScriptedMessages boxes;
    open();
    focusNew();
    key(Qt::Key_Return);
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
    EXPECT_EQ(text("txt_AccountNo"), QStringLiteral("130001"));
    EXPECT_EQ(chooser("dbc_Account")->boundValue().toLongLong(), 130001);
    // The party is already filled in, so the focus passes over it and the salesman.
    EXPECT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));
    keyLine(QStringLiteral("8"), QStringLiteral("1"));
    alt('s');
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    // The order keyed here is the only one, so the query needs no condition.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT PartyID FROM Orders")).toLongLong(), 130001);
}

// The order screen follows the rights of its own menu command, not those of
// the sale invoice.
TEST_P(SaleOrderScreenTest, RightsAreTheOrderCommandsOwn)
{
    // The letters are crossed on purpose. 'Q' on the order command allows New in the first case;
    // in the second it sits on the invoice command, so a screen that followed the invoice's rights
    // would wrongly enable the button.
    const struct {
        QChar order;
        QChar invoice;
        bool mayAdd;
    } cases[] = {{QLatin1Char('Q'), QLatin1Char('N'), true}, {QLatin1Char('E'), QLatin1Char('Q'), false}};
    for (const auto& c : cases) {
        // The sign-in comes before the screen is opened, so that the screen is built with these
        // rights.
        signInWithLetters(db(),
                          {{QStringLiteral("mnuSaleOrder"), c.order}, {QStringLiteral("mnuSaleInvoice"), c.invoice}});
        ScriptedMessages boxes;
        open();
        EXPECT_EQ(button("cmd_New")->isEnabled(), c.mayAdd) << c.order.toLatin1();
        // The screen is left before the next case signs in with other letters and opens it anew.
        leave();
    }
}

// Names the suite whose TEST_P bodies are to run; without an instantiation GoogleTest would not
// execute them.
ORVEX_DB_TEST(SaleOrderScreenTest);

} // namespace
} // namespace orvex::test
