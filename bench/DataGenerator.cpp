/*
 * Fills a prepared database with a made-up trading business over two sessions, and describes such
 * a database when it is used again. Generator sets up sessions, logins and master data, receives
 * an opening stock, and then saves random documents until the wanted number of posting lines is
 * reached. The stock kept in m_items ties the documents together: sales draw it down, low items
 * queue in m_reorder, and purchases take them from there. In each document debits are negative and
 * credits positive, and the two sides cancel out.
 */
#include "DataGenerator.h"

#include "accounts/AccountNumbers.h"
#include "accounts/Balances.h"
#include "accounts/DocumentSave.h"
#include "platform/appshell/Logins.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "settings/EmployeeLogins.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <iterator>
#include <random>
#include <set>

namespace orvex::bench {

namespace {

using accounts::NewDocument;
using accounts::PostingLine;

// The numbers serve where AppConfig has a null. capital, cashSaleCustomer and cashPurchaseParty
// are not read from AppConfig, so they keep the values given here.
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
    // A column name cannot be a bound parameter, so it is pasted in; the callers pass literals.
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

// An item as the shop stocks it. Stock is counted within a session, as the
// program reads it. The shop buys an item again once its stock falls below
// the reorder level, up to the full level; a discontinued item is no longer
// bought from late in the first year on, so it runs out.
struct Item {
    qint64 id = 0;
    double purchaseRate = 0;
    double saleRate = 0;
    int packSize = 1;
    double reorderLevel = 0;
    double fullLevel = 0;
    bool discontinued = false;
    double stock = 0;
    bool queued = false;   // waiting in the reorder list
};

// Where a document falls: the first 40% of the lines in the previous
// session, the rest in the current one, dates rising through each.
struct Place {
    bool previous = false;
    double progress = 0;   // of the whole run, 0 to 1
    QDate date;
    qint64 session = 0;
};

// Discontinued items are still bought until this far into the run (three
// quarters of the first year).
constexpr double kLastBuyOfDiscontinued = 0.3;

// Makes one business in one call of run(). Every choice about the business comes from the single
// sequence m_random, so one draw more or less changes everything after it for the same seed. The
// standard distributions may also give different values with another standard library.
class Generator {
public:
    Generator(db::Connection& c, const GeneratorOptions& options)
        : m_c(c), m_options(options), m_random(options.seed), m_accounts(readAccounts(c))
    {
    }

    BusinessData run()
    {
        // The order matters: the master data opens balances for both sessions, and placeAt needs
        // the dates and ids that prepareSessions finds.
        prepareSessions();
        createAdministrator();
        createMasterData();
        createLogins();
        const Place first = placeAt(0);
        // The shelf starts full, and the opening documents receive exactly this stock, so the
        // books and m_items agree before the first sale.
        for (Item& item : m_items)
            item.stock = item.fullLevel;
        openingStock(first, QStringLiteral("Opening stock"));
        bool carried = false;
        // Progress is counted in saved lines, opening stock included. The last document is not cut
        // short, so the total may end somewhat above the target. A draw that saves nothing leaves
        // the count as it was, and the loop draws again.
        while (m_data.lines < m_options.postingLines) {
            const Place place = placeAt(double(m_data.lines) / double(m_options.postingLines));
            if (!place.previous && !carried) {
                // The new year opens with the stock the old one closed with.
                carried = true;
                // Dated the first day of the current session, whatever day the run has reached.
                // Stock is counted within a session, so without these documents the new one would
                // sell goods its books never received.
                openingStock(Place{false, place.progress, m_data.currentFrom, m_data.currentSession},
                             QStringLiteral("Stock brought forward"));
            }
            saveOne(place);
            if (m_options.progress && m_data.documents % 2000 == 0)
                m_options.progress(m_data.lines);
        }
        return m_data;
    }

private:
    // Both ends are included: uniform(1, 6) can give 1 and 6.
    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_random); }
    // The list must not be empty, as the range would then run from 0 to -1. createMasterData makes
    // at least one customer and one supplier; salesmen and transporters may be none and are tested
    // before the call.
    template <typename T>
    const T& pick(const QList<T>& list) { return list.at(uniform(0, int(list.size()) - 1)); }
    // An item as customers ask for them: a few sell much more than most.
    int popularItem() { return m_popularity(m_random); }

