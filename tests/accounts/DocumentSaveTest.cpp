/*
 * Checks that a document is saved, updated and deleted as one unit: number, header and lines are
 * written together or not at all. A save takes the next number, lets an optional complete step
 * fill in header and lines, checks the texts and amounts, writes them and runs optional extra
 * work, all in one transaction. Failures come back as DocumentSaveError, after which the tables
 * are as before and the connection can be used again. An update keeps the number and session but
 * replaces the lines. The last test runs two connections at once to show that numbers are neither
 * shared nor skipped.
 */
#include "PostingFixture.h"

#include "accounts/DocumentSave.h"

#include <functional>
#include <latch>
#include <limits>
#include <set>
#include <thread>

using namespace orvex::accounts;

namespace {

class DocumentSaveTest : public orvex::test::PostingTest {
protected:
    // Builds a valid two-line sale that the tests then alter. The sign of a line's amount carries
    // its side: positive is stored as Cr and negative as Dr, each with its absolute amount. For 40
    // the lines are 40 and -40, which sum to zero. The numbering scope and the header name the
    // same session and day, so the number is taken from the session the voucher is written to.
    NewDocument invoice(double amount)
    {
        NewDocument doc;
        doc.prefix = QStringLiteral("SI");
        doc.numbering = NumberingScope{sessionId(), 0, QDate(2026, 3, 10)};
        doc.header.voucherDate = QDate(2026, 3, 10);
        doc.header.sessionId = sessionId();
        doc.header.remarks = QStringLiteral("Ali's invoice");
        doc.header.columns = {{QStringLiteral("BankAccountID"), 130001}, {QStringLiteral("NetAmount"), amount}};
        PostingLine sale;
        sale.accountNo = 310001;
        sale.amount = amount;
        sale.itemId = 1;
        sale.qty = 2;
        PostingLine party;
        party.accountNo = 110001;
        party.amount = -amount;
        doc.lines = {sale, party};
        return doc;
    }

    // The table name is joined into the text because SQL cannot bind a name as a parameter. The
    // count covers the whole table, so tests comparing it with 0 rely on starting without
    // documents.
    int count(const QString& table) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }
};

TEST_P(DocumentSaveTest, SaveNumbersTheDocumentAndWritesHeaderAndLines)
{
    const SavedDocument first = saveNewDocument(db(), invoice(100));
    const SavedDocument second = saveNewDocument(db(), invoice(40));
    EXPECT_EQ(first.voucherNo, QStringLiteral("SI-1"));
    // The bare number and the full voucher number are returned separately: "2" here, "SI-2" in the
    // stored row.
    EXPECT_EQ(second.number, QStringLiteral("2"));
    EXPECT_FALSE(db().inTransaction());

    const auto header = db().query(QStringLiteral("SELECT * FROM Voucher WHERE VoucherID = ?"), {second.voucherId});
    ASSERT_EQ(header.recordCount(), 1);
    EXPECT_EQ(header.field(QStringLiteral("VoucherNo")).toString(), QStringLiteral("SI-2"));
    EXPECT_EQ(header.field(QStringLiteral("SessionID")).toLongLong(), sessionId());
    EXPECT_EQ(header.field(QStringLiteral("Remarks")).toString(), QStringLiteral("Ali's invoice"));
    EXPECT_EQ(header.field(QStringLiteral("BankAccountID")).toLongLong(), 130001);
    EXPECT_DOUBLE_EQ(header.field(QStringLiteral("NetAmount")).toDouble(), 40);

    // Sorting by detail id gives the lines in the order they were written, so row 0 is the sale
    // and row 1 the party.
    const auto lines = db().query(QStringLiteral("SELECT AccountNo, Amount, DrOrCr FROM VoucherDetails"
                                                 " WHERE VoucherID = ? ORDER BY VoucherDetailID"),
                                  {second.voucherId});
    ASSERT_EQ(lines.recordCount(), 2);
    EXPECT_EQ(lines.value(0, QStringLiteral("DrOrCr")).toString(), QStringLiteral("Cr"));
    EXPECT_EQ(lines.value(1, QStringLiteral("DrOrCr")).toString(), QStringLiteral("Dr"));
    EXPECT_DOUBLE_EQ(lines.value(1, QStringLiteral("Amount")).toDouble(), 40);
}

