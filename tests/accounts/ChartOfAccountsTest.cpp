/*
 * Runs the chart-of-accounts functions against a seeded database: proposing, inserting, updating,
 * renumbering, deleting and listing accounts. Tests arrange rows through those functions or
 * through inherited helpers such as addAccount, setOpening and addLine, then check return values
 * or read the tables back with SQL. The session id and the settings are shared by the tests and
 * filled in SetUp before each body. The two refusal functions answer with a text, and an empty
 * text means the change is allowed.
 */
#include "PostingFixture.h"

#include "accounts/AccountsError.h"
#include "accounts/ChartOfAccounts.h"
#include "settings/AppSettings.h"

using namespace orvex::accounts;

namespace {

class ChartOfAccountsTest : public orvex::test::PostingTest {
protected:
    // The base runs first because the session id and db() come from it. A skip raised there only
    // leaves the base function, so IsSkipped() has to be checked here before the database is used.
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped())
            return;
        s = sessionId();
        orvex::settings::loadAppSettingsInto(settings, db(), QDate::currentDate());
    }

    // Builds the record passed to insert and update. It sets no level or read-only flag, so the
    // values the insert test reads back are worked out by insertChartAccount.
    ChartAccount account(qint64 number, const QString& title, const QString& nature, qint64 parent)
    {
        ChartAccount a;
        a.number = number;
        a.title = title;
        a.type = QStringLiteral("ASSESTS");
        a.nature = nature;
        a.parent = parent;
        return a;
    }

    // A placeholder can bind a value but not a column name, so the name is spliced into the SQL
    // text. Pass literals only; the account number stays bound.
    QVariant column(qint64 accountNo, const char* name)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM Accounts WHERE AccountNo = ?").arg(QLatin1String(name)),
                           {accountNo});
    }
    // Counts over all sessions, so 0 means the account has no opening row anywhere, not just none
    // in the current session.
    qint64 openingRows(qint64 accountNo)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = ?"), {accountNo})
            .toLongLong();
    }

    qint64 s = 0;
    orvex::settings::AppSettings settings;
};

TEST_P(ChartOfAccountsTest, NewProposesAGroupUnderATopAccountAndADetailUnderAGroup)
{
    // The seeded chart: 100000 holds groups up to 130000; 110000 holds 110001.
    auto group = proposeNewAccount(db(), 100000);
    // ASSERT rather than EXPECT, since the next lines dereference the optional.
    ASSERT_TRUE(group);
    EXPECT_EQ(group->nature, kNatureGeneral);
    EXPECT_EQ(group->parent, 100000);
    // Groups under a top account step by 10000: the highest is 130000, so 140000 comes next.
    EXPECT_EQ(group->number, 140000);

    auto detail = proposeNewAccount(db(), 110000);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->nature, kNatureDetail);
    // Details step by one: 110001 is taken, so 110002 is proposed.
    EXPECT_EQ(detail->number, 110002);

    // A group without children yet: its number plus one.
    insertChartAccount(db(), account(140000, QStringLiteral("Bank Accounts"), kNatureGeneral, 100000), s);
    EXPECT_EQ(proposeNewAccount(db(), 140000)->number, 140001);

    // Nothing is added under a detail account or a third-level group.
    EXPECT_FALSE(proposeNewAccount(db(), 110001));
    // 140100 is added only now because the 140001 proposal above needs 140000 to have no children.
    addAccount(140100, 140000, QStringLiteral("General"), 3);
    EXPECT_FALSE(proposeNewAccount(db(), 140100));
    // An unknown parent number gives an empty result as well, not an exception.
    EXPECT_FALSE(proposeNewAccount(db(), 999999));
}

