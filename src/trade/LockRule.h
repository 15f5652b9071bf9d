#pragma once

#include <QDate>
#include <QString>

namespace orvex::trade {

// What decides whether a shown document may still be changed.
struct LockFacts {
    QDate voucherDate;
    QDate workDate;
    bool readOnly = false;           // the document's ReadOnly mark (NULL reads as false)
    bool modifyBackDate = false;     // the ModifyBackDateVouchers setting
    bool sameFamily = true;          // saved by a screen of this screen's family
    QString editingScreen;           // the captions of the screens that edit it, when another family; may be empty
};

struct EditPermission {
    bool edit = false;
    bool remove = false;
    QString reason;                  // why neither is allowed; empty when the rights alone decide
};

// The date rule: a document dated another day than the work date is locked
// unless ModifyBackDateVouchers is on and the document is not marked
// ReadOnly. A document of another screen family is edited only there.
// Otherwise Edit and Delete follow the words "EDIT" and "DELETE" of the
// rights text.
EditPermission editPermission(const LockFacts& facts, const QString& rights);

} // namespace orvex::trade