TEST_P(DocumentSaveTest, AFailureRollsTheWholeDocumentBack)
{
    // The document is taken by value, and each call expects empty tables, so no successful save
    // may come before these cases. The transaction check matters too: one left open would hold the
    // next save inside it.
    const auto failing = [&](NewDocument doc) {
        EXPECT_THROW(saveNewDocument(db(), doc), DocumentSaveError);
        EXPECT_EQ(count(QStringLiteral("Voucher")), 0);
        EXPECT_EQ(count(QStringLiteral("VoucherDetails")), 0);
        EXPECT_FALSE(db().inTransaction());
    };
    NewDocument lateFailure = invoice(100);
    // This work runs inside the save's transaction, so when the database refuses the 'Xx' row, the
    // header and lines of the same document must go as well.
    lateFailure.moreWork = [](orvex::db::Connection& c, qint64) {
        c.exec(QStringLiteral("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr) VALUES (?, 1, 1, 'Xx')"),
               {qint64(1)});
    };
    failing(lateFailure);
    NewDocument badColumn = invoice(100);
    // The save sets VoucherNo itself; letting an extra column name it again would allow a caller
    // to bypass the numbering.
    badColumn.header.columns.push_back({QStringLiteral("VoucherNo"), QStringLiteral("SI-99")});
    failing(badColumn);
    NewDocument badPrefix = invoice(100);
    // The four-letter prefix is refused while the number is being taken, and that refusal also has
    // to reach the caller as DocumentSaveError.
    badPrefix.prefix = QStringLiteral("SALE");
    failing(badPrefix);

    // The connection is usable, and the failed saves used no number.
    EXPECT_EQ(saveNewDocument(db(), invoice(5)).voucherNo, QStringLiteral("SI-1"));
}

TEST_P(DocumentSaveTest, ErrorSaysNothingWasSaved)
{
    NewDocument doc = invoice(100);
    // A plain standard exception from the caller's work is turned into a DocumentSaveError whose
    // message keeps the original text after the fixed opening words.
    doc.moreWork = [](orvex::db::Connection&, qint64) { throw std::runtime_error("disk full"); };
    try {
        saveNewDocument(db(), doc);
        FAIL() << "no error";
    } catch (const DocumentSaveError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("The document was not saved: disk full"));
    }
}

