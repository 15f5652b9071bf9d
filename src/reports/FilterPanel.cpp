/*
 * Builds a report screen's filter controls from its configuration, gives them their starting state
 * and reads them into one set of values. The constructor only makes and places the controls;
 * initialise has to run before read gives useful values, since it brings the rows and dates.
 * Controls the configuration doesn't name stay unset, which is why most steps test a pointer
 * first. The account number box and the account title list follow each other through two handlers,
 * kept from answering one another by blocked signals and by asking who has the focus. Two layout
 * passes work on the placed controls in pixels.
 */
#include "FilterPanel.h"

#include "ChooserRules.h"
#include "FilterLists.h"
#include "ListFill.h"

#include "accounts/AccountNumbers.h"
#include "common/LookupLists.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ScreenParts.h"
#include "settings/AppSettings.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace orvex::reports {

namespace {

// Both in twips, like the placements. A field at top 600 has its caption from 405 to 600, right
// above it.
constexpr int kFieldHeight = 315;
constexpr int kLabelAbove = 195;

int px(int twips) { return ui::twipsToPixels(twips); }

} // namespace

// The frame is the panel's parent and deletes it. Controls are built in the order of the entries,
// and m_order keeps that order.
FilterPanel::FilterPanel(db::Connection& connection, const ReportScreenConfig& config, QWidget* frame)
    : QObject(frame), m_connection(connection), m_config(config), m_frame(frame)
{
    for (const FilterSpec& entry : config.filters)
        build(entry);
}

// Widens the code boxes and the style list to what their contents need; nothing is made narrower.
// room is the right limit in the frame's own coordinates, and style may be null. It reads the
// controls' geometry, so they must have been placed before.
void FilterPanel::widenToContents(QComboBox* style, int room)
{
    struct Wanted {
        QWidget* control;
        int width;
    };
    QList<Wanted> wanted;
    for (QLineEdit* box : {m_accountNo, m_billNo, m_itemCode, m_batch, m_numberFrom, m_numberTo}) {
        if (box)
            wanted.append({box, ui::widthForPlaces(box, ui::codePlaces(box))});
    }
    if (style)
        wanted.append({style, style->sizeHint().width()});
    // Left to right: a control moves by the growth of every one left of it.
    std::sort(wanted.begin(), wanted.end(), [](const Wanted& a, const Wanted& b) { return a.control->x() < b.control->x(); });
    // Direct children only: the inner parts of a combo or date box have positions of their own and
    // must not be moved one by one.
    const QList<QWidget*> controls = m_frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // A caption is found through the buddy that place gave it, not by its position.
    const auto captionsOf = [this](const QWidget* control) {
        QList<QLabel*> captions;
        for (QLabel* label : m_frame->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->buddy() == control)
                captions << label;
        return captions;
    };
    for (const Wanted& w : wanted) {
        QWidget* grown = w.control;
        // The row the control stands in, its caption above it included.
        QRect row = grown->geometry();
        for (QLabel* caption : captionsOf(grown))
            row = row.united(caption->geometry());
        // Every control of that row standing right of it, captions and
        // buttons included, moves over by as much as it grows: the row keeps
        // its order and its controls stay apart, and the rightmost stays
        // inside the room. The other row is left where it is.
        QList<QWidget*> right;
        // QRect's right() is left + width - 1, hence the 1 added: end is the first free pixel
        // after the row's rightmost control.
        int end = grown->geometry().right() + 1;
        for (QWidget* c : controls) {
            const QRect at = c->geometry();
            if (c != grown && at.left() > grown->geometry().right() && at.top() <= row.bottom() &&
                at.bottom() >= row.top()) {
                right << c;
                end = std::max(end, at.right() + 1);
            }
        }
        // Takes the smaller of the growth wanted and the room left. A box 60 wide that wants 90,
        // in a row ending at 480 with room up to 500, gets min(30, 20) = 20. A box that is wide
        // enough already gives 0 or less and is left alone.
        const int more = std::min(w.width - grown->width(), room - end);
        if (more <= 0)
            continue;
        // Positions are read again for each box, so the next one is measured where this move has
        // put it.
        for (QWidget* c : std::as_const(right))
            c->move(c->x() + more, c->y());
        grown->resize(grown->width() + more, grown->height());
        for (QLabel* caption : captionsOf(grown))
            caption->resize(grown->width(), caption->height());
    }
}

