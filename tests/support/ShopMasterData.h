/*
 * Inserts a small fixed set of shop rows through the caller's connection, so that tests can refer
 * to them by known codes. Rows that others depend on go in first, because their generated ids are
 * passed on to the area and the item.
 */
#pragma once

#include "platform/db/Connection.h"

#include <QString>

#include <tuple>

namespace orvex::test {

// The nature and level are fixed to Detail and 3; the parent is only referred to and is not
// created here.
inline void addDetailAccount(db::Connection& db, qint64 number, const QString& title, qint64 parent)
{
    db.exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountNature, ParentAccount,"
                           " AccountLevel) VALUES (?, ?, 'Detail', ?, 3)"),
            {number, title, parent});
}

// What a shop has before it sells: a region and its area, a group and an
// item, a customer, a supplier, a salesman and a transporter.
inline void addShopMasterData(db::Connection& db)
{
    const qint64 region = db.insertReturningId(
        QStringLiteral("INSERT INTO Region (RegionCode, RegionName) VALUES (1, 'North')"), {}, QStringLiteral("RegionID"));
    db.exec(QStringLiteral("INSERT INTO Area (AreaCode, AreaName, RegionID) VALUES (1, 'Saddar', ?)"), {region});
    const qint64 group = db.insertReturningId(
        QStringLiteral("INSERT INTO Groups (GroupCode, GroupName, Type) VALUES (1, 'General', 1)"), {},
        QStringLiteral("GroupID"));
    db.exec(QStringLiteral("INSERT INTO Items (ItemCode, BarCode, ItemName, SRate2, PRate2, SRate, PRate, InUnit,"
                           " GroupID) VALUES (7, '7', 'Soap', 50, 40, 50, 40, 1, ?)"),
            {group});
    // The titles decay to const char*, which gives the four tuples one type despite their
    // different lengths, as a braced list in a range-for needs.
    for (const auto& [number, title, parent] :
         {std::tuple{130002, "Ali Traders", 130000}, std::tuple{230002, "Khan Traders", 230000},
          std::tuple{240001, "Saleem", 240000}, std::tuple{250001, "Fast Cargo", 250000}})
        addDetailAccount(db, number, QString::fromLatin1(title), parent);
}

} // namespace orvex::test