TEST_P(DocumentSaveTest, RefusesTextsAndAmountsTheColumnsCannotHold)
{
    const QString notSaved = QStringLiteral("The document was not saved: ");
    const QString broken = QStringLiteral(" holds a character that cannot be stored (a NUL or a broken Unicode "
                                          "character). Please type it again.");
    // Each case spoils one thing in an otherwise valid invoice, so the message can be tied to that
    // one change.
    struct Case {
        std::function<void(NewDocument&)> breakIt;
        QString message;
    };
    // Lengths are tried at one past the limit: 256 against 255, 16 against 15, 21 against 20. The
    // broken characters are half of a surrogate pair (0xD800 alone) and a NUL in the middle of a
    // text. Header and line remarks share one label in the message.
    const Case cases[] = {
        {[](NewDocument& d) { d.header.remarks = QString(256, QLatin1Char('r')); },
         "Remarks can hold at most 255 characters; 256 were typed."},
        {[](NewDocument& d) { d.header.remarks = QStringLiteral("A") + QChar(0xD800) + QStringLiteral("B"); },
         "Remarks" + broken},
        {[](NewDocument& d) { d.header.columns.push_back({QStringLiteral("BillNo"), QString(16, QLatin1Char('7'))}); },
         "BillNo can hold at most 15 characters; 16 were typed."},
        {[](NewDocument& d) { d.lines[0].remarks = QStringLiteral("A") + QChar(0) + QStringLiteral("B"); },
         "Remarks" + broken},
        {[](NewDocument& d) { d.lines[0].batchNo = QString(21, QLatin1Char('b')); },
         "Batch # can hold at most 20 characters; 21 were typed."},
        {[](NewDocument& d) {
             // The product is 999,998,999,000,001, far above the limit of 1,000,000,000,000. The
             // second line mirrors it so that the pair still sums to zero and size is the one
             // thing wrong.
             d.lines[0].amount = 999999.0 * 999999999.0;
             d.lines[1].amount = -d.lines[0].amount;
         },
         "An amount is too large: a figure must be below 1,000,000,000,000."},
        {[](NewDocument& d) { d.lines[1].amount = std::numeric_limits<double>::quiet_NaN(); },
         "An amount is not a number that can be stored."},
    };
    for (const Case& c : cases) {
        NewDocument doc = invoice(100);
        c.breakIt(doc);
        try {
            saveNewDocument(db(), doc);
            // Unlike FAIL, ADD_FAILURE does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "saved: " << c.message.toStdString();
        } catch (const DocumentSaveError& error) {
            EXPECT_EQ(error.message(), notSaved + c.message);
        }
        // Standing after the try block, the counts are checked whether or not the save threw.
        EXPECT_EQ(count(QStringLiteral("Voucher")), 0) << c.message.toStdString();
        EXPECT_EQ(count(QStringLiteral("VoucherDetails")), 0);
    }
    // The longest texts the columns hold are written whole.
    NewDocument longest = invoice(100);
    // This Arabic letter takes two bytes in UTF-8, so 255 of them make 510 bytes: the limit counts
    // characters, not bytes. Reading the text back shows that nothing was cut off.
    longest.header.remarks = QString(255, QChar(0x0627));
    longest.lines[0].batchNo = QString(20, QLatin1Char('b'));
    const SavedDocument saved = saveNewDocument(db(), longest);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Remarks FROM Voucher WHERE VoucherID = ?"), {saved.voucherId}).toString(),
              longest.header.remarks);
}

TEST_P(DocumentSaveTest, UpdateReplacesLinesAndKeepsNumberAndSession)
{
    const SavedDocument saved = saveNewDocument(db(), invoice(100));
    // Starts from a complete header and changes what the update should write. Date and NetAmount
    // must reach the row, while the session 999 must be ignored, since the number SI-1 belongs to
    // the session it was taken in.
    DocumentHeader header = invoice(0).header;
    header.voucherDate = QDate(2026, 3, 11);
    header.sessionId = 999;   // never rewritten
    header.columns = {{QStringLiteral("NetAmount"), 60}};
    PostingLine only;
    only.accountNo = 310001;
    only.amount = 60;
    // The saved document had two lines and this passes one, so a count of 1 afterwards proves the
    // old lines were removed and not added to.
    updateDocument(db(), saved.voucherId, header, {only});

    const auto row = db().query(QStringLiteral("SELECT * FROM Voucher WHERE VoucherID = ?"), {saved.voucherId});
    EXPECT_EQ(row.field(QStringLiteral("VoucherNo")).toString(), QStringLiteral("SI-1"));
    EXPECT_EQ(row.field(QStringLiteral("SessionID")).toLongLong(), sessionId());
    EXPECT_EQ(row.field(QStringLiteral("VoucherDate")).toDate(), QDate(2026, 3, 11));
    EXPECT_DOUBLE_EQ(row.field(QStringLiteral("NetAmount")).toDouble(), 60);
    EXPECT_EQ(count(QStringLiteral("VoucherDetails")), 1);

    // An id that matches no voucher is an error, not a silent update of nothing.
    EXPECT_THROW(updateDocument(db(), saved.voucherId + 100, header, {only}), DocumentSaveError);
    // A failing update leaves the saved document as it was.
    EXPECT_THROW(updateDocument(db(), saved.voucherId, header, {only},
                                [](orvex::db::Connection&, qint64) { throw std::runtime_error("boom"); }),
                 DocumentSaveError);
    EXPECT_EQ(count(QStringLiteral("VoucherDetails")), 1);

    // Deleting takes the lines along with the header, so no line is left pointing at a missing
    // voucher.
    deleteDocument(db(), saved.voucherId);
    EXPECT_EQ(count(QStringLiteral("Voucher")), 0);
    EXPECT_EQ(count(QStringLiteral("VoucherDetails")), 0);
}

