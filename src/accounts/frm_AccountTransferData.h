#pragma once

#include "DataTransferScreen.h"

namespace orvex::accounts {

class AccountPicker;

// Moves the posting lines of one account, in the documents of a session and
// date range, to another account. An administration screen.
class frm_AccountTransferData final : public DataTransferScreen {
    Q_OBJECT
public:
    explicit frm_AccountTransferData(db::Connection& connection, QWidget* parent = nullptr);

private:
    bool canStart() override;
    void populateLists() override;
    bool hasChoice(Side side) const override;
    bool sameChoice() const override;
    QString choiceText(Side side) const override;
    int moveLines() override;

    AccountPicker* m_from = nullptr;
    AccountPicker* m_to = nullptr;
};

} // namespace orvex::accounts
