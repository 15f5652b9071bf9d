#pragma once

#include "ShownReports.h"

#include "platform/report/ShowInViewer.h"
#include "settings/AppSettings.h"
#include "trade/PrintShaper.h"
#include "trade/ScreenConfig.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace orvex::test {

// Column names written as one space-separated list.
inline QStringList wordList(const char* names)
{
    return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// A scripted trade session whose screens print in the purchase styles: the
// company's heading, footer and warranty set, and the reports the screens
// show kept for the test to read.
template <class Session>
class TradePrintSession : public Session {
protected:
    // What the two slips print, in English and in Urdu.
    static inline const QStringList kSlip = wordList("VoucherID VoucherDate VoucherNo BankAccountTitle Expense "
                                                     "Discount ItemID ItemName Qty Rate ActualAmount CompanyLogo "
                                                     "InUnit");
    static inline const QStringList kUrduSlip = wordList("VoucherID VoucherDate VoucherNo BankAccountTitle Expense "
                                                         "Discount ItemID ItemNameUrdu Qty Rate ActualAmount "
                                                         "CompanyLogo InUnit");

    void SetUp() override
    {
        Session::SetUp();
        if (this->IsSkipped())
            return;
        captureShownReports();
        this->setting([](settings::AppSettings& s) {
            s.gCompanyName = QStringLiteral("Star Traders");
            s.gLetterHeadFooter = QStringLiteral("Main Bazar");
            s.gWarranty = QStringLiteral("Six months");
        });
    }

    void TearDown() override
    {
        this->m_screen.reset();
        report::setReportViewerOpener({});
        Session::TearDown();
    }

    // The document shaped for printing by the screen's print settings.
    trade::PrintJob shapeJob(const QString& screen, const trade::PrintOptions& options, int screenWidth)
    {
        const trade::ScreenConfig& c = trade::screenConfig(screen);
        const std::optional<trade::PrintJob> job =
            trade::preparePrint(this->db(), c.docKind(), c.print, options, settings::appSettings(), screenWidth);
        EXPECT_TRUE(job.has_value());
        return job.value_or(trade::PrintJob{});
    }
};

} // namespace orvex::test
