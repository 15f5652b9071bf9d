/*
 * Turns the chosen filters into the one-line caption printed on a report. buildCaption walks the
 * parts a screen asked for, gets the text of each from partText, skips the empty ones and joins
 * the rest through append, with the date part last. An empty text is the sign for "not set"
 * throughout, so a part must not return a bare label when its filter has no value.
 */
#include "CaptionBuilder.h"

#include "platform/ui/NumberText.h"

#include <QLocale>

namespace orvex::reports {

namespace {

// The words carry their own blanks and colons, which differ from one to the next. As append adds
// ", " before them, a caption with earlier parts shows two blanks there.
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

// Tests the choice itself and not its text, so a choice with an empty text still prints its label.
QString chosen(const QString& word, const FilterValues::Choice& choice)
{
    return choice ? word + choice.text : QString();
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
        // Shows the account box text and then the title, where the group and list forms show the
        // title alone.
        return v.account ? QStringLiteral("Account Title : ") + v.accountBox + QStringLiteral(" - ") + v.accountText
                         : QString();
    case CaptionPart::PartyList:
        return v.account ? QStringLiteral("A/c Title: ") + v.accountText : QString();
    case CaptionPart::PartyBox:
        return v.account ? QStringLiteral("A/c Title: ") + v.accountBox + QStringLiteral(" - ") + v.accountText
                         : QString();
    case CaptionPart::StockAccount:
        return v.account ? QStringLiteral("Account: ") + v.accountText : QString();
    case CaptionPart::Region:
        return chosen(QStringLiteral("Region: "), v.region);
    case CaptionPart::Area:
        return chosen(QStringLiteral("Area: "), v.area);
    case CaptionPart::Group:
        return chosen(QStringLiteral("Group: "), v.group);
    case CaptionPart::Item:
        return chosen(QStringLiteral("Item: "), v.item);
    case CaptionPart::ItemWithCode:
        // The code comes from a field of its own beside the choice, so this part cannot go through
        // chosen.
        return v.item ? QStringLiteral("Item: ") + v.itemCode + QStringLiteral(" - ") + v.item.text : QString();
    case CaptionPart::Company:
        return chosen(QStringLiteral("Company: "), v.company);
    case CaptionPart::Rack:
        return chosen(QStringLiteral("Rack: "), v.rack);
    case CaptionPart::BookedBy:
        return chosen(QStringLiteral("Booked.By: "), v.bookedBy);
    case CaptionPart::BookedBySpaced:
        return chosen(QStringLiteral("Booked By: "), v.bookedBy);
    case CaptionPart::DeliveredBy:
        return chosen(QStringLiteral("Del.By: "), v.deliveredBy);
    case CaptionPart::Category:
        return chosen(QStringLiteral("Type: "), v.category);
    case CaptionPart::BillNo:
        // Only the number at the start decides whether the part appears, but the text is printed
        // as typed: "12/A" gives "Ref.No: 12/A", while "0" gives nothing.
        return ui::leadingNumber(v.billNo) > 0 ? QStringLiteral("Ref.No: ") + v.billNo : QString();
    case CaptionPart::NumberRange:
        // Both ends must be above zero, or the range is left out whole. Unlike the bill number,
        // the parsed numbers are printed, so anything typed after the digits is lost.
        return ui::leadingNumber(v.numberFrom) > 0 && ui::leadingNumber(v.numberTo) > 0
                   ? QStringLiteral(" Inv.# ") + ui::plainNumber(ui::leadingNumber(v.numberFrom)) + QStringLiteral(" To ")
                         + ui::plainNumber(ui::leadingNumber(v.numberTo))
                   : QString();
    case CaptionPart::Batch:
        // Blanks alone count as no batch, but a real batch is printed untrimmed.
        return v.batch.trimmed().isEmpty() ? QString() : QStringLiteral("Batch: ") + v.batch;
    }
    return {};
}

void append(QString& caption, const QString& part)
{
    // The separator goes in only between texts, so a caption never opens with a comma.
    if (!caption.isEmpty())
        caption += QStringLiteral(", ");
    caption += part;
}

} // namespace

QString captionDate(const QDate& date)
{
    // The fixed English locale keeps month names such as "Feb" the same on a machine set to
    // another language.
    return QLocale(QLocale::English).toString(date, QStringLiteral("dd-MMM-yyyy"));
}

QString buildCaption(const CaptionSpec& wanted, const FilterValues& values, const QString& start)
{
    // A start text counts as the first part, so whatever follows is joined to it with a comma.
    QString caption = start;
    for (CaptionPart p : wanted.parts) {
        const QString text = partText(p, values);
        if (!text.isEmpty())
            append(caption, text);
    }
    if (wanted.datePart) {
        // A single day uses the word from the spec; a real range always reads From and To,
        // whatever word was asked for.
        if (values.from != values.to)
            append(caption, QStringLiteral(" From: ") + captionDate(values.from) + QStringLiteral(" To ") +
                                captionDate(values.to));
        else
            append(caption, dateWord(wanted.word) + captionDate(values.from));
    }
    return caption;
}

} // namespace orvex::reports
