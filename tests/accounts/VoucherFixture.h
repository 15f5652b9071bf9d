/*
 * Builds vouchers in memory, saves them through VoucherStore and reads the stored lines back in a
 * form that compares directly with an expected list. row() and draft() make the input, context()
 * takes the numbering and cash options from the settings in use, and save() joins them. lines()
 * and imbalanceCents() then look at what reached VoucherDetails. Since the settings are read at
 * each call, a test has to change them before it saves.
 */
#pragma once

#include "PostingFixture.h"

#include "accounts/VoucherStore.h"
#include "settings/AppSettings.h"

#include <QDate>

#include <vector>

namespace orvex::test {

// A seeded database with a few expense and party accounts, the settings
// loaded for today, and helpers to save and read account vouchers.
class VoucherTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped())
            return;
        addTitledAccount(110002, QStringLiteral("Bank Alfalah"), 110000);
        addTitledAccount(130002, QStringLiteral("Ali Traders"), 130000);
        addTitledAccount(410004, QStringLiteral("Rent"), 410000);
        addTitledAccount(410005, QStringLiteral("Fuel"), 410000);
        addTitledAccount(410006, QStringLiteral("Electricity"), 410000);
        settings::loadAppSettings(db(), today());
    }

    static QDate today() { return QDate::currentDate(); }

    // Adds a posting account at level 3. The parent is not created here, so it should be a group
    // that is already there, such as 410000.
    void addTitledAccount(qint64 number, const QString& title, qint64 parent)
    {
        db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountNature, ParentAccount,"
                                 " AccountLevel) VALUES (?, ?, 'Detail', ?, 3)"),
                  {number, title, parent});
    }

    // Changes the settings in use as the configuration screen would.
    template <typename Change>
    void changeSettings(Change change)
    {
        // The change works on a copy that is then set as a whole, so the callable must take its
        // argument by reference; by value it would alter nothing.
        settings::AppSettings s = settings::appSettings();
        change(s);
        settings::setAppSettings(s);
    }

    // The title stays empty, as the account number is enough: the printed vouchers show the title
    // that belongs to the number.
    static accounts::VoucherRow row(qint64 account, double amount, accounts::Side side, const QString& remarks = {})
    {
        return {account, QString(), amount, side, remarks};
    }

    // The shown number is only part of the input. Tests that need the number a voucher was saved
    // under take it from the SavedDocument.
    accounts::VoucherDraft draft(std::vector<accounts::VoucherRow> rows, const QString& remarks = {},
                                 const QString& shownNumber = QStringLiteral("1"))
    {
        accounts::VoucherDraft d;
        d.date = today();
        d.sessionId = settings::appSettings().gSessionID;
        d.remarks = remarks;
        d.shownNumber = shownNumber;
        d.rows = std::move(rows);
        return d;
    }

    static accounts::VoucherSaveContext context()
    {
        const settings::AppSettings& s = settings::appSettings();
        accounts::VoucherSaveContext c;
        c.numbering = accounts::NumberingScope{s.gSessionID, s.gNextVNo, s.gWorkDate};
        c.cash = {s.gCash, s.gAddEachDetailEntryInAccountVouchers};
        return c;
    }

    accounts::SavedDocument save(accounts::VoucherKind kind, std::vector<accounts::VoucherRow> rows,
                                 const QString& remarks = {})
    {
        // The draft and the context may be evaluated in either order, which is harmless because
        // both only read the settings.
        return accounts::VoucherStore(db(), accounts::voucherKind(kind)).saveNew(draft(std::move(rows), remarks), context());
    }

    // The stored lines of a voucher in the order written: (account, side, amount, remarks).
    struct Line {
        qint64 account;
        QString side;
        double amount;
        QString remarks;
        // Compares all four fields, the amount exactly, so an amount stored with a rounding
        // remainder counts as different.
        bool operator==(const Line&) const = default;
    };
    std::vector<Line> lines(qint64 voucherId)
    {
        const db::RecordSet rs = db().query(
            QStringLiteral("SELECT AccountNo, DrOrCr, Amount, Remarks FROM VoucherDetails WHERE VoucherID = ?"
                           " ORDER BY VoucherDetailID"),
            {voucherId});
        std::vector<Line> out;
        for (int r = 0; r < rs.recordCount(); ++r)
            out.push_back({rs.value(r, 0).toLongLong(), rs.value(r, 1).toString(), rs.value(r, 2).toDouble(),
                           rs.value(r, 3).toString()});
        return out;
    }

    // Debits less credits of a voucher, in whole cents.
    qint64 imbalanceCents(qint64 voucherId)
    {
        qint64 cents = 0;
        // Each amount is rounded to cents before it is added, so no binary fractions pile up:
        // 250.5 and 100 on "Dr" against 350.5 on "Cr" give 25050 + 10000 - 35050 = 0. A side other
        // than "Dr" counts as credit.
        for (const Line& line : lines(voucherId))
            cents += (line.side == u"Dr" ? 1 : -1) * qRound64(line.amount * 100);
        return cents;
    }
};

} // namespace orvex::test
