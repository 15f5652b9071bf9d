#pragma once

#include "FilterValues.h"
#include "ReportScreenConfig.h"

#include <QList>
#include <QObject>
#include <QVariant>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace orvex::db {
class Connection;
}
namespace orvex::ui {
class DataCombo;
class DateEdit;
class EnterMovesFocus;
}

namespace orvex::reports {

// The filters of a report screen, built from its configuration into the
// filter frame as named controls with their labels, and the rules that tie
// them: fills, presets, session to dates, the date pair, the account box and
// list, and the emptying of a list left with nothing chosen.
class FilterPanel final : public QObject {
    Q_OBJECT
public:
    FilterPanel(db::Connection& connection, const ReportScreenConfig& config, QWidget* frame);

    // The first activation's fills and presets. Every fill clears its list
    // first, so a retry after a failure starts clean. Throws DbError.
    void initialise();
    FilterValues read() const;
    // Every list whose text chooses nothing is emptied, as when it is left,
    // so what the panel shows is what a run reads.
    void dropUnchosenTexts();

    // The filter controls in the configuration's order.
    const QList<QWidget*>& focusOrder() const { return m_order; }
    // Once every control of the frame is placed: a box that takes a code or
    // a number grows to show whole what it takes (up to thirteen places),
    // and `style` (when there is one) to show its longest entry; what stands
    // right of a grown control in its row moves over. No control passes
    // `room` pixels from the frame's left edge: a control grows only as far
    // as there is room (a style list then shows its whole names when it
    // drops down).
    void widenToContents(QComboBox* style, int room);
    // Once every control of the frame is placed: each caption is as high as
    // a line of its font, so that its access key shows underlined, and
    // stands on its box; where it would reach into the row above, its row
    // and every row below move down as far. How far the lowest row moved.
    int standCaptionsOnTheirBoxes();
    // Enter in the account box goes to the list or to this control.
    void connectEnter(ui::EnterMovesFocus* enter, QWidget* show);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build(const FilterSpec& entry);
    QWidget* place(QWidget* control, const Placement& at);
    void sessionChanged();
    void fromChanged();
    void accountBoxEdited(const QString& text);
    void accountListChanged();
    void buildCatalogueFilter(const FilterSpec& entry);
    void initialiseCatalogueFilters();
    void readCatalogueFilters(FilterValues& v) const;
    void regionChanged();
    void itemNarrowingChanged();
    void itemCodeEdited(const QString& text);
    void itemListChanged();
    void lookUp(ui::DataCombo* list, const std::function<QVariant()>& search);
    void accountLookup();

    db::Connection& m_connection;
    const ReportScreenConfig& m_config;
    QWidget* m_frame;
    QList<QWidget*> m_order;
    ui::DataCombo* m_session = nullptr;
    ui::DateEdit* m_from = nullptr;
    ui::DateEdit* m_to = nullptr;
    QLineEdit* m_accountNo = nullptr;
    ui::DataCombo* m_account = nullptr;
    QCheckBox* m_includeBalance = nullptr;
    QCheckBox* m_orderBy = nullptr;
    QCheckBox* m_showAll = nullptr;
    QCheckBox* m_allVouchers = nullptr;
    QComboBox* m_decimal = nullptr;
    bool m_ledger = false;   // the account list is the ledger's (detail accounts)
    const FilterSpec* m_party = nullptr;   // the account list is the party list of this entry
    ui::DataCombo* m_region = nullptr;
    ui::DataCombo* m_area = nullptr;
    ui::DataCombo* m_group = nullptr;
    ui::DataCombo* m_item = nullptr;
    bool m_itemFollows = false;
    QLineEdit* m_itemCode = nullptr;
    ui::DataCombo* m_company = nullptr;
    ui::DataCombo* m_rack = nullptr;
    ui::DataCombo* m_bookedBy = nullptr;
    ui::DataCombo* m_deliveredBy = nullptr;
    ui::DataCombo* m_category = nullptr;
    QLineEdit* m_billNo = nullptr;
    QLineEdit* m_numberFrom = nullptr;
    QLineEdit* m_numberTo = nullptr;
    QLineEdit* m_batch = nullptr;
    QLineEdit* m_phone = nullptr;
    QLineEdit* m_cell = nullptr;
    QComboBox* m_stockFilter = nullptr;
    ui::DataCombo* m_parent = nullptr;
    QComboBox* m_kind = nullptr;
    QComboBox* m_entryType = nullptr;
    bool m_plainAccounts = false;   // the ledger's list by plain titles; a choice runs nothing
    bool m_allSessions = false;
    QWidget* m_show = nullptr;
    bool m_stockAccount = false;   // the account box and list are the stock ledger's
    bool lookUpFromBox(QObject* watched);
};

} // namespace orvex::reports