// The caller completes the document under the transaction: remarks and lines
// carry the number just taken, and values are read there.
TEST_P(DocumentSaveTest, TheCompleteStepWorksWithTheTakenNumber)
{
    // Takes number 1 so that the document under test gets 2, and so that one voucher exists for
    // the complete step to count.
    saveNewDocument(db(), invoice(100));
    NewDocument doc = invoice(40);
    QStringList seen;
    doc.complete = [&](orvex::db::Connection& c, const QString& number, DocumentHeader& header,
                       std::vector<PostingLine>& lines) {
        seen << number;
        EXPECT_TRUE(c.inTransaction());
        header.remarks = QStringLiteral("SI.No. ") + number;
        // The count is 1, not 2: the step runs after the number is taken but before the new header
        // is inserted. A balance read here therefore leaves out the document being saved.
        const double before = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Voucher")).toDouble();
        header.columns.push_back({QStringLiteral("PrvBalance"), before});
        header.columns.push_back({QStringLiteral("EntryModel"), 3});
        for (PostingLine& line : lines)
            line.remarks = header.remarks + QStringLiteral(", line");
    };
    const SavedDocument saved = saveNewDocument(db(), doc);
    // The step is called once, with the bare number and no prefix.
    EXPECT_EQ(seen, QStringList{QStringLiteral("2")});
    const auto header = db().query(QStringLiteral("SELECT * FROM Voucher WHERE VoucherID = ?"), {saved.voucherId});
    EXPECT_EQ(header.field(QStringLiteral("Remarks")).toString(), QStringLiteral("SI.No. 2"));
    EXPECT_DOUBLE_EQ(header.field(QStringLiteral("PrvBalance")).toDouble(), 1);
    EXPECT_EQ(header.field(QStringLiteral("EntryModel")).toInt(), 3);
    const auto lines = db().query(QStringLiteral("SELECT Remarks FROM VoucherDetails WHERE VoucherID = ?"), {saved.voucherId});
    ASSERT_EQ(lines.recordCount(), 2);
    EXPECT_EQ(lines.value(1, 0).toString(), QStringLiteral("SI.No. 2, line"));

    // An update completes with the document's own number and may rebuild the lines.
    seen.clear();
    // The save accepts a const document, so the changes of its complete step did not reach doc:
    // header and lines here are the plain ones of invoice(40). The empty braces stand for no extra
    // work, which comes before the complete step in the argument list.
    updateDocument(db(), saved.voucherId, doc.header, doc.lines, {},
                   [&](orvex::db::Connection&, const QString& number, DocumentHeader& header,
                       std::vector<PostingLine>& rebuilt) {
                       seen << number;
                       header.remarks = QStringLiteral("SI.No. ") + number + QStringLiteral(" (edited)");
                       // The step may change how many lines there are. The update writes what the
                       // step leaves behind, so one line is stored although two were passed in.
                       rebuilt.resize(1);
                       rebuilt.front().remarks = header.remarks;
                   });
    EXPECT_EQ(seen, QStringList{QStringLiteral("2")});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Remarks FROM Voucher WHERE VoucherID = ?"), {saved.voucherId}).toString(),
              QStringLiteral("SI.No. 2 (edited)"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails WHERE VoucherID = ?"), {saved.voucherId}).toInt(), 1);

    // A column the complete step adds is checked like the others: nothing saved.
    NewDocument bad = invoice(5);
    // The column check has to come after the complete step; checking just the caller's columns
    // would let this VoucherNo through.
    bad.complete = [](orvex::db::Connection&, const QString&, DocumentHeader& header, std::vector<PostingLine>&) {
        header.columns.push_back({QStringLiteral("VoucherNo"), QStringLiteral("SI-99")});
    };
    EXPECT_THROW(saveNewDocument(db(), bad), DocumentSaveError);
    // The two vouchers saved earlier in this test remain, and the refused one adds none.
    EXPECT_EQ(count(QStringLiteral("Voucher")), 2);
}

// Another workstation deleted the document while it was being edited here:
// the update says so and writes nothing, with or without a complete step.
TEST_P(DocumentSaveTest, AnUpdateOfADocumentDeletedMeanwhileWritesNothing)
{
    for (const bool completing : {false, true}) {
        SCOPED_TRACE(completing);
        const SavedDocument saved = saveNewDocument(db(), invoice(100));
        // The delete goes through a second connection, as another workstation's would, so the
        // first learns of it when it runs the update.
        openSecondConnection()->exec(QStringLiteral("DELETE FROM Voucher WHERE VoucherID = ?"), {saved.voucherId});
        const NewDocument edited = invoice(60);
        bool completed = false;
        const DocumentCompletion complete = [&](orvex::db::Connection&, const QString&, DocumentHeader&,
                                                std::vector<PostingLine>&) { completed = true; };
        try {
            updateDocument(db(), saved.voucherId, edited.header, edited.lines, {},
                           completing ? complete : DocumentCompletion{});
            ADD_FAILURE() << "no error";
        } catch (const DocumentGoneError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("This document was changed or deleted on another workstation"));
        }
        // The missing voucher has to be noticed before the complete step is called, so a caller's
        // step never runs for a document that is gone.
        EXPECT_FALSE(completed);
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails WHERE VoucherID = ?"),
                              {saved.voucherId}).toInt(), 0) << "no orphan lines";
        // The table is empty again at the end of a pass, which lets the next pass start from the
        // same state.
        EXPECT_EQ(count(QStringLiteral("Voucher")), 0);
    }
}

