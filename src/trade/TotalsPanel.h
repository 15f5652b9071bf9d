#pragma once

#include "ScreenConfig.h"
#include "Totals.h"

#include <QFrame>

#include <vector>

class QLabel;
class QLineEdit;

namespace orvex::trade {

// The totals column of a trade document (frame "Frame4"): the line sums,
// the typed expense, invoice discount, Add/Less and cash, and what follows
// from them. Every typed change asks the screen for new totals.
class TotalsPanel final : public QFrame {
    Q_OBJECT
public:
    TotalsPanel(const ScreenConfig& config, QWidget* parent);

    void setEntryState(bool entering);
    // Empties the boxes; Add/Less takes its preset where the screen has one.
    void clear(double addLessPreset);
    TypedTotals typed() const;
    // Sets the typed values as a stored document has them.
    void setTyped(const Totals& stored, DiscountMaster master);
    // Takes the typed values a return copies from its source invoice; the
    // other boxes keep what they hold.
    void takeFromSource(const Totals& source, const SourceFields& fields);
    // Shows computed totals; a box the user is typing in keeps its text, and
    // every other typed box shows the figure the totals use.
    void show(const Totals& totals);
    // Leaving the cash party empties the cash box of the net it showed.
    void setCashParty(bool cashParty);

    QLineEdit* box(const QString& name) const;
    // The boxes in the order Tab visits them in the column; with
    // `afterCommands`, those it visits after the commands instead.
    QList<QWidget*> focusOrder(bool afterCommands = false) const;

signals:
    void typedChanged();

private:
    struct Box {
        TotalsBox kind;
        QLabel* label;
        QLineEdit* box;
    };
    QLineEdit* addBox(TotalsBox kind, const QString& name, const QString& caption, bool typed, int maxLength = 9,
                      BoxFilter filter = BoxFilter::Strict);
    bool tabStop(TotalsBox kind) const;
    QColor ground(TotalsBox kind) const;
    std::vector<Box>::const_iterator boxOf(TotalsBox kind) const;
    // Lays the boxes down the column in the configured order.
    void arrange();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void write(QLineEdit* box, double value, bool emptyWhenZero = false);
    bool typingIn(const QLineEdit* box) const;
    // Writes a computed figure unless the user is typing in the box.
    void follow(QLineEdit* box, double value, bool emptyWhenZero = false);
    // A capped box being typed in drops the zeros its figure does not start
    // with, so that it shows a number.
    void keepNumberForm(QLineEdit* box);
    // Writes the figure used when the box reads otherwise.
    void showUsed(QLineEdit* box, double used, bool emptyWhenZero = false);

    const ScreenConfig& m_config;
    std::vector<Box> m_boxes;     // in the column's order once arranged
    QList<QLineEdit*> m_typedBoxes;
    QLineEdit* m_count = nullptr;
    QLineEdit* m_amount = nullptr;
    QLineEdit* m_expense = nullptr;
    QLineEdit* m_tax = nullptr;
    QLineEdit* m_gross = nullptr;
    QLineEdit* m_addLess = nullptr;
    QLineEdit* m_invPercent = nullptr;
    QLineEdit* m_invAmount = nullptr;
    QLineEdit* m_itemDisc = nullptr;
    QLineEdit* m_netSum = nullptr;
    QLineEdit* m_net = nullptr;
    QLineEdit* m_cash = nullptr;
    QLineEdit* m_balance = nullptr;
    QLineEdit* m_currency = nullptr;
    QLabel* m_change = nullptr;
    DiscountMaster m_master = DiscountMaster::Amount;
    bool m_cashParty = false;
    bool m_cashDerived = false;   // the cash box shows the cash party's net
    Totals m_shown;               // the totals shown last
    bool m_entering = false;
};

} // namespace orvex::trade