TEST_P(ChartOfAccountsTest, InsertWritesLevelReadOnlyAndAZeroOpeningRow)
{
    // The parent goes in before its child. 100000 is a top account, so 140000 lands on level 2 and
    // 140001 below it on level 3. The spaces around the title are there to show that it is stored
    // trimmed.
    insertChartAccount(db(), account(140000, QStringLiteral("  Bank Accounts "), kNatureGeneral, 100000), s);
    insertChartAccount(db(), account(140001, QStringLiteral("City Bank"), kNatureDetail, 140000), s);

    EXPECT_EQ(column(140000, "AccountLevel").toInt(), 2);
    // The flag follows the nature: 1 for the general account, 0 for the detail account.
    EXPECT_EQ(column(140000, "ReadOnly").toInt(), 1);
    EXPECT_EQ(column(140000, "AccountTitle").toString(), QStringLiteral("Bank Accounts"));
    EXPECT_EQ(column(140001, "AccountLevel").toInt(), 3);
    EXPECT_EQ(column(140001, "ReadOnly").toInt(), 0);
    EXPECT_EQ(column(140001, "ParentAccount").toLongLong(), 140000);
    for (qint64 number : {140000, 140001}) {
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT OpeningBal FROM SessionBalances WHERE AccountNo = ? AND SessionID = ?"),
                              {number, s})
                      .toDouble(),
                  0.0);
    }
}

TEST_P(ChartOfAccountsTest, TitlesAreTakenInAnyLetterCase)
{
    EXPECT_TRUE(accountTitleTaken(db(), QStringLiteral("cash in hand")));
    EXPECT_TRUE(accountTitleTaken(db(), QStringLiteral(" CASH IN HAND ")));
    // An update may keep the account's own title.
    EXPECT_FALSE(accountTitleTaken(db(), QStringLiteral("Cash In Hand"), 110001));
    // The last argument exempts one account from the search. Exempting 130001 does not help here,
    // because the title belongs to 110001.
    EXPECT_TRUE(accountTitleTaken(db(), QStringLiteral("Cash In Hand"), 130001));
    EXPECT_FALSE(accountTitleTaken(db(), QStringLiteral("Petty Cash")));
    EXPECT_TRUE(accountNoTaken(db(), 110001));
    EXPECT_FALSE(accountNoTaken(db(), 110009));
}

