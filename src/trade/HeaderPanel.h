#pragma once

#include "DocumentValue.h"
#include "ScreenConfig.h"
#include "platform/db/RecordSet.h"

#include <QFrame>

#include <functional>
#include <vector>
#include <optional>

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
namespace orvex::accounts {
class AccountPicker;
}

namespace orvex::trade {

// The header of a trade document (frame "Frame2"): date, number with its
// jump button, the party by number or title with its balance and licence,
// remarks, salesmen, bill number and the fourth chooser, as the screen's
// configuration has them.
class HeaderPanel final : public QFrame {
    Q_OBJECT
public:
    HeaderPanel(db::Connection& connection, const ScreenConfig& config, ui::EnterMovesFocus* enterKeys,
                QWidget* parent);

    // How the choosers are filled: for a new document, whose salesmen start
    // as the first one when none in use is chosen; or for the shown one being
    // edited, whose choosers keep what it holds, none or a person, transporter
    // or category no longer in use included.
    enum class ChooserFill { ForNew, KeepShown };
    // Fills the choosers (parties, salesmen, the fourth chooser) afresh.
    void fillChoosers(ChooserFill fill);
    // Entry (true) or browse (false).
    void setEntryState(bool entering);
    // Empties what a new document starts without; the date becomes the work date.
    void clear(const QDate& workDate);

    DocumentHeaderValue value() const;
    void show(const DocumentHeaderValue& header);
    // The party's previous balance shown in lbl_Balance; none empties it.
    void showBalance(std::optional<double> balance);
    // True when the party number box is empty.
    bool partyNumberEmpty() const;
    void setNumber(const QString& number);
    QString numberText() const;
    void setRemarks(const QString& remarks);
    void presetParty(qint64 account);
    qint64 party() const;

    QWidget* control(const QString& name) const;
    QPushButton* jumpButton() const { return m_go; }

    // The source invoice's number as typed in txt_SVNo; empty without the box.
    QString sourceText() const;
    // Takes the date, the party and the configured fields of a loaded source
    // invoice, and its number (sourceNo) into txt_SVNo.
    void applySource(const DocumentHeaderValue& source, const SourceFields& fields);

signals:
    // The user chose another party (its balance is shown already).
    void partyChanged();
    // Cmd_GoSV: load the invoice numbered in txt_SVNo.
    void loadRequested();

private:
    // A caption over controls side by side, laid in one of the header's rows.
    struct Cell {
        QLabel* caption = nullptr;
        QList<QWidget*> controls;
        int stretch = 0;
        QWidget* grows = nullptr;
    };
    void build(ui::EnterMovesFocus* enterKeys);
    // Lays the cells in the configured rows; a cell no row names ends the last row.
    void arrange(std::vector<Cell> cells);
    void partyEdited();
    // Enter in the reference number: the empty walk-in boxes from an earlier document.
    bool refNoEntered();
    QLineEdit* addTextBox(const QString& name, const TextField& field);
    void refreshPartyLabels(bool computeBalance);
    ui::DataCombo* addChooser(const QString& name, const QString& caption, std::function<QVariant()> lookup);
    // Lists the rows in use of a salesman or fourth chooser, with the kept
    // ones even when no longer in use; nothing is chosen afterwards.
    db::RecordSet fillRows(ui::DataCombo* chooser, const QList<qint64>& kept);
    // Chooses the value (none: empties the chooser), listing it when it is
    // no longer in use.
    void choose(ui::DataCombo* chooser, qint64 value);
    // The number part of a source invoice's number ("SI-12") in txt_SVNo.
    void showSourceNo(const QString& sourceNo);

    db::Connection& m_connection;
    const ScreenConfig& m_config;
    ui::DateEdit* m_date = nullptr;
    QLineEdit* m_number = nullptr;
    QPushButton* m_go = nullptr;
    QLineEdit* m_accountNo = nullptr;
    ui::DataCombo* m_account = nullptr;
    accounts::AccountPicker* m_picker = nullptr;
    QLabel* m_balance = nullptr;
    QLabel* m_licence = nullptr;
    QLineEdit* m_remarks = nullptr;
    ui::DataCombo* m_bookedBy = nullptr;
    ui::DataCombo* m_deliveredBy = nullptr;
    QLineEdit* m_billNo = nullptr;
    QLineEdit* m_customerName = nullptr;
    QLineEdit* m_fatherName = nullptr;
    QLineEdit* m_refNo = nullptr;
    ui::DataCombo* m_fourth = nullptr;
    QLineEdit* m_sourceNo = nullptr;
    QPushButton* m_load = nullptr;
    QList<QWidget*> m_entryControls;
};

} // namespace orvex::trade
