#include "DataGenerator.h"

#include "accounts/AccountNumbers.h"
#include "accounts/Balances.h"
#include "accounts/DocumentSave.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace orvex::bench {

namespace {

using accounts::NewDocument;
using accounts::PostingLine;

struct Accounts {
    qint64 cash = 110001;
    qint64 sale = 310001;
    qint64 purchase = 410001;
    qint64 saleDiscount = 420001;
    qint64 purchaseDiscount = 320001;
    qint64 cgs = 410002;
    qint64 capital = 290001;
    qint64 cashSaleCustomer = 130001;
    qint64 cashPurchaseParty = 230001;
};

qint64 configured(db::Connection& c, const char* column, qint64 fallback)
{
    const QVariant v = c.scalar(QStringLiteral("SELECT %1 FROM AppConfig").arg(QString::fromLatin1(column)));
    return v.isNull() ? fallback : v.toLongLong();
}

Accounts readAccounts(db::Connection& c)
{
    Accounts a;
    a.cash = configured(c, "Cash", a.cash);
    a.sale = configured(c, "SaleAccount", a.sale);
    a.purchase = configured(c, "PurchaseAccount", a.purchase);
    a.saleDiscount = configured(c, "SaleDiscountAccount", a.saleDiscount);
    a.purchaseDiscount = configured(c, "PurchaseDiscountAccount", a.purchaseDiscount);
    a.cgs = configured(c, "CGSAccount", a.cgs);
    return a;
}

struct Item {
    qint64 id;
    double purchaseRate;
    double saleRate;
};

class Generator {
public:
    Generator(db::Connection& c, const GeneratorOptions& options)
        : m_c(c), m_options(options), m_random(options.seed), m_accounts(readAccounts(c))
    {
    }