// Makes each visible caption tall enough for its font and pushes rows down where it would run into
// the row above. Returns the sum of these pushes in pixels, 0 when there was room everywhere.
int FilterPanel::standCaptionsOnTheirBoxes()
{
    const QList<QWidget*> controls = m_frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // isVisibleTo asks whether the label would show once its parent does, so this works before the
    // screen is on view.
    const auto captionOf = [](QWidget* w) -> QLabel* {
        auto* label = qobject_cast<QLabel*>(w);
        return label && label->buddy() && label->isVisibleTo(label->parentWidget()) ? label : nullptr;
    };
    QList<QLabel*> captions;
    for (QWidget* c : controls) {
        if (QLabel* caption = captionOf(c))
            captions << caption;
    }
    // Row by row, top down: a row moved down takes every row below with it.
    std::sort(captions.begin(), captions.end(),
              [](const QLabel* a, const QLabel* b) { return a->buddy()->y() < b->buddy()->y(); });
    int moved = 0;
    for (QLabel* caption : std::as_const(captions)) {
        const QWidget* box = caption->buddy();
        // A whole line of the caption's font, its descenders and the
        // underline of its access key included, standing on its box.
        const int height = std::max(caption->height(), caption->sizeHint().height());
        // The lower edge stays on the box and the caption grows upwards. For a box at 60 and a
        // height of 17 it starts at 43.
        caption->setGeometry(caption->x(), box->y() - height, caption->width(), height);
        // The controls above it in the row over this one keep a pixel clear.
        int clear = 0;
        for (QWidget* c : controls) {
            const QLabel* other = captionOf(c);
            // Leaves out what is level with this caption or lower: the boxes of its own row and
            // below, and the captions that belong to them.
            if (c == caption || c->y() >= box->y() || !c->isVisibleTo(m_frame) ||
                (other && other->buddy()->y() >= box->y()))
                continue;
            // Controls that share no column with the caption can't collide with it.
            if (c->x() > caption->geometry().right() || c->geometry().right() < caption->x())
                continue;
            // QRect's bottom() is top + height - 1, so adding 2 leaves one empty pixel. A control
            // at 20 with height 21 has its bottom at 40, and the caption may start at 42.
            clear = std::max(clear, c->geometry().bottom() + 2);
        }
        const int shift = clear - caption->y();
        if (shift <= 0)
            continue;
        // Taken before the loop, because the caption is among the controls being moved and its own
        // y changes on the way. With a caption at 38 and clear at 42, everything from 38 downwards
        // moves by 4.
        const int rowTop = caption->y();
        for (QWidget* c : controls) {
            if (c->y() >= rowTop)
                c->move(c->x(), c->y() + shift);
        }
        moved += shift;
    }
    return moved;
}

// Turns a placement in twips into pixels, sets the caption above the control and adds the control
// to m_order, which dropUnchosenTexts walks through. Returns the same control.
QWidget* FilterPanel::place(QWidget* control, const Placement& at)
{
    control->setParent(m_frame);
    // A date box is never narrower than its whole date at the screen's font.
    const int width = qobject_cast<ui::DateEdit*>(control) ? std::max(px(at.width), control->sizeHint().width())
                                                            : px(at.width);
    control->setGeometry(px(at.left), px(at.top), width, px(kFieldHeight));
    if (!at.label.isEmpty()) {
        QLabel* label = ui::namedLabel(m_frame, QString(), at.label);
        // Besides serving the access key, the buddy link is how the two layout passes find a
        // caption's control.
        label->setBuddy(control);
        label->setGeometry(px(at.left), px(at.top - kLabelAbove), px(at.width), px(kLabelAbove));
    }
    m_order << control;
    return control;
}

