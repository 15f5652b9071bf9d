#pragma once

#include <QDate>
#include <QList>
#include <QtGlobal>

#include <functional>

namespace orvex::db {
class Connection;
}

namespace orvex::bench {

struct GeneratorOptions {
    qint64 postingLines = 100000;          // stop once this many lines are written
    quint32 seed = 20261216;
    // Master data; 0 grows it with the size: an item per 1,000 lines (at
    // least 50), a customer per 2,000 and a supplier per 10,000 lines.
    int items = 0;
    int parties = 0;         // customers and suppliers together, five customers to a supplier
    // Salesmen booking and delivering the sales, and transporters carrying
    // them; none unless asked for.
    int salesmen = 0;
    int transporters = 0;
    // Regions and the areas within them (spread evenly over the regions), the
    // customers and suppliers spread evenly over the areas; none unless asked
    // for. They take nothing from the random sequence, so the documents stay
    // the same with them or without.
    int regions = 0;
    int areas = 0;
    // The administrator, made as the program's first start makes it, so the
    // book can be opened and logged into; an empty password: a new random one.
    QString administratorLogin = QStringLiteral("admin");
    QString administratorPassword;
    std::function<void(qint64 linesWritten)> progress;   // called now and then
};

// What a generated database holds, for the benchmarks to pick from.
struct BusinessData {
    qint64 currentSession = 0;
    qint64 previousSession = 0;
    QDate currentFrom;
    QDate lastDate;          // of the latest document
    QList<qint64> customers;
    QList<qint64> suppliers;
    QList<qint64> items;
    QList<qint64> salesmen;
    QList<qint64> transporters;
    QList<qint64> regions;
    QList<qint64> areas;
    qint64 saleAccount = 0;
    qint64 purchaseAccount = 0;
    qint64 cashAccount = 0;
    qint64 documents = 0;
    qint64 lines = 0;
    // The administrator's login, and its password when this run made it
    // (a book read back keeps only the password's hash).
    QString administratorLogin;
    QString administratorPassword;
};

// Builds a realistic trading business on a new, seeded database: the
// administrator (through the first-start rule, before any other login),
// items, customers and suppliers (growing with the size unless given),
// salesmen and transporters when asked for, a handful of employees with logins, two
// sessions, and sale, purchase, return, stock and account vouchers in a
// shop's mix, every one saved through the posting core (saveNewDocument) as
// the screens save them. Each session opens with the stock on the shelf; the
// shop buys an item again when it runs low and never sells more than it
// holds, so nearly every item has stock at any date, while the few items no
// longer bought sell out. The same options give the same business.
BusinessData generateBusiness(db::Connection& connection, const GeneratorOptions& options);

// The same description read back from a database generated earlier.
BusinessData describeBusiness(db::Connection& connection);

// On PostgreSQL, vacuums and analyses the tables the generator fills (after
// filling them, or after a schema step rewrote them); nothing on SQLite.
void vacuumBusinessTables(db::Connection& connection);

// "Administrator: login admin, password ..." for a run that made the book,
// to be shown to whoever will open it in the program.
QString administratorText(const BusinessData& data);

} // namespace orvex::bench