    void prepareSessions()
    {
        const db::RecordSet current = m_c.query(
            QStringLiteral("SELECT SessionID, SessionFrom FROM SessionInfo WHERE CurrentSession = 1"));
        m_data.currentSession = current.field(0).toLongLong();
        // The date may come as a date or as text. Of a text such as "2030-07-01 00:00:00" the
        // first ten characters are the ISO date; a real date replaces the result just below.
        m_data.currentFrom = QDate::fromString(current.field(1).toString().left(10), Qt::ISODate);
        if (current.field(1).typeId() == QMetaType::QDate)
            m_data.currentFrom = current.field(1).toDate();
        // The earlier session ends the day before the current one starts: 2030-07-01 gives
        // 2029-07-01 to 2030-06-30. Its code 2 is what describeBusiness looks for later.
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
        // A target of 1,000,000 lines gives 500 customers, 100 suppliers and, further down, 1,000
        // items. Small targets are held up by the lower limits, so 10,000 lines still have 20
        // customers.
        int customers = int(std::clamp<qint64>(target / 2000, 20, 9000));
        int suppliers = int(std::clamp<qint64>(target / 10000, 5, 9000));
        // A number asked for replaces both: 60 parties become 10 suppliers and 50 customers. Each
        // side keeps at least one, so asking for 1 makes 2.
        if (m_options.parties > 0) {
            suppliers = qMax(1, m_options.parties / 6);
            customers = qMax(1, m_options.parties - suppliers);
        }
        const int items = m_options.items > 0 ? m_options.items : int(std::clamp<qint64>(target / 1000, 50, 100000));
        // One transaction for all the master data, so that thousands of inserts share a single
        // commit.
        db::Transaction t(m_c);
        for (int i = 0; i < customers; ++i)
            m_data.customers << addParty(130000, QStringLiteral("Customer %1").arg(i + 1), "ASSESTS");
        for (int i = 0; i < suppliers; ++i)
            m_data.suppliers << addParty(230000, QStringLiteral("Supplier %1").arg(i + 1), "LIABILITIES");
        for (int i = 0; i < m_options.salesmen; ++i)
            m_data.salesmen << addParty(240000, QStringLiteral("Salesman %1").arg(i + 1), "LIABILITIES");
        for (int i = 0; i < m_options.transporters; ++i)
            m_data.transporters << addParty(250000, QStringLiteral("Transporter %1").arg(i + 1), "LIABILITIES");
        // Has to follow the customers and suppliers, whose accounts it updates with an area.
        createPlaces();
        const int groups = 12;
        QList<qint64> groupIds, companyIds;
        for (int g = 0; g < groups; ++g) {
            groupIds << m_c.insertReturningId(QStringLiteral("INSERT INTO Groups (GroupCode, GroupName) VALUES (?, ?)"),
                                              {g + 1, QStringLiteral("Group %1").arg(g + 1)}, QStringLiteral("GroupID"));
            companyIds << m_c.insertReturningId(
                QStringLiteral("INSERT INTO Company (CompanyCode, CompanyName) VALUES (?, ?)"),
                {g + 1, QStringLiteral("Company %1").arg(g + 1)}, QStringLiteral("CompanyID"));
        }
        // One item in fifty (at least one) is discontinued.
        const int discontinuedEvery = qMin(50, items);
        std::vector<double> popularity;
        for (int i = 0; i < items; ++i) {
            Item item;
            // Prices are in quarters, from 5.00 to 1250.00.
            item.purchaseRate = uniform(20, 5000) / 4.0;
            // A margin of 5 to 35 percent, rounded to a quarter again: 10.00 with 12 percent is
            // 11.20 and becomes 11.25.
            item.saleRate = std::round(item.purchaseRate * (1.05 + uniform(0, 30) / 100.0) * 4) / 4;
            item.packSize = uniform(1, 4) * 6;
            // For a pack of 12 the reorder level is 12, 24 or 36, and the full level lies another
            // 36 to 96 units higher. The gap of at least three packs keeps an item from queueing
            // again right after a purchase.
            item.reorderLevel = item.packSize * uniform(1, 3);
            item.fullLevel = item.reorderLevel + item.packSize * uniform(3, 8);
            item.discontinued = i % discontinuedEvery == discontinuedEvery / 2;
            item.id = m_c.insertReturningId(
                QStringLiteral("INSERT INTO Items (ItemCode, ItemName, InUnit, PRate, SRate, PRate2, SRate2, GroupID,"
                               " CompanyID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {i + 1, QStringLiteral("Item %1").arg(i + 1), item.packSize, item.purchaseRate, item.saleRate,
                 item.purchaseRate, item.saleRate, groupIds.at(i % groups), companyIds.at(i % groups)},
                QStringLiteral("ItemID"));
            // The product of two draws leans to low weights: 3 and 3 give 2, 9 and 9 give 10. The
            // 1 in front keeps every item possible, even when a draw is 0.
            popularity.push_back(1 + uniform(0, 9) * uniform(0, 9) / 9.0);
            // The place in m_items is also the place in the popularity weights and the number kept
            // in m_reorder, so the list must not be reordered or shortened afterwards.
            m_items.push_back(item);
            m_data.items << item.id;
        }
        m_popularity = std::discrete_distribution<int>(popularity.begin(), popularity.end());
        accounts::insertIntoSessionBalances(m_c, m_data.currentSession);
        accounts::insertIntoSessionBalances(m_c, m_data.previousSession);
        t.commit();
    }