    BusinessData run()
    {
        prepareSessions();
        createMasterData();
        while (m_data.lines < m_options.postingLines) {
            saveOne();
            if (m_options.progress && m_data.documents % 2000 == 0)
                m_options.progress(m_data.lines);
        }
        return m_data;
    }

private:
    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_random); }
    template <typename T>
    const T& pick(const QList<T>& list) { return list.at(uniform(0, int(list.size()) - 1)); }

    void prepareSessions()
    {
        const db::RecordSet current = m_c.query(
            QStringLiteral("SELECT SessionID, SessionFrom FROM SessionInfo WHERE CurrentSession = 1"));
        m_data.currentSession = current.field(0).toLongLong();
        m_data.currentFrom = QDate::fromString(current.field(1).toString().left(10), Qt::ISODate);
        if (current.field(1).typeId() == QMetaType::QDate)
            m_data.currentFrom = current.field(1).toDate();
        const QDate previousFrom = m_data.currentFrom.addYears(-1);
        m_data.previousSession = m_c.insertReturningId(
            QStringLiteral("INSERT INTO SessionInfo (SessionCode, SessionTitle, SessionFrom, SessionTo) VALUES (?, ?, ?, ?)"),
            {2, QString::number(previousFrom.year()), previousFrom, m_data.currentFrom.addDays(-1)},
            QStringLiteral("SessionID"));
        m_data.saleAccount = m_accounts.sale;
        m_data.purchaseAccount = m_accounts.purchase;
        m_data.cashAccount = m_accounts.cash;
    }

    // Parties and items grow with the business, so that an account or an
    // item carries about as many lines at every size.
    void createMasterData()
    {
        const qint64 target = m_options.postingLines;
        int customers = int(std::clamp<qint64>(target / 2000, 20, 9000));
        int suppliers = int(std::clamp<qint64>(target / 10000, 5, 9000));
        if (m_options.parties > 0) {
            suppliers = qMax(1, m_options.parties / 6);
            customers = qMax(1, m_options.parties - suppliers);
        }
        const int items = m_options.items > 0 ? m_options.items : int(std::clamp<qint64>(target / 1000, 50, 100000));
        db::Transaction t(m_c);
        for (int i = 0; i < customers; ++i)
            m_data.customers << addParty(130000, QStringLiteral("Customer %1").arg(i + 1), "ASSESTS");
        for (int i = 0; i < suppliers; ++i)
            m_data.suppliers << addParty(230000, QStringLiteral("Supplier %1").arg(i + 1), "LIABILITIES");
        for (int i = 0; i < m_options.salesmen; ++i)
            m_data.salesmen << addParty(240000, QStringLiteral("Salesman %1").arg(i + 1), "LIABILITIES");
        for (int i = 0; i < m_options.transporters; ++i)
            m_data.transporters << addParty(250000, QStringLiteral("Transporter %1").arg(i + 1), "LIABILITIES");
        const int groups = 12;
        QList<qint64> groupIds, companyIds;
        for (int g = 0; g < groups; ++g) {
            groupIds << m_c.insertReturningId(QStringLiteral("INSERT INTO Groups (GroupCode, GroupName) VALUES (?, ?)"),
                                              {g + 1, QStringLiteral("Group %1").arg(g + 1)}, QStringLiteral("GroupID"));
            companyIds << m_c.insertReturningId(
                QStringLiteral("INSERT INTO Company (CompanyCode, CompanyName) VALUES (?, ?)"),
                {g + 1, QStringLiteral("Company %1").arg(g + 1)}, QStringLiteral("CompanyID"));
        }
        for (int i = 0; i < items; ++i) {
            const double purchaseRate = uniform(20, 5000) / 4.0;
            const double saleRate = purchaseRate * (1.05 + uniform(0, 30) / 100.0);
            const qint64 id = m_c.insertReturningId(
                QStringLiteral("INSERT INTO Items (ItemCode, ItemName, InUnit, PRate, SRate, PRate2, SRate2, GroupID,"
                               " CompanyID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {i + 1, QStringLiteral("Item %1").arg(i + 1), uniform(1, 4) * 6, purchaseRate, saleRate, purchaseRate,
                 saleRate, groupIds.at(i % groups), companyIds.at(i % groups)},
                QStringLiteral("ItemID"));
            m_items << Item{id, purchaseRate, saleRate};
            m_data.items << id;
        }
        accounts::insertIntoSessionBalances(m_c, m_data.currentSession);
        accounts::insertIntoSessionBalances(m_c, m_data.previousSession);
        t.commit();
    }

    qint64 addParty(qint64 parent, const QString& title, const char* type)
    {
        const qint64 number = accounts::nextDetailAccountNo(m_c, parent);
        m_c.exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount,"
                                " AccountLevel, ReadOnly, ThroughSystemOnly) VALUES (?, ?, ?, 'Detail', ?, 3, 1, 1)"),
                 {number, title, QString::fromLatin1(type), parent});
        return number;
    }

    // Where the business stands: the first 40% of the lines fall in the
    // previous session, the rest in the current one, dates rising through each.
    void placeDocument(NewDocument& doc)
    {
        const double done = double(m_data.lines) / double(m_options.postingLines);
        const bool previous = done < 0.4;
        const double within = previous ? done / 0.4 : (done - 0.4) / 0.6;
        const QDate from = previous ? m_data.currentFrom.addYears(-1) : m_data.currentFrom;
        const QDate date = from.addDays(qMin<qint64>(364, qint64(within * 365)));
        const qint64 session = previous ? m_data.previousSession : m_data.currentSession;
        doc.numbering = accounts::NumberingScope{session, 0, date};
        doc.header.voucherDate = date;
        doc.header.sessionId = session;
    }

    PostingLine itemLine(qint64 account, const Item& item, bool debit, bool sale)
    {
        PostingLine line;
        line.accountNo = account;
        line.itemId = item.id;
        line.qty = uniform(1, 24);
        line.bonus = chance(0.1) ? uniform(1, 3) : 0;
        line.rate = sale ? item.saleRate : item.purchaseRate;
        line.netAmount = line.qty * line.rate;
        line.batchNo = QStringLiteral(".");
        line.amount = debit ? -line.netAmount : line.netAmount;
        return line;
    }

    PostingLine moneyLine(qint64 account, double amount, const QString& remarks)
    {
        PostingLine line;
        line.accountNo = account;
        line.amount = amount;
        line.remarks = remarks;
        return line;
    }

    // A sale or purchase, or their return. `sale` posts item lines to the
    // sale account, otherwise to the purchase account; `returned` reverses.
    void tradeDocument(NewDocument& doc, bool sale, bool returned)
    {
        const bool itemsDebit = sale == returned;   // purchases and sale returns bring stock in
        const qint64 itemAccount = sale ? m_accounts.sale : m_accounts.purchase;
        const bool walkIn = chance(0.15);
        const qint64 party = walkIn ? (sale ? m_accounts.cashSaleCustomer : m_accounts.cashPurchaseParty)
                                    : (sale ? pick(m_data.customers) : pick(m_data.suppliers));
        const qint64 partyPosting = walkIn ? m_accounts.cash : party;
        const int count = chance(0.7) ? uniform(1, 6) : uniform(7, 15);
        double total = 0;
        for (int i = 0; i < count; ++i) {
            doc.lines.push_back(itemLine(itemAccount, pick(m_items), itemsDebit, sale));
            total += doc.lines.back().netAmount;
        }
        double discount = 0;
        if (chance(0.2)) {
            discount = std::round(total * 0.02);
            const qint64 account = sale ? m_accounts.saleDiscount : m_accounts.purchaseDiscount;
            // A discount sits on the party's side of the items.
            doc.lines.push_back(moneyLine(account, itemsDebit ? discount : -discount, QStringLiteral("Discount")));
        }
        const double net = total - discount;
        doc.lines.push_back(moneyLine(partyPosting, itemsDebit ? net : -net, doc.header.remarks));
        double cash = 0;
        if (!walkIn && chance(0.3)) {
            cash = std::round(net * uniform(20, 100) / 100.0);
            doc.lines.push_back(moneyLine(party, itemsDebit ? -cash : cash, QStringLiteral("Cash")));
            doc.lines.push_back(moneyLine(m_accounts.cash, itemsDebit ? cash : -cash, QStringLiteral("Cash")));
        }
        doc.header.columns = {{QStringLiteral("BankAccountID"), party},
                              {QStringLiteral("Amount"), total},
                              {QStringLiteral("TotalAmount"), total},
                              {QStringLiteral("Discount"), discount},
                              {QStringLiteral("NetAmount"), net},
                              {QStringLiteral("Cash"), cash}};
        if (sale && !m_data.salesmen.isEmpty()) {
            doc.header.columns.emplace_back(QStringLiteral("BookedByID"), pick(m_data.salesmen));
            doc.header.columns.emplace_back(QStringLiteral("DeliveredByID"), pick(m_data.salesmen));
        }
        if (sale && !m_data.transporters.isEmpty() && chance(0.5))
            doc.header.columns.emplace_back(QStringLiteral("TransID"), pick(m_data.transporters));
    }

    void stockDocument(NewDocument& doc, bool receive)
    {
        const int count = uniform(1, 8);
        const qint64 counter = receive ? m_accounts.capital : m_accounts.cgs;
        for (int i = 0; i < count; ++i) {
            doc.lines.push_back(itemLine(m_accounts.purchase, pick(m_items), receive, false));
            const double amount = doc.lines.back().netAmount;
            doc.lines.push_back(moneyLine(counter, receive ? amount : -amount, doc.header.remarks));
        }
        doc.header.columns = {{QStringLiteral("BankAccountID"), counter}};
    }

    void accountVoucher(NewDocument& doc, const QString& prefix)
    {
        const double amount = uniform(5, 2000) * 10.0;
        qint64 debit = 0, credit = 0;
        if (prefix == QLatin1String("CR")) {
            debit = m_accounts.cash;
            credit = pick(m_data.customers);
        } else if (prefix == QLatin1String("CP")) {
            debit = pick(m_data.suppliers);
            credit = m_accounts.cash;
        } else {
            debit = pick(m_data.customers);
            credit = pick(m_data.suppliers);
        }
        doc.lines.push_back(moneyLine(debit, -amount, doc.header.remarks));
        doc.lines.push_back(moneyLine(credit, amount, doc.header.remarks));
    }

    void saveOne()
    {
        // A shop's mix, by documents.
        static const std::pair<const char*, int> kinds[] = {{"SI", 50}, {"SR", 4}, {"PI", 12}, {"PR", 2}, {"STR", 1},
                                                            {"STI", 1}, {"CR", 15}, {"CP", 10}, {"JV", 5}};
        int roll = uniform(1, 100);
        QString prefix;
        for (const auto& [kind, weight] : kinds) {
            if (roll <= weight) {
                prefix = QString::fromLatin1(kind);
                break;
            }
            roll -= weight;
        }
        NewDocument doc;
        doc.prefix = prefix;
        placeDocument(doc);
        doc.header.remarks = prefix + QStringLiteral(".No. ");
        if (prefix == QLatin1String("SI") || prefix == QLatin1String("SR"))
            tradeDocument(doc, true, prefix == QLatin1String("SR"));
        else if (prefix == QLatin1String("PI") || prefix == QLatin1String("PR"))
            tradeDocument(doc, false, prefix == QLatin1String("PR"));
        else if (prefix == QLatin1String("STR") || prefix == QLatin1String("STI"))
            stockDocument(doc, prefix == QLatin1String("STR"));
        else
            accountVoucher(doc, prefix);
        accounts::saveNewDocument(m_c, doc);
        ++m_data.documents;
        m_data.lines += qint64(doc.lines.size());
    }

    db::Connection& m_c;
    GeneratorOptions m_options;
    std::mt19937 m_random;
    Accounts m_accounts;
    QList<Item> m_items;
    BusinessData m_data;
};

} // namespace

