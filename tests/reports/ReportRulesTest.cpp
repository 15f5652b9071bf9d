// The rules of the report screens that need no database: captions, the date
// pair, the number range, the text patterns, and every configured style
// against its design.
#include "DbTest.h"

#include "reports/CaptionBuilder.h"
#include "reports/ChooserRules.h"
#include "reports/QueryParts.h"
#include "reports/ReportScreens.h"
#include "reports/RowShapes.h"
#include "platform/report/ReportError.h"
#include "reportlib/DesignCatalogue.h"
#include "settings/AppSettings.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using namespace orvex::reports;

// Both settings receive the same text in a row, so the expected index shows how the preset reads
// that text. The ledger takes "1" as its second style and does not look for names: "Ledger B"
// gives 0. The cash book looks for the exact name: "Style C" is at 1, while "style c" and "1" fall
// back to 0. An index past the end of the list also gives 0, as when "1" meets a list of one
// style.
TEST(ReportStylePresetTest, TheLedgerAndCashBookStylesFollowTheirSettings)
{
    struct Case {
        StylePreset preset;
        const char* setting;
        QStringList styles;
        int expected;
    };
    const QStringList ledger = {QStringLiteral("Ledger A"), QStringLiteral("Ledger B")};
    const QStringList cash = {QStringLiteral("Style A"), QStringLiteral("Style C")};
    const Case cases[] = {
        {StylePreset::LedgerSetting, "1", ledger, 1}, {StylePreset::LedgerSetting, "0", ledger, 0},
        {StylePreset::LedgerSetting, "Ledger B", ledger, 0}, {StylePreset::LedgerSetting, "", ledger, 0},
        {StylePreset::LedgerSetting, "1", {QStringLiteral("Ledger A")}, 0}, {StylePreset::First, "1", ledger, 0},
        {StylePreset::CashBookSetting, "Style C", cash, 1}, {StylePreset::CashBookSetting, "1", cash, 0},
        {StylePreset::CashBookSetting, "style c", cash, 0},
    };
    for (const Case& c : cases) {
        settings::AppSettings s;
        s.gDefaultAcLedgerReportStyle = QString::fromLatin1(c.setting);
        s.gDefaultCashBookReportStyle = QString::fromLatin1(c.setting);
        EXPECT_EQ(presetStyleIndex(c.preset, s, c.styles), c.expected) << c.setting;
    }
}

// Parts are joined with a comma and a space, and the date text brings its own leading space. That
// is why two spaces stand before "From:" and a caption without parts begins with one. Equal dates
// give the date word and a single day; different dates give "From: ... To ..." whatever the date
// word is.
TEST(ReportCaptionTest, PartsJoinAsTheScreensWriteThem)
{
    struct Case {
        CaptionSpec wanted;
        bool session, group;
        QDate from, to;
        QString expected;
    };
    const CaptionSpec tb{{CaptionPart::Session}, DateWord::Dated};
    const CaptionSpec sb{{CaptionPart::Session, CaptionPart::GroupAccount}, DateWord::Dated};
    const Case cases[] = {
        {tb, true, false, {2024, 7, 1}, {2025, 6, 30}, "Session : 2024-25,  From: 01-Jul-2024 To 30-Jun-2025"},
        {tb, false, false, {2024, 8, 15}, {2024, 8, 15}, " Dated: 15-Aug-2024"},
        {sb, true, true, {2024, 7, 1}, {2025, 6, 30},
         "Session : 2024-25, Group : Debtors,  From: 01-Jul-2024 To 30-Jun-2025"},
        {sb, false, true, {2024, 8, 15}, {2024, 8, 15}, "Group : Debtors,  Dated: 15-Aug-2024"},
        {{{}, DateWord::Date}, false, false, {2024, 2, 5}, {2024, 2, 5}, " Date: 05-Feb-2024"},
        {{{}, DateWord::AsOnDate}, false, false, {2024, 8, 15}, {2024, 8, 15}, " As on Date :15-Aug-2024"},
        {{{CaptionPart::LedgerAccount}, DateWord::AsOnDate}, false, true, {2024, 8, 15}, {2024, 8, 15},
         "Account Title : 130000 - Debtors,  As on Date :15-Aug-2024"},
        {{{CaptionPart::LedgerAccount}, DateWord::AsOnDate}, false, false, {2024, 8, 15}, {2024, 8, 15},
         " As on Date :15-Aug-2024"},
    };
    for (const Case& c : cases) {
        FilterValues v;
        if (c.session)
            v.session = 7;
        // The texts are filled in even when the session or the group is not set, so the rows prove
        // that the value decides whether a part appears, not its text.
        v.sessionText = QStringLiteral("2024-25");
        if (c.group)
            v.account = 130000;
        v.accountText = QStringLiteral("Debtors");
        v.accountBox = QStringLiteral("130000");
        v.from = c.from;
        v.to = c.to;
        EXPECT_EQ(buildCaption(c.wanted, v), c.expected);
    }
}

