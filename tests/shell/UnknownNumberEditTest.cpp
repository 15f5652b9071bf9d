// A number typed into a document's number box that names no document is
// refused, and the document shown stays; its Edit then shows its own
// number, not the one typed, on the trade screens and the account vouchers.
#include "TradeDocuments.h"
#include "TradeMenuSession.h"

#include "accounts/VoucherKinds.h"
#include "accounts/VoucherStore.h"
#include "platform/ui/RecordEntryScreen.h"

namespace orvex::test {
namespace {

using ui::RecordEntryScreen;

// Both store helpers write through the stores, not by keys, so that a document is already there
// when its screen opens. They return the stored VoucherNo, read back by the new row's id, since
// the id itself is not the number a screen shows.
class UnknownNumberEditTest : public TradeMenuSession {
protected:
    // A document of the trade screen, stored as its screen stores it: one
    // line of soap.
    QString storeTradeDocument(const QString& screen)
    {
        // The line needs the item's own ItemID, so it is looked up from code 7 and not assumed.
        const qint64 soap = db().scalar(QStringLiteral("SELECT ItemID FROM Items WHERE ItemCode = 7")).toLongLong();
        trade::DocumentValue d;
        d.header.date = settings::appSettings().gWorkDate;
        d.header.party = 130002;
        d.header.bookedBy = 240001;
        // The line is computed by the model of the very screen it is stored for, so one helper
        // serves the sale, the order and the stock issue.
        const trade::LineModel model = trade::screenConfig(screen).entry.model;
        d.lines = {computedLine(model, soap, QStringLiteral("7"), QStringLiteral("Soap"), QStringLiteral("."), 1, 50)};
        const qint64 id = saveTradeDocument(db(), screen, d);
        return db().scalar(QStringLiteral("SELECT VoucherNo FROM Voucher WHERE VoucherID = ?"), {id}).toString();
    }

    QString storeJournal()
    {
        const settings::AppSettings& s = settings::appSettings();
        accounts::VoucherDraft d;
        d.date = s.gWorkDate;
        d.sessionId = s.gSessionID;
        d.shownNumber = QStringLiteral("1");
        // A debit of 10 against a credit of 10 keeps the voucher balanced.
        d.rows = {{230002, QString(), 10, accounts::Side::Dr, QString()},
                  {130002, QString(), 10, accounts::Side::Cr, QString()}};
        accounts::VoucherSaveContext c;
        c.numbering = accounts::NumberingScope{s.gSessionID, s.gNextVNo, s.gWorkDate};
        c.cash = {s.gCash, s.gAddEachDetailEntryInAccountVouchers};
        const qint64 id = accounts::VoucherStore(db(), accounts::voucherKind(accounts::VoucherKind::Journal))
                              .saveNew(d, c)
                              .voucherId;
        return db().scalar(QStringLiteral("SELECT VoucherNo FROM Voucher WHERE VoucherID = ?"), {id}).toString();
    }
};

TEST_P(UnknownNumberEditTest, EditShowsTheShownDocumentsOwnNumber)
{
    const struct {
        const char* menuKey;
        const char* screen;   // a trade screen's; none: the journal voucher
        const char* notFound;
    } cases[] = {
        {"mnuSaleInvoice", "frm_SalesInvoice", "Sorry.. Voucher No Not Found..."},
        {"mnuSaleOrder", "frm_SalesOrder", "Sorry.. Order No Not Found..."},
        {"mnuStockIssue", "frm_StockIssue", "Sorry.. Voucher No Not Found..."},
        {"mnuAccJV", nullptr, "Sorry.. Voucher No Not Found..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menuKey);
        // The document is stored before the screen is opened: the screen then comes up showing it,
        // which the check on the number box below relies on.
        const QString stored = c.screen ? storeTradeDocument(QString::fromLatin1(c.screen)) : storeJournal();
        // The box shows only the part after the last dash, while the table holds the whole number.
        // A number with no dash is taken whole.
        const QString own = stored.section(QLatin1Char('-'), -1);
        ScriptedMessages boxes;
        auto* screen = qobject_cast<RecordEntryScreen*>(openByMenu(QString::fromLatin1(c.menuKey)));
        ASSERT_NE(screen, nullptr);
        QLineEdit* number = box(screen, "txt_VNo");
        ASSERT_EQ(number->text(), own);

        // The count of 40 ends the walk if Tab never reaches the box, and the assertion after it
        // then fails instead of the loop running on.
        for (int i = 0; i < 40 && focused() != u"txt_VNo"; ++i)
            keyToWindow(Qt::Key_Tab);
        ASSERT_EQ(focused(), QStringLiteral("txt_VNo"));
        typeKeys(QStringLiteral("99"));
        // The first Enter only moves on to the GO button; the second one presses it and starts the
        // search.
        keyToWindow(Qt::Key_Return);
        ASSERT_EQ(focused(), QStringLiteral("cmd_GO"));
        keyToWindow(Qt::Key_Return);
        waitForButtonClick();
        ASSERT_EQ(boxes.lastText(), QString::fromLatin1(c.notFound));
        // The refused 99 is still in the box here, so the check after Alt+E proves that Edit
        // itself puts the document's number back.
        ASSERT_EQ(number->text(), QStringLiteral("99"));

        boxes.answer(true);
        keyToWindow(Qt::Key_E, Qt::AltModifier);
        waitForButtonClick();
        ASSERT_EQ(screen->mode(), RecordEntryScreen::Edit) << boxes.lastText().toStdString();
        EXPECT_EQ(number->text(), own) << "the document's own number";
        keyToWindow(Qt::Key_U, Qt::AltModifier);
        waitForButtonClick();
        EXPECT_EQ(screen->mode(), RecordEntryScreen::Browse) << boxes.lastText().toStdString();
        // Looked up by its whole number, the document is still there exactly once after Edit and
        // Undo: neither renumbered nor stored again.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherNo = ?"), {stored}).toInt(), 1);
        EXPECT_EQ(number->text(), own);
        keyToWindow(Qt::Key_Escape);
        // Esc leaves the deletion of the screen posted. Running it here removes the screen before
        // the next case opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

ORVEX_DB_TEST(UnknownNumberEditTest);

} // namespace
} // namespace orvex::test
