/*
 * Builds a small set of balanced books with known figures for reports to be checked against. SetUp
 * dates the current session, adds accounts under their parents, sets opening balances, posts the
 * documents and lastly puts the settings in place. The order matters: accounts copy their type
 * from the parent, and posting needs the session id. Amounts are signed here, debit positive, and
 * post turns the sign into a side.
 */
#pragma once

#include "PostingFixture.h"

#include "settings/AppSettings.h"

#include <QDate>
#include <QString>

#include <utility>
#include <vector>

namespace orvex::test {

// The corner shop's July 2024 books on the seeded chart: session "2024"
// (01-Jan-2024 to 31-Dec-2024), work date 31-Jul-2024, a few customers and
// suppliers, opening balances that balance, and the posting lines of eight
// documents (a purchase, two sales, a sale return, a cash receipt, two cash
// payments and a purchase return).
class ReportTest : public PostingTest {
protected:
    using Line = std::pair<qint64, double>;   // account, amount (debit positive)

    void SetUp() override
    {
        PostingTest::SetUp();
        // A skip in the base SetUp returns only from that function, so this one must stop by
        // itself before it uses the database.
        if (IsSkipped())
            return;
        m_session = sessionId();
        // The session already marked current is renamed and dated, so it stays the current one.
        db().exec(QStringLiteral("UPDATE SessionInfo SET SessionTitle = '2024', SessionFrom = ?, SessionTo = ?"
                                 " WHERE SessionID = ?"),
                  {QDate(2024, 1, 1), QDate(2024, 12, 31), m_session});
        const qint64 region = db().insertReturningId(
            QStringLiteral("INSERT INTO Region (RegionCode, RegionName) VALUES (1, 'North')"), {},
            QStringLiteral("RegionID"));
        const qint64 area = db().insertReturningId(
            QStringLiteral("INSERT INTO Area (AreaCode, AreaName, RegionID) VALUES (1, 'Saddar', ?)"), {region},
            QStringLiteral("AreaID"));
        addTitled(130002, QStringLiteral("Ali Traders"), 130000);
        db().exec(QStringLiteral("UPDATE Accounts SET AreaID = ? WHERE AccountNo = 130002"), {area});
        addTitled(130003, QStringLiteral("Bilal Store"), 130000);
        addTitled(230002, QStringLiteral("Zafar & Sons"), 230000);
        addTitled(240001, QStringLiteral("Saleem"), 240000);
        // This heading must exist before Shop Rent, which takes its account type from it.
        addTitled(430000, QStringLiteral("Operating Expenses"), 400000, QStringLiteral("General"));
        addTitled(430001, QStringLiteral("Shop Rent"), 430000);

        // The four openings add up to zero: 4000 + 500 - 1500 - 3000.
        setOpening(110001, m_session, 4000);
        setOpening(130002, m_session, 500);
        setOpening(230002, m_session, -1500);
        setOpening(290001, m_session, -3000);

        post(QStringLiteral("PI-1"), {2024, 7, 2}, {{410001, 240}, {410001, 2000}, {230002, -2240}});
        // Debits and credits are both 1605. The customer is charged 1085 and pays 400 of it in
        // cash, so 685 stays owing from this sale.
        post(QStringLiteral("SI-1"), {2024, 7, 5},
             {{310001, -150}, {310001, -1000}, {310002, -50}, {310002, -5}, {420001, 100}, {420002, 20},
              {130002, 1085}, {130002, -400}, {110001, 400}});
        post(QStringLiteral("SI-2"), {2024, 7, 6}, {{310001, -90}, {110001, 90}});
        post(QStringLiteral("SR-1"), {2024, 7, 8}, {{310001, 30}, {130002, -30}, {130002, 10}, {110001, -10}});
        post(QStringLiteral("CR-1"), {2024, 7, 10}, {{110001, 300}, {130002, -300}});
        post(QStringLiteral("CP-1"), {2024, 7, 12}, {{230002, 1000}, {110001, -1000}});
        post(QStringLiteral("CP-2"), {2024, 7, 12}, {{430001, 200}, {110001, -200}});
        post(QStringLiteral("PR-1"), {2024, 7, 16}, {{230002, 400}, {410001, -400}});

        settings::AppSettings s = settings::appSettings();
        // Loading comes before the two names are set, so that stored values cannot replace them.
        settings::loadAppSettingsInto(s, db(), workDate());
        s.gCompanyName = QStringLiteral("Corner Shop");
        s.gLetterHeadFooter = QStringLiteral("Main Bazar");
        settings::setAppSettings(s);
    }

    static QDate workDate() { return {2024, 7, 31}; }
    qint64 session() const { return m_session; }

    void addTitled(qint64 number, const QString& title, qint64 parent, const QString& nature = QStringLiteral("Detail"))
    {
        // The row is selected from the parent, so a parent number that is not in the chart inserts
        // nothing. The level is 3 for headings too.
        db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature,"
                                 " ParentAccount, AccountLevel, Discontinue)"
                                 " SELECT ?, ?, AccountType, ?, ?, 3, 0 FROM Accounts WHERE AccountNo = ?"),
                  {number, title, nature, parent, parent});
    }

    // One document of the session with its posting lines.
    qint64 post(const QString& number, const QDate& date, const std::vector<Line>& lines)
    {
        // The sign becomes the side: -2240 is stored as 2240 "Cr", and zero counts as "Dr".
        // Nothing here checks that the lines balance; the caller sees to that.
        const qint64 voucher = addVoucher(number, date, m_session);
        for (const auto& [account, amount] : lines)
            addLine(voucher, account, std::abs(amount), amount >= 0 ? QStringLiteral("Dr") : QStringLiteral("Cr"));
        return voucher;
    }

private:
    // Zero until SetUp has read the current session, so post must not be called before then.
    qint64 m_session = 0;
};

} // namespace orvex::test
