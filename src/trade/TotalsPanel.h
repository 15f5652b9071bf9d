#pragma once

#include "ScreenConfig.h"
#include "Totals.h"

#include <QFrame>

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
    // Shows computed totals; a box the user is typing in keeps its text.
    void show(const Totals& totals);
    void setCashParty(bool cashParty);

    QLineEdit* box(const QString& name) const;

signals:
    void typedChanged();

private:
    QLineEdit* addBox(const QString& name, const QString& caption, bool typed, int maxLength = 9,
                      BoxFilter filter = BoxFilter::Strict);
    void write(QLineEdit* box, double value, bool emptyWhenZero = false);

    const ScreenConfig& m_config;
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
    bool m_entering = false;
};

} // namespace orvex::trade