// Every line carries its document's date, session and kind, on a save and
// after an update that moves the document to another day: the account and
// stock figures read them from the lines alone.
TEST_P(DocumentSaveTest, EveryLineCarriesItsDocumentsDateSessionAndKind)
{
    const SavedDocument invoiceSaved = saveNewDocument(db(), invoice(100));
    // A journal voucher on another day gives the lines a second kind and date, so values taken
    // from the wrong document would show.
    NewDocument voucher;
    voucher.prefix = QStringLiteral("JV");
    voucher.numbering = NumberingScope{sessionId(), 0, QDate(2026, 3, 12)};
    voucher.header.voucherDate = QDate(2026, 3, 12);
    voucher.header.sessionId = sessionId();
    PostingLine cash;
    cash.accountNo = 110001;
    cash.amount = 25;
    PostingLine expense;
    expense.accountNo = 310001;
    expense.amount = -25;
    voucher.lines = {cash, expense};
    const SavedDocument voucherSaved = saveNewDocument(db(), voucher);

    // Counts lines that disagree with their voucher. The IS NULL tests are needed because
    // comparing NULL with <> is not true in SQL, and an unfilled line would go uncounted. The kind
    // is the first three characters of the voucher number: "SI-" for SI-1, and "STR" for a
    // three-letter prefix.
    auto linesAwayFromTheirDocument = [&] {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails d INNER JOIN Voucher v"
                                          " ON v.VoucherID = d.VoucherID WHERE d.VoucherDate IS NULL"
                                          " OR d.SessionID IS NULL OR d.VoucherKind IS NULL"
                                          " OR d.VoucherDate <> v.VoucherDate OR d.SessionID <> v.SessionID"
                                          " OR d.VoucherKind <> SUBSTR(v.VoucherNo, 1, 3)")).toInt();
    };
    // The range runs from the start of the day up to, but not including, the next day, so a stored
    // time of day would not matter.
    auto linesDated = [&](qint64 voucherId, const QDate& date) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails WHERE VoucherID = ? AND SessionID = ?"
                                          " AND VoucherDate >= ? AND VoucherDate < ?"),
                           {voucherId, sessionId(), date, date.addDays(1)}).toInt();
    };
    // The total is checked first because a mismatch count of 0 would also hold with no lines at
    // all.
    EXPECT_EQ(count(QStringLiteral("VoucherDetails")), 4);
    EXPECT_EQ(linesAwayFromTheirDocument(), 0);
    EXPECT_EQ(linesDated(invoiceSaved.voucherId, QDate(2026, 3, 10)), 2);
    EXPECT_EQ(linesDated(voucherSaved.voucherId, QDate(2026, 3, 12)), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT MIN(VoucherKind) FROM VoucherDetails WHERE VoucherID = ?"),
                          {voucherSaved.voucherId}).toString(), QStringLiteral("JV-"));

    // Each moves to another day, the invoice with a third line.
    NewDocument moved = invoice(60);
    moved.header.voucherDate = QDate(2026, 4, 2);
    // The amounts 0.5 and -0.5 cancel out, so the invoice still sums to zero and now has four
    // lines; with the voucher's two that makes the 6 expected below.
    PostingLine carriage;
    carriage.accountNo = 310001;
    carriage.amount = 0.5;
    PostingLine paid;
    paid.accountNo = 110001;
    paid.amount = -0.5;
    moved.lines.push_back(carriage);
    moved.lines.push_back(paid);
    updateDocument(db(), invoiceSaved.voucherId, moved.header, moved.lines);
    // The voucher moves back into February while the invoice moves forward into April, so both
    // directions are covered.
    voucher.header.voucherDate = QDate(2026, 2, 27);
    updateDocument(db(), voucherSaved.voucherId, voucher.header, voucher.lines);

    EXPECT_EQ(count(QStringLiteral("VoucherDetails")), 6);
    EXPECT_EQ(linesAwayFromTheirDocument(), 0);
    EXPECT_EQ(linesDated(invoiceSaved.voucherId, QDate(2026, 4, 2)), 4);
    EXPECT_EQ(linesDated(voucherSaved.voucherId, QDate(2026, 2, 27)), 2);
}