BusinessData generateBusiness(db::Connection& connection, const GeneratorOptions& options)
{
    // Generating is not what is measured: on SQLite, skip the flush to disk
    // at each commit while filling, as a bulk import would.
    if (!connection.isPostgres())
        connection.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    BusinessData data = Generator(connection, options).run();
    if (connection.isPostgres()) {
        connection.exec(QStringLiteral("VACUUM ANALYZE"));
    } else {
        connection.exec(QStringLiteral("PRAGMA synchronous = FULL"));
        connection.scalar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    return data;
}

BusinessData describeBusiness(db::Connection& c)
{
    BusinessData data;
    const db::RecordSet current =
        c.query(QStringLiteral("SELECT SessionID, SessionFrom FROM SessionInfo WHERE CurrentSession = 1"));
    data.currentSession = current.field(0).toLongLong();
    data.currentFrom = current.field(1).typeId() == QMetaType::QDate
        ? current.field(1).toDate()
        : QDate::fromString(current.field(1).toString().left(10), Qt::ISODate);
    data.previousSession = c.scalar(QStringLiteral("SELECT SessionID FROM SessionInfo WHERE SessionCode = 2")).toLongLong();
    const Accounts a = readAccounts(c);
    data.saleAccount = a.sale;
    data.purchaseAccount = a.purchase;
    data.cashAccount = a.cash;
    auto numbers = [&](const QString& sql, QList<qint64>& into) {
        const db::RecordSet rs = c.query(sql);
        for (int r = 0; r < rs.recordCount(); ++r)
            into << rs.value(r, 0).toLongLong();
    };
    numbers(QStringLiteral("SELECT AccountNo FROM Accounts WHERE ParentAccount = 130000 AND ThroughSystemOnly = 1"
                           " AND AccountNo <> 130001 ORDER BY AccountNo"),
            data.customers);
    numbers(QStringLiteral("SELECT AccountNo FROM Accounts WHERE ParentAccount = 230000 AND ThroughSystemOnly = 1"
                           " AND AccountNo <> 230001 ORDER BY AccountNo"),
            data.suppliers);
    numbers(QStringLiteral("SELECT ItemID FROM Items ORDER BY ItemID"), data.items);
    numbers(QStringLiteral("SELECT AccountNo FROM Accounts WHERE ParentAccount = 240000 AND ThroughSystemOnly = 1"
                           " ORDER BY AccountNo"),
            data.salesmen);
    numbers(QStringLiteral("SELECT AccountNo FROM Accounts WHERE ParentAccount = 250000 AND ThroughSystemOnly = 1"
                           " ORDER BY AccountNo"),
            data.transporters);
    data.documents = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Voucher")).toLongLong();
    data.lines = c.scalar(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails")).toLongLong();
    return data;
}

} // namespace orvex::bench
