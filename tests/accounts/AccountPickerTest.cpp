/*
 * Drives the account picker the way a document header uses it: a number box and a chooser kept in
 * step by one AccountPicker. The fixture adds parties that differ in area, state and parent, and
 * open() shows a header with or without a party list. Key presses go to the real widgets, while
 * ScriptedSearchList stands in for the search window, so its answer is set before the key that
 * opens it. The tests then compare the rows listed, the number box and the picker's account.
 */
#include "PostingFixture.h"
#include "ScriptedSearchList.h"

#include "accounts/AccountPicker.h"
#include "platform/db/ListSignature.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/FocusMovement.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <optional>

namespace orvex::test {
namespace {

using accounts::AccountPicker;
using accounts::PartyList;

// A party box and chooser as a document header has them.
class Header : public QWidget {
public:
    // With nullopt the picker works without a party list, which is not the same as an empty
    // PartyList; the last test shows the difference. The box and the chooser are children of this
    // widget and are deleted with it.
    Header(db::Connection& connection, std::optional<PartyList> parties)
    {
        number = new QLineEdit(this);
        chooser = new ui::DataCombo(this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(number);
        layout->addWidget(chooser);
        picker = new AccountPicker(connection, number, chooser, std::move(parties));
        picker->populate();
        ui::EnterMovesFocus::install(this);
    }

    QLineEdit* number;
    ui::DataCombo* chooser;
    AccountPicker* picker;
};

// Parties sit under two parents, 130000 and 230000. One has an area, two have none, one is
// discontinued, and one names area 999 rather than the area inserted here.
class AccountPickerTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped())
            return;
        // The area's generated key is needed for the first party, so the area has to be inserted
        // before it.
        const qint64 area = db().insertReturningId(
            QStringLiteral("INSERT INTO Area (AreaCode, AreaName, RegionID) VALUES (1, 'Saddar', 1)"), {},
            QStringLiteral("AreaID"));
        addParty(130005, "Zafar Store", area, 0);
        addParty(130006, "Bilal Traders", QVariant(), 0);
        addParty(130007, "Closed Shop", QVariant(), 1);
        addParty(130008, "Lost Area Mart", 999, 0);
        addParty(230005, "Akbar Supplies", QVariant(), 0);
    }

    // Integer division finds the parent: 130005 / 1000 is 130, times 1000 is 130000. A number
    // outside a seeded group would therefore name a parent that is not there.
    void addParty(qint64 number, const char* title, const QVariant& area, int discontinued)
    {
        db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountNature, ParentAccount,"
                                 " AccountLevel, AreaID, Discontinue) VALUES (?, ?, 'Detail', ?, 3, ?, ?)"),
                  {number, QString::fromLatin1(title), number / 1000 * 1000, area, discontinued});
    }

    // Returns a value, so it cannot use ASSERT_TRUE, which needs a void function. If the window
    // never becomes active the test records a failure and goes on, and the key presses after it
    // may miss their box.
    Header& open(std::optional<PartyList> parties)
    {
        header = std::make_unique<Header>(db(), std::move(parties));
        header->show();
        header->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(header.get()));
        return *header;
    }

    // The parent accounts whose active detail accounts count as parties.
    const PartyList parties{{130000, 230000}, {}};
    std::unique_ptr<Header> header;
};

// The area name is appended to the title when there is one. A NULL area and the area id 999 both
// leave the bare title instead of dropping the row, and the discontinued 130007 does not appear.
TEST_P(AccountPickerTest, ThePartyListShowsTitleAndAreaByTitle)
{
    const db::RecordSet rows = accounts::partyRows(db(), parties);
    QStringList shown;
    for (int r = 0; r < rows.recordCount(); ++r)
        shown << rows.value(r, QStringLiteral("AccountNo")).toString() + QLatin1Char(' ') +
                     rows.value(r, QStringLiteral("AccountTitle")).toString();
    // The two cash accounts come with the seeded chart, so their titles are read rather than
    // written out here.
    const QString cashSale = db().scalar(QStringLiteral("SELECT AccountTitle FROM Accounts WHERE AccountNo = 130001")).toString();
    const QString cashPurchase =
        db().scalar(QStringLiteral("SELECT AccountTitle FROM Accounts WHERE AccountNo = 230001")).toString();
    QStringList expected{QStringLiteral("230005 Akbar Supplies"), QStringLiteral("130006 Bilal Traders"),
                         QStringLiteral("130008 Lost Area Mart"), QStringLiteral("130005 Zafar Store Saddar"),
                         QStringLiteral("130001 ") + cashSale, QStringLiteral("230001 ") + cashPurchase};
    // Compares what follows the number, since the list is ordered by title. This comparison
    // respects letter case while the list does not, so a party added to SetUp with a small initial
    // would be placed differently here.
    std::sort(expected.begin(), expected.end(),
              [](const QString& a, const QString& b) { return a.section(' ', 1) < b.section(' ', 1); });
    EXPECT_EQ(shown, expected);

    // No parent: every active detail account.
    const db::RecordSet all = accounts::partyRows(db(), PartyList{});
    EXPECT_EQ(all.recordCount(),
              db().scalar(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE AccountNature = 'Detail' AND Discontinue = 0"))
                  .toInt());

    Header& h = open(parties);
    h.chooser->setBoundValue(130005);
    EXPECT_EQ(h.chooser->currentText(), QStringLiteral("Zafar Store Saddar"));
    EXPECT_EQ(h.picker->accountNo(), 130005);
    // 310001 exists but is not among the chooser's rows, so binding it leaves no account chosen.
    h.chooser->setBoundValue(310001);
    EXPECT_FALSE(h.picker->hasAccount()) << "the sale account is no party";
}

// One order on both databases: letter case ignored, the capital first where
// titles differ only by case; the list read whole keeps the server's signature.
TEST_P(AccountPickerTest, ThePartyListIgnoresLetterCase)
{
    addParty(130009, "apex Mart", QVariant(), 0);
    addParty(130010, "bilal Traders", QVariant(), 0);
    addParty(230006, "ZED Corner", QVariant(), 0);
    // The expected order also covers the tie: "Bilal Traders" comes before "bilal Traders",
    // although it is the same title when case is ignored.
    const QStringList ours{"Akbar Supplies", "apex Mart", "Bilal Traders", "bilal Traders", "Lost Area Mart",
                           "Zafar Store Saddar", "ZED Corner"};
    const db::RecordSet rows = accounts::partyRows(db(), parties);
    QStringList shown;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString title = rows.value(r, QStringLiteral("AccountTitle")).toString();
        // The seeded parties are in the list too; they are passed over, so the order is judged on
        // the titles added by the tests.
        if (ours.contains(title))
            shown << title;
    }
    EXPECT_EQ(shown, ours);
    EXPECT_EQ(db::rowsSignature(rows, QStringLiteral("AccountNo"), QStringLiteral("AccountTitle")),
              accounts::partyRowsSignature(db(), parties));
}