    // The regions, their areas, and the parties spread over the areas.
    void createPlaces()
    {
        // Without areas no regions are made either, and the parties keep their accounts without an
        // area.
        if (m_options.areas <= 0)
            return;
        const int regions = qMax(1, m_options.regions);
        for (int r = 0; r < regions; ++r)
            m_data.regions << m_c.insertReturningId(
                QStringLiteral("INSERT INTO Region (RegionCode, RegionName) VALUES (?, ?)"),
                {r + 1, QStringLiteral("Region %1").arg(r + 1)}, QStringLiteral("RegionID"));
        // Areas are dealt to the regions in turn: with three regions, the fourth area belongs to
        // the first one again.
        for (int a = 0; a < m_options.areas; ++a)
            m_data.areas << m_c.insertReturningId(
                QStringLiteral("INSERT INTO Area (AreaCode, AreaName, RegionID) VALUES (?, ?, ?)"),
                {a + 1, QStringLiteral("Area %1").arg(a + 1), m_data.regions.at(a % regions)}, QStringLiteral("AreaID"));
        // The counter runs on from the customers into the suppliers, so the second list continues
        // with the next area instead of starting over.
        int i = 0;
        for (const QList<qint64>* parties : {&m_data.customers, &m_data.suppliers}) {
            for (const qint64 party : *parties)
                m_c.exec(QStringLiteral("UPDATE Accounts SET AreaID = ? WHERE AccountNo = ?"),
                         {m_data.areas.at(i++ % m_data.areas.size()), party});
        }
    }

