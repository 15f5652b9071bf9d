/*
 * Pins down how the next voucher or order number is found: the highest whole number already stored
 * under the prefix, plus one, or 1 where there is none. The tests store documents with chosen
 * numbers and dates, then ask for the next number with a scope made of session, period setting and
 * working date; orders are counted by session alone. Answers are bare numbers as text, without the
 * prefix. The last test checks that the current scope is built from the application settings.
 */
#include "PostingFixture.h"

#include "accounts/AccountsError.h"
#include "accounts/DocumentNumbers.h"
#include "settings/AppSettings.h"

using namespace orvex::accounts;

namespace {

class DocumentNumbersTest : public orvex::test::PostingTest {};

TEST_P(DocumentNumbersTest, NumbersCountAsWholeNumbersPerKindAndSession)
{
    const qint64 s = sessionId();
    const qint64 other = addSession(QStringLiteral("Old"), QDate(2020, 1, 1), QDate(2020, 12, 31));
    const QDate day(2026, 3, 10);
    const NumberingScope yearly{s, 0, day};
    EXPECT_EQ(nextVoucherNo(db(), QStringLiteral("SI"), yearly), QStringLiteral("1"));

    addVoucher(QStringLiteral("SI-9"), day, s);
    addVoucher(QStringLiteral("SI-10"), day, s);
    addVoucher(QStringLiteral("SR-70"), day, s);
    addVoucher(QStringLiteral("STR-5"), day, s);
    addVoucher(QStringLiteral("SI-500"), day, other);
    // A null expected value marks a prefix that must be refused with AccountsError. Prefixes of
    // two and three letters are accepted here; one letter, four letters and an empty text are
    // refused.
    const std::pair<const char*, const char*> cases[] = {
        {"SI", "11"},   // 10 beats 9 as a number, not as text
        {"SR", "71"},
        {"STR", "6"},
        {"STI", "1"},   // STR-5 never counts for STI
        {"PI", "1"},
        {"S", nullptr}, {"SALE", nullptr}, {"", nullptr},
    };
    for (const auto& [prefix, expected] : cases) {
        SCOPED_TRACE(prefix);
        if (expected)
            EXPECT_EQ(nextVoucherNo(db(), QString::fromLatin1(prefix), yearly), QString::fromLatin1(expected));
        else
            EXPECT_THROW(nextVoucherNo(db(), QString::fromLatin1(prefix), yearly), AccountsError);
    }
    // SI-500 of the other session gives 501, and SI-10 of the first session plays no part.
    EXPECT_EQ(nextVoucherNo(db(), QStringLiteral("SI"), NumberingScope{other, 0, day}), QStringLiteral("501"));
}

// A setting of 1 counts within the month of workDate and 2 within that single day; the other
// values tried here count over the session.
struct PeriodCase {
    int nextVNo;
    QDate workDate;
    const char* expected;
};

TEST_P(DocumentNumbersTest, NumberingPeriodFollowsTheWorkingDate)
{
    const qint64 s = sessionId();
    // SI-1 to SI-40 in March (the last ten on the 20th), SI-3 again on 2 April (monthly numbering).
    for (int n = 1; n <= 40; ++n)
        addVoucher(QStringLiteral("SI-%1").arg(n), QDate(2026, 3, n <= 30 ? n : 20), s);
    // April's low SI-3 stands against March's SI-40: a lookup that ignored the month would answer
    // 41 where 4 is expected.
    addVoucher(QStringLiteral("SI-3"), QDate(2026, 4, 2), s);
    const PeriodCase cases[] = {
        {0, QDate(2026, 4, 15), "41"},   // the whole session
        {7, QDate(2026, 4, 15), "41"},   // any other setting counts as yearly
        {1, QDate(2026, 3, 31), "41"},
        {1, QDate(2026, 4, 15), "4"},
        {1, QDate(2026, 5, 1), "1"},
        {2, QDate(2026, 3, 20), "41"},   // SI-20 and SI-31..40 that day
        {2, QDate(2026, 3, 31), "1"},
        {2, QDate(2026, 3, 5), "6"},
        {2, QDate(2026, 4, 2), "4"},
    };
    for (const PeriodCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.nextVNo).arg(c.workDate.toString()).toStdString());
        EXPECT_EQ(nextVoucherNo(db(), QStringLiteral("SI"), NumberingScope{s, c.nextVNo, c.workDate}),
                  QString::fromLatin1(c.expected));
    }
}

TEST_P(DocumentNumbersTest, OrderNumbersRunOverTheWholeSession)
{
    const qint64 s = sessionId();
    EXPECT_EQ(nextOrderNo(db(), QStringLiteral("SO"), s), QStringLiteral("1"));
    for (const auto& [no, date] : {std::pair{"SO-8", QDate(2026, 1, 5)}, std::pair{"SO-12", QDate(2026, 2, 5)}})
        db().exec(QStringLiteral("INSERT INTO Orders (OrderDate, OrderNo, SessionID) VALUES (?, ?, ?)"),
                  {date, QString::fromLatin1(no), s});
    // The January and February orders both count, so 12 + 1 = 13; the next session id has no
    // orders and starts at 1.
    EXPECT_EQ(nextOrderNo(db(), QStringLiteral("SO"), s), QStringLiteral("13"));
    EXPECT_EQ(nextOrderNo(db(), QStringLiteral("SO"), s + 1), QStringLiteral("1"));
    EXPECT_THROW(nextOrderNo(db(), QStringLiteral("SOX"), s), AccountsError);
}

TEST_P(DocumentNumbersTest, ANumberThatIsNotWholeIsPassedOver)
{
    const qint64 s = sessionId();
    const QDate day(2026, 3, 10);
    // SI-7 is the one usable number, so the answer is 8. Reading just the leading digits of SI-99x
    // would give 100, and matching the prefix without its dash would let SIX-400 in.
    for (const char* no : {"SI-7", "SI-12a", "SI-", "SI-99x", "SIX-400"})
        addVoucher(QString::fromLatin1(no), day, s);
    EXPECT_EQ(nextVoucherNo(db(), QStringLiteral("SI"), NumberingScope{s, 0, day}), QStringLiteral("8"));
    EXPECT_EQ(nextVoucherNo(db(), QStringLiteral("SI"), NumberingScope{s, 1, day}), QStringLiteral("8"));
}

TEST_P(DocumentNumbersTest, CurrentScopeComesFromTheSettingsInUse)
{
    const auto saved = orvex::settings::appSettings();
    auto settings = saved;
    settings.gSessionID = 7;
    settings.gNextVNo = 2;
    settings.gWorkDate = QDate(2026, 5, 4);
    orvex::settings::setAppSettings(settings);
    const NumberingScope scope = currentNumberingScope();
    // The settings are shared state, so the saved copy goes back before the checks; later code
    // would otherwise see session 7 and daily numbering.
    orvex::settings::setAppSettings(saved);
    EXPECT_EQ(scope.sessionId, 7);
    EXPECT_EQ(scope.nextVNo, 2);
    EXPECT_EQ(scope.workDate, QDate(2026, 5, 4));
}

ORVEX_DB_TEST(DocumentNumbersTest);

} // namespace
