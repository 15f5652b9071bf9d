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

// The caption part of a filter, or an empty text when the filter is not set.
QString partText(CaptionPart p, const FilterValues& v)
{
    switch (p) {
    case CaptionPart::Session:
        return v.session ? QStringLiteral("Session : ") + v.sessionText : QString();
    case CaptionPart::GroupAccount:
        return v.account ? QStringLiteral("Group : ") + v.accountText : QString();
    case CaptionPart::LedgerAccount:
        return v.account ? QStringLiteral("Account Title : ") + v.accountBox + QStringLiteral(" - ") + v.accountText
                         : QString();
    case CaptionPart::SessionTight:
        return v.session ? QStringLiteral("Session: ") + v.sessionText : QString();
    case CaptionPart::Parent:
        return v.parent ? QStringLiteral("Type: ") + v.parentText : QString();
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

QString buildCaption(const CaptionSpec& wanted, const FilterValues& values, const QString& start)
{
    QString caption = start;
    for (CaptionPart p : wanted.parts) {
        const QString text = partText(p, values);
        if (!text.isEmpty())
            append(caption, text);
    }
    if (wanted.datePart) {
        if (values.from != values.to)
            append(caption, QStringLiteral(" From: ") + captionDate(values.from) + QStringLiteral(" To ") +
                                captionDate(values.to));
        else
            append(caption, dateWord(wanted.word) + captionDate(values.from));
    }
    return caption;
}

} // namespace orvex::reports
