#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace orvex::accounts {

// The three account vouchers keyed by hand. A journal voucher's lines each
// carry their own side; a cash voucher's lines all lie on one side and the
// cash account takes the other side when it is saved.
enum class VoucherKind { Journal, CashPayment, CashReceipt };

enum class Side { Dr, Cr };
QString sideText(Side side);       // "Dr", "Cr"
Side otherSide(Side side);

// The save checks of a voucher, numbered as the screens run them; each kind
// runs its own selection in its own order.
enum class VoucherCheck {
    Session = 1,      // a session is chosen
    Number = 2,       // the number reads above 0
    Lines = 3,        // at least one line
    Balance = 4,      // total debit equals total credit
    NotAfterToday = 5,
    NotBeforeSession = 6,
};

// Where the grid sits and how far it scrolls: when the grid has more rows
// than `scrollAbove` (the header included), its first visible row becomes
// the row count less `topRowBack`, so that its last rows are in view.
struct GridPlace {
    int topTwips = 0;
    int heightTwips = 0;
    int scrollAbove = 0;
    int topRowBack = 0;
};

// What makes one kind of account voucher differ from the others.
struct VoucherKindConfig {
    VoucherKind kind = VoucherKind::Journal;
    QString objectName;        // frm_JournalVoucher
    QString caption;           // window caption, " Journal Voucher"
    QString heading;           // lbl_Caption, "Journal Voucher"
    QString menuKey;           // rights and menu key, "mnuAccJV"
    QString prefix;            // number prefix without the hyphen, "JV"
    QString remarkPrefix;      // default remarks before the number, "JV.No. "
    QString remarksLabel;      // "Remarks :" ("Remrarks :" on the cash screens)
    QString numberLabel;       // "&V.No :"
    bool hasSide = false;      // the Dr/Cr list of the journal voucher
    Side rowSide = Side::Dr;   // a cash voucher's rows (the cash lines take the other side)
    QString cashRemarks;       // the one cash line's remarks when the header remarks are blank
    // The grid's (caption, width in twips, alignment code) triples.
    QVariantList gridHeader;
    // The entry line's messages when no account is chosen or the amount is not above 0.
    QString accountMissing;
    QString amountMissing;
    bool amountEmptiedOnRefusal = false;
    std::vector<VoucherCheck> checks;
    // Header remarks lose their line breaks when saved.
    bool removeLineBreaks = false;
    // Typing the header remarks copies them into the line remarks.
    bool copyRemarksToLine = false;
    QStringList printStyles;   // empty: one print design
    QString printTitle;        // "JOURNAL VOUCHER"
    int searchMode = 4;        // the search window's mode: 0 CP, 1 CR, 4 JV
    QString searchCaption;     // "Search Window - Journal Vouchers"
    // Without any voucher of the kind, Search stays enabled (the journal).
    bool searchWithoutVouchers = true;
    GridPlace browseGrid;
    GridPlace entryGrid;

    bool isCash() const { return kind != VoucherKind::Journal; }
    // "JV-": the prefix with its hyphen, as VoucherNo begins.
    QString numberPrefix() const { return prefix + QLatin1Char('-'); }
    // "JV.No. 14": the default remarks of a voucher and of its lines.
    QString defaultRemarks(const QString& number) const { return remarkPrefix + number; }
};

const VoucherKindConfig& voucherKind(VoucherKind kind);
// The kind of a screen name (frm_CashPaymentVoucher) or of a search mode;
// nullptr when there is none.
const VoucherKindConfig* voucherKindOfScreen(const QString& objectName);
const VoucherKindConfig* voucherKindOfSearchMode(int mode);
const std::vector<VoucherKind>& allVoucherKinds();

} // namespace orvex::accounts