    qint64 addParty(qint64 parent, const QString& title, const char* type)
    {
        // The account is inserted before the next number is asked for, so that the next call can
        // see this one as taken.
        const qint64 number = accounts::nextDetailAccountNo(m_c, parent);
        // ThroughSystemOnly is set to 1 here, and describeBusiness relies on it to find these
        // accounts again.
        m_c.exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount,"
                                " AccountLevel, ReadOnly, ThroughSystemOnly) VALUES (?, ?, ?, 'Detail', ?, 3, 1, 1)"),
                 {number, title, QString::fromLatin1(type), parent});
        return number;
    }

    // The administrator through the program's own first-start rule, while
    // no login has a password yet, with the password asked for or a new
    // random one, kept to be shown.
    void createAdministrator()
    {
        QString password = m_options.administratorPassword;
        if (password.isEmpty()) {
            // Letters and digits that cannot be taken for one another.
            static const QString alphabet = QStringLiteral("abcdefghjkmnpqrstuvwxyzACDEFGHJKLMNPQRTUVWXY346789");
            // Taken from the system's entropy and not from m_random, so the password does not
            // follow from the seed and its draws do not shift the generated business.
            std::random_device entropy;
            for (int c = 0; c < 12; ++c)
                password += alphabet.at(int(entropy() % unsigned(alphabet.size())));
        }
        // A refusal stops the whole run, because the logins made later have passwords that are not
        // kept anywhere in the result.
        if (!appshell::setAdministratorPassword(m_c, m_options.administratorLogin, password))
            throw db::DbError(QStringLiteral("The administrator \"%1\" was not made: the login name is empty or the"
                                             " database already has a login with a password.")
                                  .arg(m_options.administratorLogin));
        m_data.administratorLogin = m_options.administratorLogin.trimmed();
        m_data.administratorPassword = password;
    }

    // The people who work the books, each with a login of one of the login
    // types, through the employees screen's own save. Their passwords are
    // random and never shown: the administrator is the way in.
    void createLogins()
    {
        const QList<settings::LoginTypeChoice> types = settings::loginTypeChoices(m_c);
        if (types.isEmpty())
            return;
        static const char* const people[][2] = {{"Store Manager", "manager"},   {"Accountant", "accounts"},
                                                {"Sales Counter 1", "counter1"}, {"Sales Counter 2", "counter2"},
                                                {"Storekeeper", "store"}};
        std::random_device entropy;
        // The login types go round in turn: with two types the first, third and fifth person get
        // the first type.
        for (int i = 0; i < int(std::size(people)); ++i) {
            settings::EmployeeLogin login;
            login.name = QString::fromLatin1(people[i][0]);
            login.loginName = QString::fromLatin1(people[i][1]);
            const settings::LoginTypeChoice& type = types.at(i % types.size());
            login.loginTypeId = type.id;
            login.loginTypeName = type.name;
            for (int c = 0; c < 20; ++c)
                login.password += QChar(u'a' + int(entropy() % 26));
            // Asked for in each pass, after the previous login has been inserted, so that the
            // codes move on.
            login.code = QString::number(settings::nextEmployeeCode(m_c));   // as the screen shows it
            const settings::LoginProblem problem = settings::insertEmployeeLogin(m_c, login);
            if (problem != settings::LoginProblem::None)
                throw db::DbError(QStringLiteral("Login \"%1\" not made: %2")
                                      .arg(login.loginName, settings::loginProblemText(problem)));
        }
    }

    Place placeAt(double progress) const
    {
        Place place;
        place.progress = progress;
        place.previous = progress < 0.4;
        // Stretches each part of the run over its own year. Progress 0.2 is halfway through the
        // previous session, day 182 after its start; 0.7 is halfway through the current one.
        const double within = place.previous ? progress / 0.4 : (progress - 0.4) / 0.6;
        const QDate from = place.previous ? m_data.currentFrom.addYears(-1) : m_data.currentFrom;
        // The limit of 364 holds the date within the year when the share reaches 1, where 365 days
        // would already be the first day of the next session.
        place.date = from.addDays(qMin<qint64>(364, qint64(within * 365)));
        place.session = place.previous ? m_data.previousSession : m_data.currentSession;
        return place;
    }

    void placeDocument(NewDocument& doc, const Place& place)
    {
        // The numbering and the header get the same session and date, so a document is numbered in
        // the session it is posted to.
        doc.numbering = accounts::NumberingScope{place.session, 0, place.date};
        doc.header.voucherDate = place.date;
        doc.header.sessionId = place.session;
    }

    bool buysAgain(const Item& item, const Place& place) const
    {
        return !item.discontinued || place.progress < kLastBuyOfDiscontinued;
    }

    // What may leave the shelf: an item still bought keeps one unit back
    // (the next delivery is on its way); a discontinued one sells out.
    double available(const Item& item, const Place& place) const
    {
        // With one unit left, an item still bought has 0 available, while a discontinued one has
        // 1.
        return item.stock - (buysAgain(item, place) ? 1 : 0);
    }

    // Every change of stock after the opening passes through here, with a negative quantity for
    // goods going out. The queued flag keeps an item from standing in m_reorder twice, and one no
    // longer bought is not put there at all.
    void moveStock(int index, double quantity, const Place& place)
    {
        Item& item = m_items[index];
        item.stock += quantity;
        if (item.stock < item.reorderLevel && !item.queued && buysAgain(item, place)) {
            item.queued = true;
            m_reorder.push_back(index);
        }
    }

    // The side becomes the sign: 3 units at 12.50 have a net amount of 37.50, posted as -37.50 for
    // a debit. Bonus units cost nothing, so they are not in the amount; the caller takes them into
    // account when it moves the stock.
    PostingLine itemLine(qint64 account, const Item& item, bool debit, double rate, double qty, double bonus)
    {
        PostingLine line;
        line.accountNo = account;
        line.itemId = item.id;
        line.qty = qty;
        line.bonus = bonus;
        line.rate = rate;
        line.netAmount = line.qty * line.rate;
        line.batchNo = QStringLiteral(".");
        line.amount = debit ? -line.netAmount : line.netAmount;
        return line;
    }

    // Unlike itemLine, this takes the amount with its sign already set: negative for a debit,
    // positive for a credit.
    PostingLine moneyLine(qint64 account, double amount, const QString& remarks)
    {
        PostingLine line;
        line.accountNo = account;
        line.amount = amount;
        line.remarks = remarks;
        return line;
    }

    // The item lines of a sale: a few units of an item, now and then a pack
    // or two, never more than the shelf holds.
    std::vector<PostingLine> saleLines(const Place& place)
    {
        // Seven sales in ten want 1 to 6 lines, the others 7 to 15.
        const int wanted = chance(0.7) ? uniform(1, 6) : uniform(7, 15);
        std::vector<PostingLine> lines;
        std::set<int> taken;
        // Popular items come up again and again, and some shelves are empty, so the tries are
        // limited to twice the lines wanted. The sale may end shorter than planned or even without
        // lines, which saveOne handles.
        for (int attempt = 0; attempt < 2 * wanted && int(lines.size()) < wanted; ++attempt) {
            const int index = popularItem();
            const Item& item = m_items[index];
            double qty = chance(0.85) ? uniform(1, 6) : item.packSize * uniform(1, 2);
            double bonus = chance(0.08) ? uniform(1, 2) : 0;
            const double shelf = available(item, place);
            // The shelf is tested first, so an item without stock is not marked as taken.
            if (shelf < 1 || !taken.insert(index).second)
                continue;
            // The paid quantity has first claim on the shelf and the bonus gets what remains: with
            // 5 available, 4 sold and 2 free become 4 and 1, and 6 sold become 5 with no bonus.
            qty = std::min(qty, shelf);
            bonus = std::min(bonus, shelf - qty);
            lines.push_back(itemLine(m_accounts.sale, item, false, item.saleRate, qty, bonus));
            moveStock(index, -(qty + bonus), place);
        }
        return lines;
    }

    // The item lines of a purchase: the items waiting to be bought again,
    // topped up to their full level in whole packs, and now and then a few
    // packs more of something that sells.
    std::vector<PostingLine> purchaseLines(const Place& place)
    {
        const int most = uniform(3, 15);
        std::vector<PostingLine> lines;
        std::set<int> taken;
        auto buy = [&](int index, int packs) {
            const Item& item = m_items[index];
            const double qty = double(packs) * item.packSize;
            // Five packs or more bring a free pack one time in ten. Below five packs no random
            // number is drawn.
            const double bonus = packs >= 5 && chance(0.1) ? item.packSize : 0;
            lines.push_back(itemLine(m_accounts.purchase, item, true, item.purchaseRate, qty, bonus));
            moveStock(index, qty + bonus, place);
        };
        // The item that has waited longest is bought first. What does not fit into this purchase
        // stays queued for a later one.
        while (!m_reorder.empty() && int(lines.size()) < most) {
            const int index = m_reorder.front();
            m_reorder.pop_front();
            Item& item = m_items[index];
            // Cleared before the test below, so that an item passed over now can be queued again
            // when its stock next moves below the level.
            item.queued = false;
            // Things may have changed while the item waited: a customer's return or an extra
            // purchase may have refilled it, or its last buying date may have gone by.
            if (!buysAgain(item, place) || item.stock >= item.reorderLevel || !taken.insert(index).second)
                continue;
            // Rounded up to whole packs: a full level of 60 with 7 in stock and packs of 12 needs
            // 53 units, so 5 packs are bought and the stock reaches 67, a little above full.
            buy(index, qMax(1, int(std::ceil((item.fullLevel - item.stock) / item.packSize))));
        }
        // With nothing waiting, one to four picks keep the purchase from being empty as a rule.
        // Otherwise three purchases in ten get one or two picks more, and these may go beyond the
        // limit drawn above.
        const int extra = lines.empty() ? uniform(1, 4) : (chance(0.3) ? uniform(1, 2) : 0);
        for (int i = 0; i < extra; ++i) {
            const int index = popularItem();
            if (buysAgain(m_items[index], place) && taken.insert(index).second)
                buy(index, uniform(1, 3));
        }
        return lines;
    }

    // A customer bringing back a unit or two, or goods sent back to a
    // supplier (never more than is on the shelf).
    std::vector<PostingLine> returnLines(bool sale, const Place& place)
    {
        const int wanted = uniform(1, 3);
        std::vector<PostingLine> lines;
        std::set<int> taken;
        for (int i = 0; i < wanted; ++i) {
            const int index = popularItem();
            const Item& item = m_items[index];
            if (!taken.insert(index).second)
                continue;
            if (sale) {
                // Goods coming back only add to the stock, so no shelf test is needed here.
                const double qty = uniform(1, 3);
                lines.push_back(itemLine(m_accounts.sale, item, true, item.saleRate, qty, 0));
                moveStock(index, qty, place);
            } else {
                // A supplier gets back at most a pack. When the shelf allows less than one unit,
                // the item is left out.
                const double qty = std::min<double>(uniform(1, item.packSize), available(item, place));
                if (qty < 1)
                    continue;
                lines.push_back(itemLine(m_accounts.purchase, item, false, item.purchaseRate, qty, 0));
                moveStock(index, -qty, place);
            }
        }
        return lines;
    }

    // A sale or purchase, or their return, around its item lines: the
    // party's side, at times a discount and a part paid in cash at once.
    void tradeDocument(NewDocument& doc, bool sale, bool returned, std::vector<PostingLine> itemLines)
    {
        // A sale of 1000 with a discount of 20 posts +1000 for the items, -20 for the discount and
        // -980 for the party. If 490 is paid at once, the party gets +490 and cash -490. The sum
        // is zero; for a purchase or a sale return all signs turn round.
        const bool itemsDebit = sale == returned;   // purchases and sale returns bring stock in
        const bool walkIn = chance(0.15);
        const qint64 party = walkIn ? (sale ? m_accounts.cashSaleCustomer : m_accounts.cashPurchaseParty)
                                    : (sale ? pick(m_data.customers) : pick(m_data.suppliers));
        // A walk-in's money is posted straight to the cash account, though the header still names
        // the cash customer or supplier. That is why no separate part payment follows for a
        // walk-in.
        const qint64 partyPosting = walkIn ? m_accounts.cash : party;
        double total = 0;
        for (PostingLine& line : itemLines) {
            // The amount is read before the line is moved into the document.
            total += line.netAmount;
            doc.lines.push_back(std::move(line));
        }
        double discount = 0;
        if (chance(0.2)) {
            // Two percent, rounded to a whole amount: 1240 gives 24.8 and so 25.
            discount = std::round(total * 0.02);
            const qint64 account = sale ? m_accounts.saleDiscount : m_accounts.purchaseDiscount;
            // A discount sits on the party's side of the items.
            doc.lines.push_back(moneyLine(account, itemsDebit ? discount : -discount, QStringLiteral("Discount")));
        }
        const double net = total - discount;
        doc.lines.push_back(moneyLine(partyPosting, itemsDebit ? net : -net, doc.header.remarks));
        double cash = 0;
        if (!walkIn && chance(0.3)) {
            // Between a fifth and all of the net amount, rounded to a whole number.
            cash = std::round(net * uniform(20, 100) / 100.0);
            doc.lines.push_back(moneyLine(party, itemsDebit ? -cash : cash, QStringLiteral("Cash")));
            doc.lines.push_back(moneyLine(m_accounts.cash, itemsDebit ? cash : -cash, QStringLiteral("Cash")));
        }
        // This assignment replaces the whole list of columns, so the salesmen and the transporter
        // have to be added after it.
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

    // Stock received (against capital) or issued (to the cost of goods
    // sold) outside trade: a unit or a few of one to four items.
    bool stockDocument(NewDocument& doc, bool receive, const Place& place)
    {
        const int count = uniform(1, 4);
        // Receipts are balanced by capital and issues by the cost of goods sold; each item line
        // gets its own counter line.
        const qint64 counter = receive ? m_accounts.capital : m_accounts.cgs;
        std::set<int> taken;
        for (int i = 0; i < count; ++i) {
            const int index = popularItem();
            const Item& item = m_items[index];
            const double qty = receive ? uniform(1, item.packSize) : std::min<double>(uniform(1, 3), available(item, place));
            // The quantity is tested first, so an item with too little stock is not marked as
            // taken.
            if (qty < 1 || !taken.insert(index).second)
                continue;
            doc.lines.push_back(itemLine(m_accounts.purchase, item, receive, item.purchaseRate, qty, 0));
            moveStock(index, receive ? qty : -qty, place);
            // Read before the counter line is added, since back() would then be that line.
            const double amount = doc.lines.back().netAmount;
            doc.lines.push_back(moneyLine(counter, receive ? amount : -amount, doc.header.remarks));
        }
        doc.header.columns = {{QStringLiteral("BankAccountID"), counter}};
        // False means no item could be moved, and then no stock was changed either, so saveOne can
        // drop the document.
        return !doc.lines.empty();
    }

    // Every item's stock on the shelf received at the start of a session,
    // fifty items to a document.
    void openingStock(const Place& place, const QString& remarks)
    {
        NewDocument doc;
        // Saves the lines collected so far and starts a blank document; with no lines it does
        // nothing, so it can be called at the end in any case.
        auto flush = [&] {
            if (doc.lines.empty())
                return;
            doc.header.columns = {{QStringLiteral("BankAccountID"), m_accounts.capital}};
            save(doc);
            doc = NewDocument();
        };
        for (const Item& item : m_items) {
            if (item.stock <= 0)
                continue;
            // flush leaves a blank document behind, so the prefix, place and remarks are set again
            // with the first line of each one.
            if (doc.lines.empty()) {
                doc.prefix = QStringLiteral("STR");
                placeDocument(doc, place);
                doc.header.remarks = remarks;
            }
            // moveStock is not called, because this stock is already in m_items and is here only
            // written to the books.
            doc.lines.push_back(itemLine(m_accounts.purchase, item, true, item.purchaseRate, item.stock, 0));
            const double amount = doc.lines.back().netAmount;
            doc.lines.push_back(moneyLine(m_accounts.capital, amount, remarks));
            // Each item adds two lines, its own and the one against capital, so 100 lines are
            // fifty items.
            if (doc.lines.size() >= 100)
                flush();
        }
        flush();
    }

    void accountVoucher(NewDocument& doc, const QString& prefix)
    {
        // A round amount from 50 to 20,000 in steps of ten.
        const double amount = uniform(5, 2000) * 10.0;
        qint64 debit = 0, credit = 0;
        if (prefix == QLatin1String("CR")) {
            debit = m_accounts.cash;
            credit = pick(m_data.customers);
        } else if (prefix == QLatin1String("CP")) {
            debit = pick(m_data.suppliers);
            credit = m_accounts.cash;
        } else {
            // Any other prefix, which is JV in the mix of saveOne, debits a customer and credits a
            // supplier without touching cash.
            debit = pick(m_data.customers);
            credit = pick(m_data.suppliers);
        }
        doc.lines.push_back(moneyLine(debit, -amount, doc.header.remarks));
        doc.lines.push_back(moneyLine(credit, amount, doc.header.remarks));
    }

    void save(const NewDocument& doc)
    {
        // The counts below follow a successful save, so a document that throws is not counted.
        // They drive the main loop, which is why opening stock and daily documents both pass
        // through here.
        accounts::saveNewDocument(m_c, doc);
        m_data.lastDate = doc.header.voucherDate;
        ++m_data.documents;
        m_data.lines += qint64(doc.lines.size());
    }

    void saveOne(const Place& place)
    {
        // A shop's mix, by documents.
        static const std::pair<const char*, int> kinds[] = {{"SI", 50}, {"SR", 4}, {"PI", 12}, {"PR", 2}, {"STR", 1},
                                                            {"STI", 1}, {"CR", 15}, {"CP", 10}, {"JV", 5}};
        // The weights add up to 100, so each is a percentage and every roll finds a kind. A roll
        // of 58 leaves 8 after SI and 4 after SR, and so falls on PI. A changed weight has to be
        // made up for elsewhere in the list.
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
        placeDocument(doc, place);
        // Set before the lines are built, because the money lines copy these remarks.
        doc.header.remarks = prefix + QStringLiteral(".No. ");
        std::vector<PostingLine> itemLines;
        if (prefix == QLatin1String("SI"))
            itemLines = saleLines(place);
        else if (prefix == QLatin1String("PI"))
            itemLines = purchaseLines(place);
        else if (prefix == QLatin1String("SR") || prefix == QLatin1String("PR"))
            itemLines = returnLines(prefix == QLatin1String("SR"), place);
        if (prefix == QLatin1String("SI") || prefix == QLatin1String("SR") || prefix == QLatin1String("PI")
            || prefix == QLatin1String("PR")) {
            // Nothing on the shelf to sell or send back: no document.
            if (itemLines.empty())
                return;
            // For these four prefixes the first letter tells sale from purchase and the last one
            // marks a return. STR also ends in R, but it goes to the stock branch.
            const bool sale = prefix.startsWith(u'S');
            tradeDocument(doc, sale, prefix.endsWith(u'R'), std::move(itemLines));
        } else if (prefix == QLatin1String("STR") || prefix == QLatin1String("STI")) {
            if (!stockDocument(doc, prefix == QLatin1String("STR"), place))
                return;
        } else {
            accountVoucher(doc, prefix);
        }
        save(doc);
    }

    db::Connection& m_c;
    GeneratorOptions m_options;
    std::mt19937 m_random;
    Accounts m_accounts;
    std::vector<Item> m_items;
    std::discrete_distribution<int> m_popularity;
    // Places in m_items, oldest first; an item stands here exactly while its queued flag is set.
    std::deque<int> m_reorder;
    BusinessData m_data;
};

} // namespace

