#pragma once

#include "ItemTransfer.h"
#include "accounts/DataTransferScreen.h"

namespace orvex::stock {

class ItemPicker;

// Moves the document lines of one item, in the documents of a session and
// date range, to another item. An administration screen.
class frm_ProductTransferData final : public accounts::DataTransferScreen {
    Q_OBJECT
public:
    explicit frm_ProductTransferData(db::Connection& connection, QWidget* parent = nullptr);

private:
    bool canStart() override;
    void populateLists() override;
    bool hasChoice(Side side) const override;
    bool sameChoice() const override;
    QString choiceText(Side side) const override;
    bool mayTransfer() override;
    int linesToMove() override;
    int moveLines() override;
    // The lines the screen's choices take.
    ItemTransferCriteria criteria() const;

    ItemPicker* m_from = nullptr;
    ItemPicker* m_to = nullptr;
};

} // namespace orvex::stock