TEST(ReportCaptionTest, DocumentAndItemPartsAppearOnlyWhileTheirFiltersAreSet)
{
    // One set of filters serves all three rows. The account 130002 shows as the title alone in
    // PartyList and StockAccount, and as number and title in PartyBox. Area and Group are asked
    // for but not set here, so they leave no gap in the text.
    FilterValues v;
    v.from = v.to = QDate(2024, 7, 31);
    v.account = 130002;
    v.accountBox = QStringLiteral("130002");
    v.accountText = QStringLiteral("Ali Traders");
    v.region = {1, QStringLiteral("North")};
    v.bookedBy = {240001, QStringLiteral("Saleem")};
    v.item = {7, QStringLiteral("Soap")};
    v.itemCode = QStringLiteral("0007");
    v.billNo = QStringLiteral("12a");
    v.numberFrom = QStringLiteral("5");
    v.numberTo = QStringLiteral("9");
    // The leading space is kept in the caption, which gives "Batch:  A_1" with two spaces.
    v.batch = QStringLiteral(" A_1");
    struct Case {
        std::vector<CaptionPart> parts;
        QString expected;
    };
    const Case cases[] = {
        {{CaptionPart::Region, CaptionPart::Area, CaptionPart::PartyList, CaptionPart::BookedBy},
         "Region: North, A/c Title: Ali Traders, Booked.By: Saleem,  Date: 31-Jul-2024"},
        {{CaptionPart::PartyBox, CaptionPart::BookedBySpaced, CaptionPart::Group, CaptionPart::ItemWithCode},
         "A/c Title: 130002 - Ali Traders, Booked By: Saleem, Item: 0007 - Soap,  Date: 31-Jul-2024"},
        {{CaptionPart::BillNo, CaptionPart::NumberRange, CaptionPart::Batch, CaptionPart::StockAccount},
         "Ref.No: 12a,  Inv.# 5 To 9, Batch:  A_1, Account: Ali Traders,  Date: 31-Jul-2024"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(buildCaption({c.parts, DateWord::Date}, v), c.expected);

    // Unset or not above 0: no part.
    FilterValues bare;
    bare.from = bare.to = QDate(2024, 7, 31);
    bare.billNo = QStringLiteral("0");
    // A range needs both ends: "5" without an upper number adds no part.
    bare.numberFrom = QStringLiteral("5");
    bare.batch = QStringLiteral("  ");
    EXPECT_EQ(buildCaption({{CaptionPart::Region, CaptionPart::BillNo, CaptionPart::NumberRange, CaptionPart::Batch,
                             CaptionPart::Item},
                            DateWord::Dated},
                           bare),
              QStringLiteral(" Dated: 31-Jul-2024"));
}

// The old To matters only when From has passed it. From 6 March against To 5 March gives 6 March,
// although the work date is 10 March. Otherwise the later of From and the work date is taken: From
// 15 March gives 15 March, From 2 March gives 10 March.
TEST(ReportCaptionTest, TheDatePairNeverPutsToBeforeFrom)
{
    struct Case {
        QDate from, to, work, expected;
    };
    const Case cases[] = {
        {{2025, 3, 2}, {2025, 3, 5}, {2025, 3, 10}, {2025, 3, 10}},   // back to the work date
        {{2025, 3, 6}, {2025, 3, 5}, {2025, 3, 10}, {2025, 3, 6}},    // From after To drags it along
        {{2025, 3, 15}, {2025, 3, 20}, {2025, 3, 10}, {2025, 3, 15}}, // never before From
        {{2025, 3, 5}, {2025, 3, 5}, {2025, 3, 10}, {2025, 3, 10}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toAfterFromChange(c.from, c.to, c.work), c.expected) << c.from.toString().toStdString();
}

TEST(ReportQueryPartsTest, NumberRangesAndPatternsAreBoundSafely)
{
    using Bounds = std::optional<std::pair<qint64, qint64>>;
    // A lone From stands for both ends, and a missing or zero From means no range. A fraction is
    // rounded inwards, so 12.5 becomes 13 to 12, a range that holds no number. A reversed pair
    // such as 5 to 3 is likewise kept as it is, not swapped.
    const std::tuple<const char*, const char*, Bounds> ranges[] = {
        {"5", "", Bounds{{5, 5}}}, {"", "9", std::nullopt}, {"12.5", "", Bounds{{13, 12}}},
        {"5", "9", Bounds{{5, 9}}}, {"5", "3", Bounds{{5, 3}}}, {"0", "9", std::nullopt},
    };
    for (const auto& [from, to, expected] : ranges)
        EXPECT_EQ(wholeBounds(QString::fromLatin1(from), QString::fromLatin1(to)), expected) << from << "/" << to;

    // The underscore and the percent sign pass through and keep their LIKE meaning, one character
    // and a run of characters. The backslash is doubled because the condition below names it as
    // the escape character.
    EXPECT_EQ(likePattern(QStringLiteral("a_1")), QStringLiteral("%A_1%"));
    EXPECT_EQ(likePattern(QStringLiteral("50%")), QStringLiteral("%50%%"));
    EXPECT_EQ(likePattern(QStringLiteral("a\\b")), QStringLiteral("%A\\\\B%"));
    // The column is folded with the same a-z table as the pattern. If the two sides folded
    // differently, a stored lower-case text would no longer match what was typed.
    EXPECT_EQ(likeCondition(QStringLiteral("CellNo")),
              QStringLiteral("TRANSLATE(CellNo, 'abcdefghijklmnopqrstuvwxyz', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ')"
                             " LIKE ? ESCAPE '\\'"));
    EXPECT_EQ(likePattern(QStringLiteral("ä1")), QStringLiteral("%ä1%")) << "only a-z are folded";
}

TEST(ReportShapeTest, RowsAreShapedByNameIntoTheDesignsOrder)
{
    const auto design = reportlib::buildDesign(QStringLiteral("rpt_TrialBalanceReport2"));
    NamedRow row;
    // The fields are added in the opposite order to the design, so the values at 0 and 4 below
    // prove placement by name. A design field that the row does not name, such as the one at 2,
    // comes out null.
    row.add(QStringLiteral("VouchersDebit"), 7.5).add(QStringLiteral("AccountNo"), 110001);
    const db::RecordSet shaped = shapeToDesign(*design, {row});
    ASSERT_EQ(shaped.fieldCount(), 5);
    EXPECT_EQ(shaped.value(0, 0).toLongLong(), 110001);
    EXPECT_EQ(shaped.value(0, 4).toDouble(), 7.5);
    EXPECT_TRUE(shaped.value(0, 2).isNull());
    NamedRow stray;
    // A name that the design lacks raises an error instead of being dropped, so a misspelt field
    // cannot turn into an empty column.
    stray.add(QStringLiteral("Debit"), 1);
    EXPECT_THROW(shapeToDesign(*design, {stray}), report::ReportError);
}


} // namespace
} // namespace orvex::test
