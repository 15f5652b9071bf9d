/*
 * Reads, checks and writes the single CompanyInfo row. saveCompanyRecord tests only whether the
 * columns can hold the texts; the required ones are tested by checkCompany, which it does not
 * call, so a caller has to check first. Pictures travel as raw bytes beside the texts, and
 * isPicture is a separate test for the caller to make.
 */
#include "CompanyRecord.h"

#include "common/TextRules.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QBuffer>
#include <QImageReader>

namespace orvex::settings {

namespace {

QString textOf(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

} // namespace

std::optional<CompanyRecord> readCompanyRecord(db::Connection& connection)
{
    const db::RecordSet rs = connection.query(
        QStringLiteral("SELECT CompanyName, ContactName, LetterHeadFooter, STNNo, NTNNo, CompanyLogo, HeaderImage"
                       " FROM CompanyInfo ORDER BY CompanyInfoID LIMIT 1"));
    if (rs.isEmpty())
        return std::nullopt;
    CompanyRecord record;
    record.companyName = textOf(rs.field(QStringLiteral("CompanyName")));
    record.contactName = textOf(rs.field(QStringLiteral("ContactName")));
    record.letterHeadFooter = textOf(rs.field(QStringLiteral("LetterHeadFooter")));
    record.stnNo = textOf(rs.field(QStringLiteral("STNNo")));
    record.ntnNo = textOf(rs.field(QStringLiteral("NTNNo")));
    // A NULL picture column turns into an empty byte array, which is how CompanyRecord marks a
    // missing picture.
    record.logo = rs.field(QStringLiteral("CompanyLogo")).toByteArray();
    record.header = rs.field(QStringLiteral("HeaderImage")).toByteArray();
    return record;
}

QString companyProblemText(CompanyProblem problem)
{
    switch (problem) {
    case CompanyProblem::NameMissing:
        return QStringLiteral("Company Name is missing...");
    case CompanyProblem::FooterMissing:
        return QStringLiteral("Company address or Report Footer is missing...");
    case CompanyProblem::None:
        break;
    }
    return {};
}

CompanyProblem checkCompany(const CompanyRecord& record)
{
    // The name comes first: when both texts are blank, only NameMissing is reported. Spaces alone
    // count as blank.
    if (record.companyName.trimmed().isEmpty())
        return CompanyProblem::NameMissing;
    if (record.letterHeadFooter.trimmed().isEmpty())
        return CompanyProblem::FooterMissing;
    return CompanyProblem::None;
}

void saveCompanyRecord(db::Connection& connection, const CompanyRecord& texts,
                       const std::optional<QByteArray>& logo, const std::optional<QByteArray>& header)
{
    const QString table = QStringLiteral("CompanyInfo");
    // The check runs before the transaction opens and on the same trimmed texts that are written,
    // so surrounding spaces cannot cause a refusal.
    common::requireStorableTexts(
        {{table, QStringLiteral("CompanyName"), QStringLiteral("Company Name"), texts.companyName.trimmed()},
         {table, QStringLiteral("ContactName"), QStringLiteral("Contact Person"), texts.contactName.trimmed()},
         {table, QStringLiteral("LetterHeadFooter"), QStringLiteral("Report Footer"), texts.letterHeadFooter.trimmed()},
         {table, QStringLiteral("STNNo"), QStringLiteral("S.T.N No."), texts.stnNo.trimmed()},
         {table, QStringLiteral("NTNNo"), QStringLiteral("N.T.N No."), texts.ntnNo.trimmed()}});
    // columns and values run in parallel: whatever is added to one must be added to the other at
    // the same place, as the statements bind by position.
    QStringList columns{QStringLiteral("CompanyName"), QStringLiteral("ContactName"),
                        QStringLiteral("LetterHeadFooter"), QStringLiteral("STNNo"), QStringLiteral("NTNNo")};
    QVariantList values{texts.companyName.trimmed(), texts.contactName.trimmed(), texts.letterHeadFooter.trimmed(),
                        texts.stnNo.trimmed(), texts.ntnNo.trimmed()};
    // The pictures inside texts are not looked at. A picture given as an empty array is still
    // written and replaces the stored one with no bytes.
    if (logo) {
        columns << QStringLiteral("CompanyLogo");
        values << *logo;
    }
    if (header) {
        columns << QStringLiteral("HeaderImage");
        values << *header;
    }

    db::Transaction transaction(connection);
    // The table keeps one row (its key can only be 1): change it, or add it
    // when there is none.
    QStringList sets;
    for (const QString& column : columns)
        sets << column + QStringLiteral(" = ?");
    // With only a logo given, the SET part runs from "CompanyName = ?" to "CompanyLogo = ?", six
    // marks for six values.
    const int changed = connection.exec(
        QStringLiteral("UPDATE CompanyInfo SET %1 WHERE CompanyInfoID = 1").arg(sets.join(QStringLiteral(", "))),
        values);
    if (changed == 0) {
        QStringList marks;
        // One mark for each column; the key is the literal 1 in the statement, so the same values
        // serve both the UPDATE and the INSERT.
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        connection.exec(QStringLiteral("INSERT INTO CompanyInfo (CompanyInfoID, %1) VALUES (1, %2)")
                            .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                        values);
    }
    transaction.commit();
}

bool isPicture(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return false;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // canRead() judges by the start of the data, while read() decodes the image, so damage behind
    // a good header can still be noticed.
    return reader.canRead() && !reader.read().isNull();
}

} // namespace orvex::settings
