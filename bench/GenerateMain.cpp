// Builds a business database of a given size through the posting core:
//   orvex_generate --lines 1000000 --sqlite /tmp/shop.db
//   orvex_generate --lines 100000 --postgres shop_100k     (on the test server)
//   orvex_generate --lines 1000000 --items 20000 --parties 5000 --salesmen 20 --sqlite /tmp/shop.db
// The book opens in the program: it prints the administrator's login and
// password (--password sets the password, --login the login name), after
// checking that they log in.
#include "BenchDatabase.h"
#include "DataGenerator.h"
#include "StockSpread.h"

#include "platform/appshell/Logins.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>

// Turns the command line into a target database and a set of generator options, has
// generateBusiness fill that database, then reports on the result. Order matters: the target is
// settled before a connection is opened, and the stock figures and the login check read the book
// only once it is filled. The BusinessData returned by the generator feeds every later step. The
// exit code is 0 on success, 1 when an exception is caught and 2 when no target was named.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Builds an Orvex business database of a given size."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("lines"), QStringLiteral("Posting lines to write."), QStringLiteral("count"),
                      QStringLiteral("100000")});
    parser.addOption({QStringLiteral("items"), QStringLiteral("Items to make (default: one per 1,000 lines)."),
                      QStringLiteral("count"), QStringLiteral("0")});
    // With 0 the count follows the size: 100,000 lines give 50 customers (one per 2,000) and 10
    // suppliers (one per 10,000), 60 parties or about one per 1,667 lines.
    parser.addOption({QStringLiteral("parties"),
                      QStringLiteral("Customers and suppliers to make (default: one per 1,667 lines)."),
                      QStringLiteral("count"), QStringLiteral("0")});
    parser.addOption({QStringLiteral("salesmen"), QStringLiteral("Salesmen booking the sales."), QStringLiteral("count"),
                      QStringLiteral("0")});
    parser.addOption({QStringLiteral("transporters"), QStringLiteral("Transporters carrying the sales."),
                      QStringLiteral("count"), QStringLiteral("0")});
    parser.addOption({QStringLiteral("login"), QStringLiteral("The administrator's login name."), QStringLiteral("name"),
                      QStringLiteral("admin")});
    parser.addOption({QStringLiteral("password"),
                      QStringLiteral("The administrator's password (default: a new random one, printed)."),
                      QStringLiteral("password")});
    parser.addOption({QStringLiteral("sqlite"), QStringLiteral("SQLite file to (re)create."), QStringLiteral("file")});
    parser.addOption({QStringLiteral("postgres"), QStringLiteral("Database to (re)create on the test server."),
                      QStringLiteral("name")});
    // Ends the program itself on --help or an unknown option, so a mistyped switch stops here,
    // before a database is touched.
    parser.process(app);

    using namespace orvex;
    try {
        db::ConnectionSettings settings;
        // PostgreSQL is looked at first, so with both targets given --sqlite is ignored.
        if (parser.isSet(QStringLiteral("postgres"))) {
            if (!bench::postgresAvailable())
                throw db::DbError(QStringLiteral("No PostgreSQL test server: run under scripts/pg-test-server."));
            settings = bench::benchDatabase(db::Backend::Postgres, parser.value(QStringLiteral("postgres")), {});
        } else if (parser.isSet(QStringLiteral("sqlite"))) {
            settings = db::ConnectionSettings::sqlite(QFileInfo(parser.value(QStringLiteral("sqlite"))).absoluteFilePath());
        } else {
            // Does not return: it prints the help and exits with code 2, so settings is filled in
            // whenever the code below runs.
            parser.showHelp(2);
        }
        bench::GeneratorOptions options;
        // Text that is not a number converts to 0 without an error; for items and parties that
        // means the count that grows with the size. Seed, regions and areas have no switch and
        // keep their GeneratorOptions defaults.
        options.postingLines = parser.value(QStringLiteral("lines")).toLongLong();
        options.items = parser.value(QStringLiteral("items")).toInt();
        options.parties = parser.value(QStringLiteral("parties")).toInt();
        options.salesmen = parser.value(QStringLiteral("salesmen")).toInt();
        options.transporters = parser.value(QStringLiteral("transporters")).toInt();
        options.administratorLogin = parser.value(QStringLiteral("login"));
        options.administratorPassword = parser.value(QStringLiteral("password"));
        // The carriage return rewrites one counter line in place, and stderr keeps it out of
        // redirected results.
        options.progress = [](qint64 lines) { std::fprintf(stderr, "\r%lld lines", static_cast<long long>(lines)); };
        auto connection = bench::openBenchDatabase(settings, true);
        // Started after the database is open, so the time printed covers generateBusiness alone.
        QElapsedTimer timer;
        timer.start();
        const bench::BusinessData data = bench::generateBusiness(*connection, options);
        std::printf("\n%lld documents, %lld posting lines in %.1f s\n", static_cast<long long>(data.documents),
                    static_cast<long long>(data.lines), timer.elapsed() / 1000.0);
        // Two sample dates: 182 days into the current session, about half a year, and the day
        // after the latest document.
        for (const QDate& day : {data.currentFrom.addDays(182), data.lastDate.addDays(1)})
            std::printf("Stock %s\n", qPrintable(bench::describeSpread(bench::stockSpread(*connection, data, day), day)));
        // The login check of the program's login window.
        if (!appshell::authenticate(*connection, data.administratorLogin, data.administratorPassword))
            throw db::DbError(QStringLiteral("The administrator made does not log in."));
        std::printf("%s\n", qPrintable(bench::administratorText(data)));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvex_generate: %s\n", error.what());
        return 1;
    }
}