// Handles the session, date, account and voucher filters and hands the rest to
// buildCatalogueFilter. Most lists stay without rows until initialise fills them.
void FilterPanel::build(const FilterSpec& entry)
{
    auto list = [this](const char* name) {
        auto* c = new ui::DataCombo(m_frame);
        c->setObjectName(QString::fromLatin1(name));
        c->installEventFilter(this);
        // A list left with a text that chooses nothing is emptied.
        c->emptyWhenLeftUnchosen();
        return c;
    };
    auto tick = [this](const char* name, const QString& caption) {
        auto* box = new QCheckBox(caption, m_frame);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    switch (entry.filter) {
    case Filter::Session:
        // Kept because initialise chooses between allSessionRows and sessionRows by it.
        m_allSessions = entry.allSessions;
        m_session = list("dbc_Session");
        place(m_session, entry.at);
        connect(m_session, &ui::DataCombo::choiceChanged, this, [this] { ui::guarded([this] { sessionChanged(); }); });
        break;
    case Filter::Dates:
        m_from = new ui::DateEdit(m_frame);
        m_from->setObjectName(QStringLiteral("dtp_From"));
        m_to = new ui::DateEdit(m_frame);
        m_to->setObjectName(QStringLiteral("dtp_To"));
        place(m_from, entry.at);
        place(m_to, entry.second);
        // Connected after both boxes exist, since fromChanged also works on m_to.
        connect(m_from, &QDateEdit::dateChanged, this, [this] { fromChanged(); });
        break;
    case Filter::GroupAccount:
    case Filter::LedgerAccount:
        // The two cases share their controls, and m_ledger tells them apart from here on.
        // m_plainAccounts can be true only on a ledger.
        m_ledger = entry.filter == Filter::LedgerAccount;
        m_plainAccounts = m_ledger && entry.plainAccounts;
        m_accountNo = ui::namedLineEdit(m_frame, QStringLiteral("txt_AccountNo"), 10);
        ui::selectAllOnFocus(m_accountNo);
        m_account = list("dbc_AccountTitle");
        place(m_accountNo, entry.at);
        place(m_account, entry.second);
        // textEdited comes from typing and not from setText, so a number that accountListChanged
        // writes into the box doesn't come back here.
        connect(m_accountNo, &QLineEdit::textEdited, this,
                [this](const QString& text) { ui::guarded([&] { accountBoxEdited(text); }); });
        connect(m_account, &ui::DataCombo::choiceChanged, this, [this] { ui::guarded([this] { accountListChanged(); }); });
        if (m_ledger) {
            m_account->setLookupEnabled(true);
            connect(m_account, &ui::DataCombo::lookupRequested, this, [this] { ui::guarded([this] { accountLookup(); }); });
        }
        break;
    case Filter::IncludeBalance:
        m_includeBalance = tick("ChK_IncludeBalance", QStringLiteral("Include Previous Bal."));
        place(m_includeBalance, entry.at);
        break;
    case Filter::OrderByTitle:
        m_orderBy = tick("Chk_OrderBy", QStringLiteral("ORDER BY TITLE"));
        place(m_orderBy, entry.at);
        break;
    case Filter::ShowAll:
        m_showAll = tick("Chk_OverAll", QStringLiteral("Show All Accounts"));
        place(m_showAll, entry.at);
        break;
    case Filter::AllVouchers:
        m_allVouchers = tick("ChK_AllVouchers", QStringLiteral("Include All Vouchers"));
        place(m_allVouchers, entry.at);
        break;
    case Filter::Decimal:
        m_decimal = new QComboBox(m_frame);
        m_decimal->setObjectName(QStringLiteral("cbo_Decimal"));
        m_decimal->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
        place(m_decimal, entry.at);
        break;
    case Filter::Parent:
        m_parent = list("dbc_Parent");
        place(m_parent, entry.at);
        break;
    case Filter::VoucherKind:
        m_kind = new QComboBox(m_frame);
        m_kind->setObjectName(QStringLiteral("Cbo_Type"));
        m_kind->setEditable(true);
        // A kind outside the list may be typed and is read as it stands, but it isn't added to the
        // list.
        m_kind->setInsertPolicy(QComboBox::NoInsert);
        place(m_kind, entry.at);
        break;
    case Filter::EntryType:
        m_entryType = new QComboBox(m_frame);
        m_entryType->setObjectName(QStringLiteral("Cbo_ReadOnly"));
        place(m_entryType, entry.at);
        break;
    default:
        buildCatalogueFilter(entry);
        break;
    }
}

// Sets where Enter leads from the two number boxes. show is also kept for accountLookup, which
// presses it after a pick. Each handler returns true when it has moved the focus itself, false
// when the target can't take it.
void FilterPanel::connectEnter(ui::EnterMovesFocus* enter, QWidget* show)
{
    if (m_itemCode) {
        // Goes on to show when the code has found an item, else to the item list. A screen with an
        // item code box needs the item list as well, because m_item is used untested here.
        enter->setHandler(m_itemCode, [this, show] {
            QWidget* next = m_item->hasChoice() ? show : static_cast<QWidget*>(m_item);
            if (!ui::canTakeFocus(next))
                return false;
            next->setFocus(Qt::TabFocusReason);
            return true;
        });
    }
    m_show = show;
    if (!m_accountNo)
        return;
    enter->setHandler(m_accountNo, [this, show] {
        // On the stock ledger a chosen account leads to the item code box if there is one; in the
        // other cases it leads to show.
        QWidget* chosenNext = m_stockAccount && m_itemCode ? static_cast<QWidget*>(m_itemCode) : show;
        QWidget* next = m_account->hasChoice() ? chosenNext : static_cast<QWidget*>(m_account);
        if (!ui::canTakeFocus(next))
            return false;
        next->setFocus(Qt::TabFocusReason);
        // On the ledger a chosen account runs the report at once.
        if (m_ledger && !m_plainAccounts && next == show) {
            if (auto* button = qobject_cast<QAbstractButton*>(show))
                button->click();
        }
        return true;
    });
}

void FilterPanel::initialise()
{
    const settings::AppSettings& s = settings::appSettings();
    // The order of the branches matters: parties first, then the ledger and the stock ledger, and
    // what remains is the group account. Only the party branch has to allow for a missing number
    // box.
    if (m_account && m_party) {
        QList<qint64> parents;
        for (ParentSetting parent : m_party->parents)
            parents << s.*parent;
        fill(m_account, partyRows(m_connection, parents, m_party->plainTitles), QStringLiteral("AccountTitle"),
             QStringLiteral("AccountNo"), false);
        if (m_accountNo)
            m_accountNo->clear();
    } else if (m_account && (m_ledger || m_stockAccount)) {
        fill(m_account, m_plainAccounts ? plainAccountRows(m_connection) : ledgerAccountRows(m_connection),
             QStringLiteral("AccountTitle"), QStringLiteral("AccountNo"), false);
        m_accountNo->clear();
    } else if (m_account) {
        fill(m_account, groupAccountRows(m_connection), QStringLiteral("AccountTitle"), QStringLiteral("AccountNo"), true);
        // The box is written here because accountListChanged ignores the group list while that
        // list lacks the focus.
        const std::optional<qint64> group = chosenKey(m_account);
        m_accountNo->setText(group ? accounts::accountNoText(m_connection, *group) : QString());
    }
    if (m_session)
        fill(m_session, m_allSessions ? allSessionRows(m_connection) : sessionRows(m_connection),
             QStringLiteral("SessionTitle"), QStringLiteral("SessionID"), true);
    if (m_from) {
        QDate from = s.gWorkDate;
        QDate to = s.gWorkDate;
        // Both dates start at the work date, and the preset moves only From. With a work date on
        // the 17th, MonthWork gives the 1st to the 17th; SessionWork starts at the session's first
        // day, or at the work date when that day isn't valid.
        switch (m_config.dates) {
        case DatePreset::SessionWork:
            from = s.gSessionFrom.isValid() ? s.gSessionFrom : s.gWorkDate;
            break;
        case DatePreset::MonthWork:
            from = QDate(s.gWorkDate.year(), s.gWorkDate.month(), 1);
            break;
        case DatePreset::None:
        case DatePreset::WorkWork:
            break;
        }
        // Without this, fromChanged would run and adjust To from the date it held before.
        const QSignalBlocker quiet(m_from);
        m_from->setDate(from);
        // QDateEdit raises a date below its minimum, so under the date rule To can't come out
        // earlier than From.
        if (m_config.dateRule)
            m_to->setMinimumDate(from);
        m_to->setDate(to);
    }
    for (QCheckBox* box : {m_includeBalance, m_orderBy, m_showAll}) {
        if (box)
            box->setChecked(false);
    }
    if (m_allVouchers)
        m_allVouchers->setChecked(true);
    if (m_decimal)
        m_decimal->setCurrentIndex(0);
    initialiseCatalogueFilters();
    if (m_parent)
        fill(m_parent, groupAccountRows(m_connection), QStringLiteral("AccountTitle"), QStringLiteral("AccountNo"), false);
    if (m_kind) {
        // Emptied first, or a second run would list each kind twice.
        m_kind->clear();
        m_kind->addItems({QStringLiteral("CP"), QStringLiteral("CR"), QStringLiteral("JV"), QStringLiteral("SI")});
        // Has to come after addItems, because a combo box selects its first entry when entries are
        // added to an empty one. Index -1 with an empty text means no kind is chosen.
        m_kind->setCurrentIndex(-1);
        m_kind->setEditText(QString());
    }
    if (m_entryType) {
        m_entryType->clear();
        m_entryType->addItems({QStringLiteral("All"), QStringLiteral("A/c"), QStringLiteral("Inv")});
        m_entryType->setCurrentIndex(0);
    }
}

// Filters the screen lacks keep the defaults of FilterValues or read as unticked, 0 or empty.
FilterValues FilterPanel::read() const
{
    FilterValues v;
    if (m_session) {
        v.session = chosenKey(m_session);
        v.sessionText = m_session->currentText();
    }
    if (m_from) {
        v.from = m_from->date();
        v.to = m_to->date();
    }
    // The list's text is taken even when it chooses nothing, unlike the catalogue lists' texts.
    // dropUnchosenTexts, called before, empties such a text.
    if (m_account) {
        v.account = chosenKey(m_account);
        v.accountText = m_account->currentText();
        v.accountBox = m_accountNo ? m_accountNo->text() : QString();
    }
    v.includeBalance = m_includeBalance && m_includeBalance->isChecked();
    v.orderByTitle = m_orderBy && m_orderBy->isChecked();
    v.showAll = m_showAll && m_showAll->isChecked();
    v.allVouchers = m_allVouchers && m_allVouchers->isChecked();
    // The index can serve as the number of decimals because the entries are 0, 1 and 2 in that
    // order; no selection, index -1, counts as 0.
    v.decimals = m_decimal ? std::max(0, m_decimal->currentIndex()) : 0;
    readCatalogueFilters(v);
    if (m_parent) {
        v.parent = chosenKey(m_parent);
        v.parentText = m_parent->currentText();
    }
    if (m_kind)
        v.voucherKind = m_kind->currentText();
    // 0 is All, 1 is A/c and 2 is Inv, in the order initialise adds them.
    if (m_entryType)
        v.entryType = std::max(0, m_entryType->currentIndex());
    return v;
}

// Meant to run before read, so that no text goes out without a key behind it. The voucher kind is
// a plain combo box, fails the cast and keeps what was typed.
void FilterPanel::dropUnchosenTexts()
{
    for (QWidget* control : std::as_const(m_order)) {
        if (auto* list = qobject_cast<ui::DataCombo*>(control); list && !list->hasChoice() &&
                                                                 !list->currentText().isEmpty())
            list->setEditText(QString());
    }
}

void FilterPanel::sessionChanged()
{
    // Only the user's own changes move the dates, never a fill.
    if (!m_session->hasFocus() || !m_from)
        return;
    const settings::AppSettings& s = settings::appSettings();
    const auto [from, to] = sessionChoiceDates(m_connection, chosenKey(m_session), s.gSessionFrom, s.gWorkDate);
    // Keeps fromChanged out, since both dates are set here from the chosen session.
    const QSignalBlocker quiet(m_from);
    m_from->setDate(from);
    // The minimum goes before the date: when the user moves to an earlier session, the old, later
    // minimum would push the new To up to it.
    m_to->setMinimumDate(from);
    m_to->setDate(to);
}

void FilterPanel::fromChanged()
{
    if (!m_config.dateRule)
        return;
    // To can never stand before From.
    const QSignalBlocker quiet(m_to);
    m_to->setMinimumDate(m_from->date());
    // The line above has already raised To if it was too early: with From on the 10th and To on
    // the 5th, the rule here is handed the 10th for both.
    m_to->setDate(toAfterFromChange(m_from->date(), m_to->date(), settings::appSettings().gWorkDate));
}

// Serves every screen with an account number box, and lookUpFromBox calls it after writing its
// pick.
void FilterPanel::accountBoxEdited(const QString& text)
{
    // The list follows the box; the box is never rewritten while typed in.
    const QSignalBlocker quiet(m_account);
    // Blanks alone count as empty and clear the choice, without a search for an account.
    if (text.trimmed().isEmpty()) {
        m_account->clearChoice();
        return;
    }
    const qint64 number = accounts::accountNoValue(m_connection, ui::plainNumber(ui::leadingNumber(text)));
    m_account->setBoundValue(number);
}

void FilterPanel::accountListChanged()
{
    // The group list writes its number into the box only while it has the
    // focus itself; the ledger's and the parties' lists whenever the box is
    // not being typed in.
    if (!m_accountNo)
        return;
    // A list with the focus writes its number in any case. Without it, the group list and the
    // stock ledger's list write nothing, while the ledger and party lists still write unless the
    // box has the focus.
    if (!m_account->hasFocus() && (!(m_ledger || m_party) || m_accountNo->hasFocus()))
        return;
    const std::optional<qint64> key = chosenKey(m_account);
    m_accountNo->setText(key ? accounts::accountNoText(m_connection, *key) : QString());
}

void FilterPanel::accountLookup()
{
    // A lookup closed without a pick changes nothing.
    const QVariant picked = common::searchAccountByTitle(m_connection, 0);
    if (picked.isNull() || picked.toLongLong() <= 0)
        return;
    {
        // The box is written directly below whatever has the focus, so accountListChanged is not
        // needed for this change.
        const QSignalBlocker quiet(m_account);
        m_account->setBoundValue(picked.toLongLong());
    }
    // Read back from the list and not taken from the pick, so box, list and report go by the same
    // choice.
    const std::optional<qint64> key = chosenKey(m_account);
    m_accountNo->setText(key ? accounts::accountNoText(m_connection, *key) : QString());
    // On the ledger a picked account runs the report at once.
    if (key && !m_plainAccounts) {
        // A disabled button, or a show control that is no button, leaves the account chosen
        // without running the report.
        if (auto* button = qobject_cast<QAbstractButton*>(m_show); button && button->isEnabled())
            button->click();
    }
}

// Returning true swallows F1 once a lookup has answered it. Everything else goes on to the control
// untouched.
bool FilterPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        lookUpFromBox(watched))
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace orvex::reports
