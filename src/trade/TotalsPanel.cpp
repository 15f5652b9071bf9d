#include "TotalsPanel.h"

#include "BoxFilters.h"
#include "PanelLayout.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ScreenParts.h"

#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace orvex::trade {

namespace {

bool listed(const std::vector<TotalsBox>& kinds, TotalsBox kind)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

using ui::leadingNumber;
using ui::plainNumber;

// A label's caption without its access key; "&&", a plain "&", stays.
QString withoutAccessKey(const QString& caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const bool ampersand = caption.at(i) == QLatin1Char('&');
        if (ampersand && i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&'))
            shown += caption.at(i++);
        else if (ampersand)
            continue;
        shown += caption.at(i);
    }
    return shown;
}

} // namespace

TotalsPanel::TotalsPanel(const ScreenConfig& config, QWidget* parent) : QFrame(parent), m_config(config)
{
    setObjectName(QStringLiteral("Frame4"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 2, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    const TotalsRules& rules = config.totals.rules;
    const bool coupled = rules.invDisc == InvDisc::Coupled;
    const SumBoxes& sums = config.totals.sums;
    // A stock voucher's lines carry no tax and no discount of their own.
    const bool lineTaxes = rules.policy != TotalsPolicy::Stock;
    m_count = addBox(TotalsBox::Count, sums.count, sums.countCaption, false);
    m_amount = addBox(TotalsBox::Amount, sums.amount, sums.amountCaption, false);
    if (rules.policy == TotalsPolicy::SaleNetSum)
        m_netSum = addBox(TotalsBox::NetSum, QStringLiteral("txt_SUMNetTotal"), QStringLiteral("Net Total"), false);
    // An order counts its lines and their amount, and nothing more.
    const bool money = rules.policy != TotalsPolicy::Order;
    if (money) {
        m_expense = addBox(TotalsBox::Expense, QStringLiteral("txt_Expense"), QStringLiteral("Expense :"), true);
        if (lineTaxes)
            m_tax = addBox(TotalsBox::Tax, sums.tax, sums.taxCaption, false);
        m_gross = addBox(TotalsBox::Gross, QStringLiteral("txt_GrossAmount"), QStringLiteral("Gross Amount :"), false);
    }
    if (rules.addLess) {
        m_addLess = addBox(TotalsBox::AddLess, QStringLiteral("txt_AddLess"), QStringLiteral("Add :"), true, 7,
                           config.totals.addLessFilter);
        if (!config.totals.addLessVisible) {
            m_addLess->hide();
            findChild<QLabel*>(QStringLiteral("lbl_txt_AddLess"))->hide();
        }
    }
    if (coupled) {
        m_invPercent = addBox(TotalsBox::InvPercent, QStringLiteral("txt_InvDiscPercent"), QStringLiteral("Disc.%"),
                              true, 9, BoxFilter::PointTolerant);
    }
    if (rules.invDisc != InvDisc::None) {
        m_invAmount = addBox(TotalsBox::InvAmount, config.totals.invDiscName,
                             coupled ? QStringLiteral("Invoice D&iscount :") : QStringLiteral("D&iscount :"), true, 9,
                             config.totals.invDiscFilter);
    }
    if (money) {
        if (lineTaxes)
            m_itemDisc = addBox(TotalsBox::ItemDiscount, sums.itemDiscount, sums.itemDiscountCaption, false);
        m_net = addBox(TotalsBox::Net, QStringLiteral("txt_NetAmount"), QStringLiteral("Net Amount :"), false);
    }
    if (rules.cash != CashBox::None) {
        m_cash = addBox(TotalsBox::Cash, QStringLiteral("txt_CashPaid"), withoutAccessKey(config.totals.cashCaption),
                        true);
        if (rules.cash == CashBox::Hidden) {
            m_cash->hide();
            findChild<QLabel*>(QStringLiteral("lbl_txt_CashPaid"))->hide();
        }
    }
    if (config.totals.balanceBox)
        m_balance = addBox(TotalsBox::Balance, QStringLiteral("txt_Balance"), QStringLiteral("Balance :"), false);
    if (config.totals.banknote) {
        m_currency =
            addBox(TotalsBox::Currency, QStringLiteral("txt_Currency"), QStringLiteral("Currency Note Received :"), false);
        m_currency->setReadOnly(false);
        m_currency->setStyleSheet(QStringLiteral("background-color: white;"));
        applyBoxFilter(m_currency, BoxFilter::PointTolerant);
        // The change works in every mode: browsing, for the document shown.
        connect(m_currency, &QLineEdit::textEdited, this, [this] {
            if (m_entering) {
                emit typedChanged();
                return;
            }
            const double banknote = leadingNumber(m_currency->text());
            m_change->setText(plainNumber(banknote > 0 ? banknote - leadingNumber(m_net->text()) : 0));
        });
        m_change = ui::namedLabel(this, QStringLiteral("lbl_Currency"), QStringLiteral("0"));
    }
    arrange();
}

QLineEdit* TotalsPanel::addBox(TotalsBox kind, const QString& name, const QString& caption, bool typed, int maxLength,
                                BoxFilter filter)
{
    QLabel* label = ui::namedLabel(this, QStringLiteral("lbl_") + name, caption);
    QLineEdit* box = ui::namedLineEdit(this, name, maxLength);
    ui::boxFont(box, m_config.totals.figurePoints, true);
    box->setAlignment(Qt::AlignCenter);
    fitFigure(box);
    box->setText(QStringLiteral("0"));
    label->setBuddy(box);
    ui::selectAllOnFocus(box);
    m_boxes.push_back({kind, label, box});
    if (typed) {
        applyBoxFilter(box, filter);
        if (!ground(kind).isValid())
            ui::colourBox(box, m_config.fieldColour);
        connect(box, &QLineEdit::textEdited, this, [this, box] {
            // Of a coupled pair, the box typed in last leads; known before the totals follow.
            if (box == m_invPercent)
                m_master = DiscountMaster::Percent;
            else if (box == m_invAmount)
                m_master = DiscountMaster::Amount;
            emit typedChanged();
        });
        box->installEventFilter(this);
        m_typedBoxes << box;
    } else {
        // Never typed in, yet read: the figure can be reached and selected.
        box->setReadOnly(true);
    }
    if (const QColor colour = ground(kind); colour.isValid()) {
        ui::colourBox(box, colour, Qt::white);
        ui::colourCaption(label, colour);
    }
    box->setFocusPolicy(tabStop(kind) ? Qt::StrongFocus : Qt::ClickFocus);
    return box;
}

QColor TotalsPanel::ground(TotalsBox kind) const
{
    for (const auto& [box, colour] : m_config.totals.grounds) {
        if (box == kind)
            return colour;
    }
    return {};
}

bool TotalsPanel::tabStop(TotalsBox kind) const { return !listed(m_config.totals.noTabStops, kind); }

std::vector<TotalsPanel::Box>::const_iterator TotalsPanel::boxOf(TotalsBox kind) const
{
    return std::find_if(m_boxes.begin(), m_boxes.end(), [kind](const Box& b) { return b.kind == kind; });
}

void TotalsPanel::arrange()
{
    // The configured order first, then whatever it leaves out, as built.
    std::vector<Box> placed;
    for (const TotalsBox kind : m_config.totals.order) {
        if (const auto it = boxOf(kind); it != m_boxes.end())
            placed.push_back(*it);
    }
    for (const Box& b : m_boxes) {
        if (!listed(m_config.totals.order, b.kind))
            placed.push_back(b);
    }
    m_boxes = std::move(placed);
    auto* grid = static_cast<QGridLayout*>(layout());
    int row = 0;
    for (const Box& b : m_boxes) {
        grid->addWidget(b.label, row, 0);
        grid->addWidget(b.box, row, 1);
        ++row;
        if (b.kind == TotalsBox::Currency && m_change)
            grid->addWidget(m_change, row++, 1);
    }
    // The boxes stay together at the top of a taller column.
    grid->setRowStretch(row, 1);
}

QList<QWidget*> TotalsPanel::focusOrder(bool afterCommands) const
{
    const std::vector<TotalsBox>& later = m_config.totals.afterCommands;
    QList<QWidget*> order;
    if (afterCommands) {
        // In the order the configuration names them.
        for (const TotalsBox kind : later)
            if (const auto it = boxOf(kind); it != m_boxes.end())
                order << it->box;
        return order;
    }
    for (const Box& b : m_boxes)
        if (!listed(later, b.kind))
            order << b.box;
    return order;
}

void TotalsPanel::setEntryState(bool entering)
{
    m_entering = entering;
    // Read-only while browsing (and the cash party's cash always): still
    // reached and selected, never typed in.
    for (QLineEdit* box : std::as_const(m_typedBoxes))
        box->setReadOnly(!entering || (box == m_cash && m_cashParty));
    if (m_cash) {
        // The cash caption's access key works only while the box takes typing,
        // so that the letter stays free for the buttons of the other modes.
        const QString& caption = m_config.totals.cashCaption;
        findChild<QLabel*>(QStringLiteral("lbl_txt_CashPaid"))
            ->setText(entering && !m_cashParty ? caption : withoutAccessKey(caption));
    }
    if (m_addLess)
        m_addLess->setEnabled(entering);
}

void TotalsPanel::setCashParty(bool cashParty)
{
    // The cash party's cash is its net, never cash the clerk typed: another
    // party starts with none.
    if (m_cashParty && !cashParty && m_cashDerived)
        m_cash->clear();
    if (!cashParty)
        m_cashDerived = false;
    m_cashParty = cashParty;
    setEntryState(m_entering);
}

void TotalsPanel::clear(double addLessPreset)
{
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->clear();
    if (m_addLess && m_config.totals.addLessPreset)
        m_addLess->setText(plainNumber(addLessPreset));
    if (m_change)
        m_change->setText(QStringLiteral("0"));
    m_master = DiscountMaster::Amount;
    m_cashDerived = false;
}

TypedTotals TotalsPanel::typed() const
{
    TypedTotals t;
    if (m_expense)
        t.expense = leadingNumber(m_expense->text());
    if (m_invPercent)
        t.invDiscPercent = leadingNumber(m_invPercent->text());
    if (m_invAmount)
        t.invDiscAmount = leadingNumber(m_invAmount->text());
    t.master = m_master;
    if (m_addLess)
        t.addLess = leadingNumber(m_addLess->text());
    if (m_cash)
        t.cash = leadingNumber(m_cash->text());
    if (m_currency)
        t.banknote = leadingNumber(m_currency->text());
    t.cashParty = m_cashParty;
    return t;
}

void TotalsPanel::setTyped(const Totals& stored, DiscountMaster master)
{
    m_master = master;
    write(m_expense, stored.expense);
    if (m_invPercent)
        write(m_invPercent, stored.invDiscPercent, true);
    if (m_invAmount)
        write(m_invAmount, stored.invDiscount);
    if (m_addLess)
        write(m_addLess, stored.addLess);
    if (m_cash)
        write(m_cash, stored.cash);
    m_cashDerived = false;
}

void TotalsPanel::takeFromSource(const Totals& source, const SourceFields& fields)
{
    if (fields.expense)
        write(m_expense, source.expense);
    if (fields.addLess)
        write(m_addLess, source.addLess);
    if (fields.invoiceDiscount) {
        m_master = DiscountMaster::Amount;
        write(m_invPercent, source.invDiscPercent, true);
        write(m_invAmount, source.invDiscount);
    }
    if (fields.cash && m_cash) {
        write(m_cash, source.cash);
        m_cashDerived = false;
    }
}

void TotalsPanel::write(QLineEdit* box, double value, bool emptyWhenZero)
{
    if (box)
        box->setText(emptyWhenZero && value == 0 ? QString() : plainNumber(value));
}

bool TotalsPanel::typingIn(const QLineEdit* box) const
{
    // A box that takes no typing is never typed in, focused or not: it always
    // shows the current figure.
    return m_entering && box && box->hasFocus() && !box->isReadOnly();
}

void TotalsPanel::follow(QLineEdit* box, double value, bool emptyWhenZero)
{
    if (box && !typingIn(box))
        write(box, value, emptyWhenZero);
}

void TotalsPanel::showUsed(QLineEdit* box, double used, bool emptyWhenZero)
{
    if (box && !typingIn(box) && leadingNumber(box->text()) != used)
        write(box, used, emptyWhenZero);
}

bool TotalsPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving a typed box shows in it the figure the totals use.
    if (event->type() == QEvent::FocusOut && m_entering && m_typedBoxes.contains(qobject_cast<QLineEdit*>(watched)))
        show(m_shown);
    return QFrame::eventFilter(watched, event);
}

void TotalsPanel::show(const Totals& t)
{
    m_shown = t;
    follow(m_count, t.count);
    follow(m_amount, t.amount);
    follow(m_tax, t.tax);
    follow(m_gross, t.gross);
    follow(m_itemDisc, t.itemDiscount);
    follow(m_netSum, t.netSum);
    follow(m_net, t.net);
    follow(m_balance, t.balance);
    // The follower of a coupled invoice discount.
    if (m_invPercent && m_master == DiscountMaster::Amount)
        follow(m_invPercent, t.invDiscPercent, true);
    if (m_invAmount && m_master == DiscountMaster::Percent)
        follow(m_invAmount, t.invDiscount);
    // A typed box the user is not typing in shows the figure used: rounded
    // to the money places, or changed by the rules (the cash party's cash).
    showUsed(m_expense, t.expense);
    showUsed(m_invPercent, t.invDiscPercent, true);
    showUsed(m_invAmount, t.invDiscount);
    showUsed(m_addLess, t.addLess);
    showUsed(m_cash, t.cash);
    if (m_cash && m_cashParty)
        m_cashDerived = true;
    // A coupled value typed past its limit (a percent above 100, an amount
    // above what the invoice allows) is corrected in the box it is typed in.
    if (typingIn(m_invPercent) && m_master == DiscountMaster::Percent &&
        leadingNumber(m_invPercent->text()) != t.invDiscPercent)
        write(m_invPercent, t.invDiscPercent, true);
    if (m_invPercent && typingIn(m_invAmount) && m_master == DiscountMaster::Amount && t.invDiscountCapped)
        write(m_invAmount, t.invDiscount);
    // Cash typed above a capped net becomes the net in the box itself.
    const bool cashCapped = m_config.totals.rules.cash == CashBox::CappedAtNet;
    if (typingIn(m_cash) && cashCapped && leadingNumber(m_cash->text()) > t.cash)
        write(m_cash, t.cash);
    // A key typed after a cap wrote its figure keeps the box a number: "0"
    // then "0" reads "0", not "00".
    if (m_invPercent) {
        keepNumberForm(m_invPercent);
        keepNumberForm(m_invAmount);
    }
    if (cashCapped)
        keepNumberForm(m_cash);
    if (m_change)
        m_change->setText(plainNumber(t.change));
}

void TotalsPanel::keepNumberForm(QLineEdit* box)
{
    if (!typingIn(box))
        return;
    QString text = box->text();
    while (text.size() > 1 && text.at(0) == QLatin1Char('0') && text.at(1).isDigit())
        text.remove(0, 1);
    if (text != box->text())
        box->setText(text);
}

QLineEdit* TotalsPanel::box(const QString& name) const { return findChild<QLineEdit*>(name); }

} // namespace orvex::trade