TEST_P(ChartOfAccountsTest, RenumberingCarriesAnUnusedAccountsOpeningRowsAndRefusesOtherwise)
{
    insertChartAccount(db(), account(110005, QStringLiteral("Petty Cash"), kNatureDetail, 110000), s);
    // A non-zero balance makes the move visible: 250 must turn up under the new number, which a
    // freshly made zero row would not show.
    setOpening(110005, s, 250);

    ChartAccount renumbered = account(110007, QStringLiteral("Petty Cash"), kNatureDetail, 110000);
    EXPECT_TRUE(renumberRefusal(db(), 110005, 110007, settings).isEmpty());
    // The second argument is the number the account has now; the record carries the new one. The
    // opening row moves with it, so nothing remains under 110005.
    updateChartAccount(db(), 110005, renumbered, s, settings);
    EXPECT_FALSE(accountNoTaken(db(), 110005));
    EXPECT_EQ(openingRows(110005), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT OpeningBal FROM SessionBalances WHERE AccountNo = 110007")).toDouble(), 250.0);

    // Taken number, an account with postings, a configured account.
    EXPECT_EQ(renumberRefusal(db(), 110007, 110001, settings), QStringLiteral("Account No Already Exists"));
    const qint64 doc = addVoucher(QStringLiteral("JV-1"), QDate::currentDate(), s);
    // A single posted line is enough to pin the number. 110008 is not in use, so the refusal below
    // comes from the posting and not from a clash.
    addLine(doc, 110007, 10, QStringLiteral("Dr"));
    EXPECT_FALSE(renumberRefusal(db(), 110007, 110008, settings).isEmpty());
    EXPECT_FALSE(renumberRefusal(db(), settings.gSaleAccount, 310009, settings).isEmpty());

    renumbered.number = 110008;
    // The update applies the refusal itself and throws, so a caller that did not ask
    // renumberRefusal first is still stopped. Account and posting keep the old number.
    EXPECT_THROW(updateChartAccount(db(), 110007, renumbered, s, settings), AccountsError);
    EXPECT_TRUE(accountNoTaken(db(), 110007));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails WHERE AccountNo = 110007")).toInt(), 1);
}

TEST_P(ChartOfAccountsTest, UpdateGivesAnAccountWithoutOpeningRowsAZeroOne)
{
    addAccount(110006, 110000);
    // Checks the starting point: addAccount writes no opening row, unlike insertChartAccount, so
    // the row counted after the update was made by the update.
    ASSERT_EQ(openingRows(110006), 0);
    updateChartAccount(db(), 110006, account(110006, QStringLiteral("Till"), kNatureDetail, 110000), s, settings);
    EXPECT_EQ(openingRows(110006), 1);
    EXPECT_EQ(column(110006, "AccountTitle").toString(), QStringLiteral("Till"));
}

TEST_P(ChartOfAccountsTest, DeleteGuards)
{
    const QString readOnly = QStringLiteral("Sorry... This Account No is Read Only.  And Cannot Be Deleted...");
    addAccount(110005, 110000);
    addAccount(110006, 110000);
    // A negative amount shows that the guard looks for a balance other than zero, not just a
    // positive one.
    setOpening(110006, s, -40);
    const qint64 doc = addVoucher(QStringLiteral("JV-1"), QDate::currentDate(), s);
    addLine(doc, 110005, 10, QStringLiteral("Dr"));
    insertChartAccount(db(), account(140000, QStringLiteral("Bank Accounts"), kNatureGeneral, 100000), s);
    addAccount(140001, 140000);

    // One account per reason for refusal. The nature is handed to deleteRefusal by the caller, and
    // an empty refusal marks the account that may go.
    struct Case {
        qint64 account;
        QString nature;
        QString refusal;
    };
    const Case cases[] = {
        {110005, kNatureDetail, QStringLiteral("This Account No is Used in Accounts Vouchers...")},
        {110006, kNatureDetail,
         QStringLiteral("Information.....!  This Account No  (110006 - Account 110006)  Have Some Opening Balance. "
                        "So! Please First Delete its Opening Balance from Accounts Opening Balances Form and Then Try "
                        "Again Later..... ")},
        {140000, kNatureGeneral, readOnly},   // has a child
        {400000, kNatureGeneral, readOnly},   // top-level
        {310001, kNatureDetail, QStringLiteral("This Account No is Used in the Configuration. So! It Cannot Be Deleted...")},
        {140001, kNatureDetail, QString()},
    };
    for (const Case& c : cases) {
        // The title passed in is quoted in the opening-balance message, which is why that text
        // contains "110006 - Account 110006".
        EXPECT_EQ(deleteRefusal(db(), c.account, QStringLiteral("Account %1").arg(c.account), c.nature, settings),
                  c.refusal)
            << c.account;
    }

    deleteChartAccount(db(), 140001);
    EXPECT_FALSE(accountNoTaken(db(), 140001));
    EXPECT_EQ(openingRows(140001), 0);
    // With its only child gone, 140000 may be deleted, although insertChartAccount stored it with
    // ReadOnly 1 and an opening row. The read-only message therefore depends on children and
    // top-level position, not on that column, and a zero opening balance does not block.
    EXPECT_TRUE(deleteRefusal(db(), 140000, QStringLiteral("Bank Accounts"), kNatureGeneral, settings).isEmpty());
}

// An account that a document header or a sale order names, without any
// posting line of its own, is neither deleted nor renumbered.
TEST_P(ChartOfAccountsTest, DeleteGuardRefusesAnAccountADocumentNames)
{
    addAccount(110006, 110000);
    // Each case is a column that can name an account, with the text expected when it does.
    struct Case {
        const char* table;
        const char* column;
        const char* refusal;
    };
    const Case cases[] = {
        {"Voucher", "BankAccountID", "This account is the party of documents."},
        {"Voucher", "TransID", "This account is the transporter of documents."},
        {"Voucher", "BookedByID", "This account has booked documents."},
        {"Voucher", "DeliveredByID", "This account has delivered documents."},
        {"Orders", "PartyID", "This account is the party of sale orders."},
        {"Orders", "BookedByID", "This account has booked sale orders."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        const QString column = QString::fromLatin1(c.column);
        // The two tables name their date and number columns differently, so each needs its own
        // INSERT. The column under test is the only one that refers to 110006.
        if (QLatin1String(c.table) == QLatin1String("Voucher"))
            db().exec(QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, %1) VALUES (?, 'SI-1', ?, ?)")
                          .arg(column),
                      {QDate::currentDate(), s, 110006});
        else
            db().exec(QStringLiteral("INSERT INTO Orders (OrderDate, OrderNo, SessionID, %1) VALUES (?, 'SO-1', ?, ?)")
                          .arg(column),
                      {QDate::currentDate(), s, 110006});
        // These texts start with a line break, unlike the refusals in DeleteGuards.
        EXPECT_EQ(deleteRefusal(db(), 110006, QStringLiteral("Till"), kNatureDetail, settings),
                  QStringLiteral("\r\n") + QString::fromLatin1(c.refusal));
        EXPECT_FALSE(renumberRefusal(db(), 110006, 110009, settings).isEmpty());

        // Empties the table so the next case starts without documents. Both refusals turning empty
        // again proves that the one row was their sole cause.
        db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(c.table)));
        EXPECT_EQ(deleteRefusal(db(), 110006, QStringLiteral("Till"), kNatureDetail, settings), QString());
        EXPECT_EQ(renumberRefusal(db(), 110006, 110009, settings), QString());
    }
}

