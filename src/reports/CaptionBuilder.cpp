#include "CaptionBuilder.h"

#include <QLocale>

namespace orvex::reports {

namespace {

QString dateWord(DateWord word)
{
    switch (word) {
    case DateWord::Date:
        return QStringLiteral(" Date: ");
    case DateWord::Dated:
        return QStringLiteral(" Dated: ");
    case DateWord::AsOnDate:
        return QStringLiteral(" As on Date :");
    }
    return {};
}

// The piece of a filter, or an empty text when the filter is not set.
QString piece(Piece p, const FilterValues& v)
{
    switch (p) {
    case Piece::Session:
        return v.session ? QStringLiteral("Session : ") + v.sessionText : QString();
    case Piece::GroupAccount:
        return v.account ? QStringLiteral("Group : ") + v.accountText : QString();
    case Piece::LedgerAccount:
        return v.account ? QStringLiteral("Account Title : ") + v.accountBox + QStringLiteral(" - ") + v.accountText
                         : QString();
    }
    return {};
}

void append(QString& caption, const QString& part)
{
    if (!caption.isEmpty())
        caption += QStringLiteral(", ");
    caption += part;
}

} // namespace

QString captionDate(const QDate& date)
{
    return QLocale(QLocale::English).toString(date, QStringLiteral("dd-MMM-yyyy"));
}

QString buildCaption(const CaptionSpec& spec, const FilterValues& values, const QString& start)
{
    QString caption = start;
    for (Piece p : spec.pieces) {
        const QString text = piece(p, values);
        if (!text.isEmpty())
            append(caption, text);
    }
    if (spec.datePiece) {
        if (values.from != values.to)
            append(caption, QStringLiteral(" From: ") + captionDate(values.from) + QStringLiteral(" To ") +
                                captionDate(values.to));
        else
            append(caption, dateWord(spec.word) + captionDate(values.from));
    }
    return caption;
}

} // namespace orvex::reports
