#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace orvex::db {
class Connection;
}

namespace orvex::settings {

// The business's own record: the texts printed on reports and the two
// pictures printed on documents (stored byte for byte as chosen).
struct CompanyRecord {
    QString companyName;
    QString contactName;
    QString letterHeadFooter;
    QString stnNo;
    QString ntnNo;
    QByteArray logo;      // empty when none is stored
    QByteArray header;
};

// The company row; nothing when the table is empty.
std::optional<CompanyRecord> readCompanyRecord(db::Connection& connection);

enum class CompanyProblem { None, NameMissing, FooterMissing };

// " Company Name is missing..." and the like; the screen shows them.
QString companyProblemText(CompanyProblem problem);

// A name and a report footer are required; the other texts may be empty.
CompanyProblem checkCompany(const CompanyRecord& record);

// Writes the one company row, adding it when the table is empty. The texts
// are stored trimmed; a picture given replaces the stored one, a picture not
// given (nullopt) stays as stored. One transaction. A text its column cannot
// hold (common/TextRules) throws common::TextRefusedError, nothing written.
void saveCompanyRecord(db::Connection& connection, const CompanyRecord& texts,
                       const std::optional<QByteArray>& logo, const std::optional<QByteArray>& header);

// True when the bytes are a picture Qt can read (JPEG, PNG, BMP, ...).
bool isPicture(const QByteArray& bytes);

} // namespace orvex::settings