TEST_P(ChartOfAccountsTest, TreePlacesEveryAccountOnce)
{
    addAccount(100005, 100000);                                   // detail straight under a top account
    addAccount(777001, 777000);                                   // parent does not exist
    // A discontinued account must still appear in the tree, under its usual group.
    db().exec(QStringLiteral("UPDATE Accounts SET Discontinue = 1 WHERE AccountNo = 120001"));
    const QList<ChartNode> nodes = chartTree(db());
    const qint64 accounts = db().scalar(QStringLiteral("SELECT COUNT(*) FROM Accounts")).toLongLong();
    // Equal counts mean that neither the orphan nor the discontinued account is dropped.
    EXPECT_EQ(nodes.size(), accounts);

    auto find = [&](const QString& key) {
        for (const ChartNode& n : nodes)
            if (n.key == key)
                return n;
        return ChartNode{};
    };
    // A key is a prefix and the account number: 1 for a top account, G for a group, D for a
    // detail. An empty parent key puts the node at the root.
    EXPECT_EQ(find(QStringLiteral("1:100000")).parentKey, QString());
    EXPECT_EQ(find(QStringLiteral("G:110000")).parentKey, QStringLiteral("1:100000"));
    const ChartNode cash = find(QStringLiteral("D:110001"));
    EXPECT_EQ(cash.parentKey, QStringLiteral("G:110000"));
    EXPECT_EQ(cash.text, QStringLiteral("110001 - Cash in Hand"));
    EXPECT_TRUE(cash.detail);
    EXPECT_EQ(find(QStringLiteral("D:120001")).parentKey, QStringLiteral("G:120000"));
    // Details hang under groups only. 100005 has a top account as parent and 777001 a parent that
    // does not exist, so both end up at the root.
    EXPECT_EQ(find(QStringLiteral("D:100005")).parentKey, QString());
    EXPECT_EQ(find(QStringLiteral("D:777001")).parentKey, QString());

    EXPECT_EQ(accountNoFromNodeKey(QStringLiteral("D:110001")), 110001);
    // Five digits are not accepted as an account number, and the answer is 0.
    EXPECT_EQ(accountNoFromNodeKey(QStringLiteral("D:12345")), 0);
}

TEST_P(ChartOfAccountsTest, PrintRowsHoldEveryAccountInNumberOrder)
{
    db().exec(QStringLiteral("UPDATE Accounts SET Discontinue = 1 WHERE AccountNo = 120001"));
    orvex::db::RecordSet rows = chartReportRows(db());
    EXPECT_EQ(rows.recordCount(), db().scalar(QStringLiteral("SELECT COUNT(*) FROM Accounts")).toInt());
    // The discontinued account is still listed in the report.
    EXPECT_TRUE(rows.findFirst(QStringLiteral("AccountNo"), 120001));
    // Strictly less, so the check rules out duplicate numbers as well as wrong order.
    for (int i = 1; i < rows.recordCount(); ++i)
        EXPECT_LT(rows.value(i - 1, QStringLiteral("AccountNo")).toLongLong(), rows.value(i, QStringLiteral("AccountNo")).toLongLong());
}

// TEST_P bodies are only patterns; googletest runs them once the suite is instantiated with
// parameters.
ORVEX_DB_TEST(ChartOfAccountsTest);

} // namespace