// Two workstations save invoices at the same moment: every document gets its
// own number, and the numbers run without a gap.
TEST_P(DocumentSaveTest, ConcurrentSavesNeverShareANumber)
{
    constexpr int kPerWorkstation = 25;
    // Both threads share this document but just read it; the connection is what each must have for
    // itself.
    const NewDocument doc = invoice(10);
    std::latch start(2);
    // One list per thread, so errors can be recorded without a lock.
    std::vector<QString> errors[2];
    auto workstation = [&](int which) {
        auto connection = orvex::db::Connection::open(database().settings());
        // Each thread opens its connection before waiting, so the time taken to connect does not
        // put one ahead and the saves overlap from the start.
        start.arrive_and_wait();
        for (int i = 0; i < kPerWorkstation; ++i) {
            // An exception leaving a thread's function would end the whole program, so errors are
            // kept here and reported after the joins.
            try {
                saveNewDocument(*connection, doc);
            } catch (const std::exception& error) {
                errors[which].push_back(QString::fromUtf8(error.what()));
            }
        }
    };
    std::thread a(workstation, 0);
    std::thread b(workstation, 1);
    a.join();
    b.join();
    // The message is built just when the check fails, so front() is called on a list that holds at
    // least one error.
    EXPECT_TRUE(errors[0].empty() && errors[1].empty()) << (errors[0].empty() ? errors[1] : errors[0]).front().toStdString();

    const auto numbers = db().query(QStringLiteral("SELECT VoucherNo FROM Voucher"));
    std::set<QString> distinct;
    for (int r = 0; r < numbers.recordCount(); ++r)
        distinct.insert(numbers.value(r, 0).toString());
    // With 2 x 25 saves there must be 50 rows, 50 different numbers and an SI-50. Since each
    // number is the highest plus one, reaching exactly 50 with 50 documents means none was
    // skipped.
    EXPECT_EQ(numbers.recordCount(), 2 * kPerWorkstation);
    EXPECT_EQ(int(distinct.size()), 2 * kPerWorkstation);
    EXPECT_TRUE(distinct.count(QStringLiteral("SI-%1").arg(2 * kPerWorkstation)));
}

ORVEX_DB_TEST(DocumentSaveTest);

} // namespace