TEST_P(AccountPickerTest, F1InTheNumberBoxLooksUpAnyDetailAccount)
{
    ScriptedSearchList lists;
    Header& h = open(parties);
    // The lookup fills both the box and the chooser, yet must announce the change once.
    QSignalSpy changed(h.picker, &AccountPicker::accountChanged);
    h.number->setFocus();
    lists.pick(QStringLiteral("AccountNo"), 230005);
    QTest::keyClick(h.number, Qt::Key_F1);
    ASSERT_EQ(lists.shownCount(), 1);
    EXPECT_TRUE(lists.column(QStringLiteral("AccountNo")).contains(QVariant(qint64(310001))))
        << "the number list is not limited to the parties";
    // 130000 is a group, and a group cannot be picked even though the list goes beyond the
    // parties.
    EXPECT_FALSE(lists.column(QStringLiteral("AccountNo")).contains(QVariant(qint64(130000))));
    EXPECT_EQ(h.number->text(), QStringLiteral("230005"));
    EXPECT_EQ(h.picker->accountNo(), 230005);
    EXPECT_EQ(changed.size(), 1);

    // Closed without a choice: nothing changes.
    lists.close();
    QTest::keyClick(h.number, Qt::Key_F1);
    EXPECT_EQ(lists.shownCount(), 2);
    EXPECT_EQ(h.number->text(), QStringLiteral("230005"));
    EXPECT_EQ(h.picker->accountNo(), 230005);

    // A detail account that is no party fills the box but chooses nothing.
    lists.pick(QStringLiteral("AccountNo"), 310001);
    QTest::keyClick(h.number, Qt::Key_F1);
    EXPECT_EQ(h.number->text(), QStringLiteral("310001"));
    EXPECT_FALSE(h.picker->hasAccount());
}

TEST_P(AccountPickerTest, TheChoosersLookupSearchesUnderTheParents)
{
    ScriptedSearchList lists;
    Header& h = open(parties);
    h.chooser->setFocus();
    lists.pick(QStringLiteral("AccountNo"), 130006);
    QTest::keyClick(h.chooser, Qt::Key_Return);   // nothing chosen: Enter looks up
    ASSERT_EQ(lists.shownCount(), 1);
    // Unlike F1 in the number box, the chooser's own lookup keeps to the parents: 230005 is
    // offered, the sale account 310001 is not.
    const QVariantList listed = lists.column(QStringLiteral("AccountNo"));
    EXPECT_TRUE(listed.contains(QVariant(qint64(230005))));
    EXPECT_FALSE(listed.contains(QVariant(qint64(310001))));
    EXPECT_EQ(h.picker->accountNo(), 130006);
    EXPECT_EQ(h.number->text(), QStringLiteral("130006"));

    lists.close();
    QTest::keyClick(h.chooser, Qt::Key_F1);
    EXPECT_EQ(lists.shownCount(), 2);
    EXPECT_EQ(h.picker->accountNo(), 130006) << "a list closed without a choice keeps the party";
}

TEST_P(AccountPickerTest, WithoutAPartyListThePickerIsAsBefore)
{
    ScriptedSearchList lists;
    // No party list at all: the chooser holds every active detail account, titles carry no area,
    // and the picker leaves F1 in the number box alone. An empty PartyList would give the same
    // number of rows.
    Header& h = open(std::nullopt);
    EXPECT_EQ(h.chooser->rowCount(),
              db().scalar(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE AccountNature = 'Detail' AND Discontinue = 0"))
                  .toInt());
    h.chooser->setBoundValue(130005);
    EXPECT_EQ(h.chooser->currentText(), QStringLiteral("Zafar Store")) << "titles alone";
    h.number->setFocus();
    QTest::keyClick(h.number, Qt::Key_F1);
    EXPECT_EQ(lists.shownCount(), 0) << "the screen handles F1 in its number box itself";

    // The chooser's lookup still works, and 310001 can now be chosen because no parent limits it.
    lists.pick(QStringLiteral("AccountNo"), 310001);
    h.chooser->setFocus();
    QTest::keyClick(h.chooser, Qt::Key_F1);
    EXPECT_EQ(h.picker->accountNo(), 310001);
}

ORVEX_DB_TEST(AccountPickerTest);

} // namespace
} // namespace orvex::test
