// F1 in the account lists of the ledger and the daily vouchers opens the
// lookup of every detail account: a pick chooses the account (and runs the
// ledger at once), a lookup closed without a pick changes nothing.
#include "ReportKeyboard.h"
#include "ScriptedMessages.h"
#include "ScriptedSearchList.h"

#include "platform/report/Report.h"
#include "platform/ui/DataCombo.h"

namespace orvex::test {
namespace {

const QString kLedgerKey = QStringLiteral("mnuRptAcc_AccLedgerPartyWise");
const QString kDailyKey = QStringLiteral("mnuRptAcc_DailyVouchers");

class AccountLookupTest : public ReportKeyboardTest {
protected:
    void SetUp() override
    {
        ReportKeyboardTest::SetUp();
        if (IsSkipped())
            return;
        signIn({kLedgerKey, kDailyKey});
    }
};

TEST_P(AccountLookupTest, APickInTheLedgersListRunsTheLedgerAndAClosedListChangesNothing)
{
    ScriptedMessages boxes;
    ScriptedSearchList lookups;
    ASSERT_TRUE(open(kLedgerKey));
    auto* accounts = child<ui::DataCombo>("dbc_AccountTitle");
    tabTo(QStringLiteral("dbc_AccountTitle"));

    lookups.pick(QStringLiteral("AccountNo"), 230002);
    key(Qt::Key_F1);
    ASSERT_EQ(lookups.shownCount(), 1);
    const QVariantList offered = lookups.column(QStringLiteral("AccountNo"));
    EXPECT_TRUE(offered.contains(QVariant(qint64(430001))) || offered.contains(QVariant(430001)));
    for (const QVariant& number : offered)
        EXPECT_NE(number.toLongLong(), 430000) << "detail accounts only";
    EXPECT_EQ(accounts->boundValue().toLongLong(), 230002);
    EXPECT_EQ(box("txt_AccountNo")->text(), QStringLiteral("230002"));
    const report::Report* shown = m_screen->shownReport();
    ASSERT_NE(shown, nullptr) << "the pick runs the ledger";
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(shown->rowCount(), 3) << "PI-1, CP-1 and PR-1";
    EXPECT_EQ(shown->parameter(4).toString(),
              QStringLiteral("Account Title : 230002 - Zafar & Sons,  From: 01-Jul-2024 To 31-Jul-2024"));

    // Closed without a pick: the account, the box and the report stay.
    tabTo(QStringLiteral("dbc_AccountTitle"));
    lookups.close();
    key(Qt::Key_F1);
    EXPECT_EQ(lookups.shownCount(), 2);
    EXPECT_EQ(accounts->boundValue().toLongLong(), 230002);
    EXPECT_EQ(box("txt_AccountNo")->text(), QStringLiteral("230002"));
    EXPECT_EQ(m_screen->shownReport(), shown);
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_P(AccountLookupTest, APickInTheDailyVouchersListOnlyChoosesTheAccount)
{
    ScriptedMessages boxes;
    ScriptedSearchList lookups;
    ASSERT_TRUE(open(kDailyKey));
    EXPECT_EQ(focused(), QStringLiteral("dbc_AccountTitle"));
    auto* accounts = child<ui::DataCombo>("dbc_AccountTitle");

    // Enter with nothing chosen opens the lookup too; closed, nothing changes.
    lookups.close();
    key(Qt::Key_Return);
    EXPECT_EQ(lookups.shownCount(), 1);
    EXPECT_FALSE(accounts->hasChoice());
    EXPECT_TRUE(box("txt_AccountNo")->text().isEmpty());

    lookups.pick(QStringLiteral("AccountNo"), 130002);
    key(Qt::Key_F1);
    EXPECT_EQ(accounts->boundValue().toLongLong(), 130002);
    EXPECT_EQ(accounts->currentText(), QStringLiteral("Ali Traders")) << "plain titles";
    EXPECT_EQ(box("txt_AccountNo")->text(), QStringLiteral("130002"));
    EXPECT_EQ(m_screen->shownReport(), nullptr) << "no report is run by the pick";
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("Cbo_ReadOnly"));
    // Enter in the box with an account chosen leads to "Sho&w" and runs nothing.
    tabTo(QStringLiteral("txt_AccountNo"));
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("cmd_Show"));
    EXPECT_EQ(m_screen->shownReport(), nullptr);
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

} // namespace

ORVEX_DB_TEST(AccountLookupTest);

} // namespace orvex::test