// PostgreSQL refuses VACUUM inside a transaction block, so the caller must not have one open.
// ANALYZE also renews the planner's statistics after the many inserts.
void vacuumBusinessTables(db::Connection& connection)
{
    if (!connection.isPostgres())
        return;
    // Only the tables filled here: a whole-database vacuum also reaches the
    // server's shared catalogues, which only a superuser may vacuum, and
    // warns for each of them.
    connection.exec(QStringLiteral("VACUUM ANALYZE SessionInfo, SessionBalances, Groups, Company, Items, Accounts, Region, Area,"
                                   " Employees, LoginInfo, Voucher, VoucherDetails"));
}

BusinessData generateBusiness(db::Connection& connection, const GeneratorOptions& options)
{
    // Generating is not what is measured: on SQLite, skip the flush to disk
    // at each commit while filling, as a bulk import would.
    if (!connection.isPostgres())
        connection.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    BusinessData data = Generator(connection, options).run();
    if (connection.isPostgres()) {
        vacuumBusinessTables(connection);
    } else {
        // Full flushing is back before anything is measured. The checkpoint then copies the
        // write-ahead log into the database file and cuts the log to zero length, so a benchmark
        // does not start with that work waiting.
        connection.exec(QStringLiteral("PRAGMA synchronous = FULL"));
        connection.scalar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    return data;
}

// Rebuilds from the tables what generateBusiness returns, for a database made by an earlier run.
// The administrator's login and password are not filled in.
BusinessData describeBusiness(db::Connection& c)
{
    BusinessData data;
    const db::RecordSet current =
        c.query(QStringLiteral("SELECT SessionID, SessionFrom FROM SessionInfo WHERE CurrentSession = 1"));
    data.currentSession = current.field(0).toLongLong();
    data.currentFrom = current.field(1).typeId() == QMetaType::QDate
        ? current.field(1).toDate()
        : QDate::fromString(current.field(1).toString().left(10), Qt::ISODate);
    const QVariant last =
        c.scalar(QStringLiteral("SELECT MAX(VoucherDate) FROM Voucher WHERE SessionID = ?"), {data.currentSession});
    // As with the session's start, the date may arrive typed or as text. Without any voucher in
    // the session the maximum is null and the date comes out invalid.
    data.lastDate = last.typeId() == QMetaType::QDate ? last.toDate()
                                                      : QDate::fromString(last.toString().left(10), Qt::ISODate);
    data.previousSession = c.scalar(QStringLiteral("SELECT SessionID FROM SessionInfo WHERE SessionCode = 2")).toLongLong();
    const Accounts a = readAccounts(c);
    data.saleAccount = a.sale;
    data.purchaseAccount = a.purchase;
    data.cashAccount = a.cash;
    // Appends the first column of each row to the given list, in the order of the query.
    auto numbers = [&](const QString& sql, QList<qint64>& into) {
        const db::RecordSet rs = c.query(sql);
        for (int r = 0; r < rs.recordCount(); ++r)
            into << rs.value(r, 0).toLongLong();
    };
    // addParty's accounts are told by their parent and flag. 130001, the default customer for cash
    // sales, is left out, as the generator does not list it among the customers; the suppliers
    // below leave out 230001 in the same way.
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
    numbers(QStringLiteral("SELECT RegionID FROM Region ORDER BY RegionID"), data.regions);
    numbers(QStringLiteral("SELECT AreaID FROM Area ORDER BY AreaID"), data.areas);
    data.documents = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Voucher")).toLongLong();
    data.lines = c.scalar(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails")).toLongLong();
    return data;
}

QString administratorText(const BusinessData& data)
{
    return QStringLiteral("Administrator: login %1, password %2").arg(data.administratorLogin, data.administratorPassword);
}

} // namespace orvex::bench
