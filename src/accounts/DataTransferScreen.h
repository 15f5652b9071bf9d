#pragma once

#include "platform/ui/Messages.h"

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace orvex::db {
class Connection;
}

namespace orvex::ui {
class DataCombo;
class DateEdit;
}

namespace orvex::accounts {

// What one data transfer screen calls its records and says.
struct DataTransferTexts {
    QString objectName;    // the screen's object name
    QString windowTitle;
    QString heading;
    QString fromCaption;   // "A/c No From :"
    QString toCaption;
    QString noun;          // in the question and the report: "Account No"
    QString plural;        // "All The <plural> Transactions ..."
    QString noFrom;        // refusals when a side is not chosen, or both are one
    QString noTo;
    QString same;
    QString movedLine;     // follows the report's to-side, %1: the lines moved
    QString nothingMoved;  // empty: nothing moved is reported as a move
    QString questionCount; // follows the question, %1: the lines that will move; empty: not counted
    ui::DefaultButton questionDefault = ui::DefaultButton::No;
    // A to-date left empty takes the from-date when the from-date changes;
    // otherwise an empty to-date takes the work date.
    bool emptyToDateTakesFromDate = true;
};

// The administration screen that moves the lines of one record (the from
// side), in the documents of a session and date range, to another record (the
// to side). Each side is a code box and a list; a screen supplies the pickers
// behind them and the move itself.
class DataTransferScreen : public QWidget {
    Q_OBJECT
protected:
    enum class Side { From, To };

    DataTransferScreen(db::Connection& connection, DataTransferTexts texts, QWidget* parent);

    void showEvent(QShowEvent* event) override;

    // Whether the screen may open; it says why not.
    virtual bool canStart() = 0;
    virtual void populateLists() = 0;
    virtual bool hasChoice(Side side) const = 0;
    virtual bool sameChoice() const = 0;
    virtual QString choiceText(Side side) const = 0;
    // How many lines the transfer would move now (for questionCount).
    virtual int linesToMove() { return 0; }
    // Asked after the question; false stops the transfer.
    virtual bool mayTransfer() { return true; }
    // Moves the lines and returns how many moved, or -1 when the move failed
    // (the failure has been shown).
    virtual int moveLines() = 0;

    db::Connection& m_connection;
    QLineEdit* m_fromCode = nullptr;
    ui::DataCombo* m_fromList = nullptr;
    QLineEdit* m_toCode = nullptr;
    ui::DataCombo* m_toList = nullptr;
    ui::DataCombo* m_session = nullptr;
    ui::DateEdit* m_dateFrom = nullptr;
    ui::DateEdit* m_dateTo = nullptr;
    QPushButton* m_transfer = nullptr;
    QPushButton* m_close = nullptr;

private:
    // Runs every time the screen becomes the active window: the lists, the
    // session and the dates are set afresh.
    void activate();
    void fromDateChanged();
    void transfer();
    void closeScreen();

    DataTransferTexts m_texts;
    bool m_shown = false;
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace orvex::accounts
