#pragma once

#include "ScreenConfig.h"
#include "TradeLine.h"

#include <QFrame>
#include <QVariantList>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvex::db {
class Connection;
}
namespace orvex::ui {
class DataCombo;
class DateEdit;
class EnterMovesFocus;
}

namespace orvex::trade {

struct ItemFacts;

// The entry line of a trade document: an item by code, name or barcode, its
// batch, quantities, rate and percentages, with the line's amount and net
// computed as they are typed. Add hands the line to the screen.
class EntryLinePanel final : public QFrame {
    Q_OBJECT
public:
    EntryLinePanel(db::Connection& connection, const ScreenConfig& config, ui::EnterMovesFocus* enterKeys,
                   QWidget* parent);

    void fillItems();
    void setEntryState(bool entering);
    // Empties the line (quantity 1, batch "."); a row taken back and not
    // added again goes back to the grid first (see takenBackRow).
    void clear();
    // True when anything is typed: the code, the item, the rate or the amount.
    bool inUse() const;
    // True when the code box holds text (a line half typed).
    bool codeTyped() const;
    // The line as typed, computed by the line model.
    TradeLine line() const;
    // A grid row in the line for correction, with the place it came from.
    struct TakenBack {
        TradeLine line;
        int index = 0;
    };
    // Puts the grid row that stood at `index` into the line for correction.
    void takeBack(const TradeLine& row, int index);
    // The row taken back and not yet added again, if any; handed over once.
    std::optional<TakenBack> releaseTakenBack();
    // A grid row at `index` was removed: a row taken back from below it now
    // goes back one place higher.
    void rowRemoved(int index);
    void setParty(qint64 party) { m_party = party; }
    void focusCode();

    QWidget* control(const QString& name) const;
    QPushButton* addButton() const { return m_add; }
    QPushButton* clearButton() const { return m_clear; }

signals:
    void addRequested();
    // The line was cleared while it held a taken-back row: the row goes back
    // where it stood (releaseTakenBack hands it over).
    void takenBackReturned();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build(ui::EnterMovesFocus* enterKeys);
    QLineEdit* numberBox(const QString& name, int maxLength, BoxFilter filter);
    void codeEdited(const QString& text);
    void itemChosen();
    void fillFromItem(qint64 itemId);
    void resetItem();
    void percentEdited(QLineEdit* box, bool keepEmptyText);
    // The line's amount and net from its boxes; a percent not above 0 is
    // emptied as the line is computed.
    void recompute();
    void showLineTotals();
    void showHints(const QString& lastRate, const QString& cost);
    void buildPackBoxes(const std::function<void(const QString&, QWidget*)>& place);
    void fillPack(const std::optional<ItemFacts>& facts);

    db::Connection& m_connection;
    const ScreenConfig& m_config;
    QLineEdit* m_code = nullptr;
    ui::DataCombo* m_item = nullptr;
    QVariantList m_itemsSignature;   // of the item list shown; empty: not filled yet
    QLabel* m_stock = nullptr;
    // The row of the item's stock, rate hints and pack costs.
    QHBoxLayout* m_hints = nullptr;
    QLabel* m_lastRateHint = nullptr;
    QLabel* m_costHint = nullptr;
    QLabel* m_saleRateHint = nullptr;
    QLineEdit* m_batch = nullptr;
    QLineEdit* m_qty = nullptr;
    QLineEdit* m_bonus = nullptr;      // none on the fat screens
    QLineEdit* m_fat = nullptr;        // the fat screens' fat and net quantity
    QLineEdit* m_netQty = nullptr;
    QLineEdit* m_rate = nullptr;
    QLineEdit* m_amount = nullptr;
    QLineEdit* m_tax = nullptr;
    QLineEdit* m_disc = nullptr;
    QLineEdit* m_lineTotal = nullptr;
    // Pack-and-loose lines: the expiry, units per pack (never typed), packs,
    // loose units, the pack rate and the item's purchase rates shown as cost;
    // m_rate is then the loose rate, derived from the pack rate.
    ui::DateEdit* m_expiry = nullptr;
    QLineEdit* m_pSize = nullptr;
    QLineEdit* m_packs = nullptr;
    QLineEdit* m_lose = nullptr;
    QLineEdit* m_packRate = nullptr;
    QLineEdit* m_packCost = nullptr;
    QLineEdit* m_looseCost = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_clear = nullptr;
    qint64 m_itemId = 0;
    QString m_itemTitle;
    qint64 m_party = 0;
    std::optional<TakenBack> m_takenBack;
    bool m_filling = false;
};

} // namespace orvex::trade
