/*
 * Describes the four party screens as configurations of the shared CodeTitleScreen, so there is no
 * screen class per kind. partyScreen() joins the texts and colour of a kind, its entry boxes and
 * the table from partyTable(), then adds the area chooser and the guards for fixed and used
 * accounts. registerPartyScreens() puts a factory for each kind in the registry, and the
 * configuration is built only when a factory runs. The process connection must therefore be set
 * before a screen is opened, not before the screens are registered.
 */
#include "PartyScreens.h"

#include "platform/db/ProcessConnection.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenRegistry.h"
#include "settings/AppSettings.h"

namespace orvex::parties {

namespace {

using catalogue::ExtraBox;

// Holds only what differs in wording and colour between the kinds. The pointers refer to string
// literals, so copies of the struct stay valid.
struct KindTexts {
    const char* screen;
    const char* heading;     // the caption is the heading after a blank
    const char* noun;        // "Customer Name :"
    QRgb boxColour;
};

// Each screen name must equal the key that registerPartyScreens() uses for the same kind; the two
// lists are written separately. The noun builds further labels, so "Supplier" gives "Supplier Name
// :" and "Supplier Name In Urdu :".
KindTexts kindTexts(PartyKind kind)
{
    switch (kind) {
    case PartyKind::Customer:
        return {"frm_CustomerInfo", "Customer's Information", "Customer", qRgb(0xC0, 0xFF, 0xC0)};
    case PartyKind::Supplier:
        return {"frm_SupplierInfo", "Supplier's Information", "Supplier", qRgb(0xFF, 0xFF, 0xC0)};
    case PartyKind::Salesman:
        return {"frm_SalemanInfo", "Saleman's Information", "Saleman", qRgb(0xFF, 0xC0, 0xFF)};
    case PartyKind::Transporter:
        return {"frm_TransInfo", "Transporter's Information", "Transporter", qRgb(0xFF, 0xE0, 0xC0)};
    }
    return {};
}

// Fills the members that every box needs; the others keep the defaults of ExtraBox until
// partyFields() sets them. The texts are read as Latin-1, so a label with other characters needs a
// different conversion.
ExtraBox field(ExtraBox::Kind kind, const char* column, const char* box, const char* labelName,
                     const char* label, int maxLength)
{
    ExtraBox f;
    f.kind = kind;
    f.column = QString::fromLatin1(column);
    f.boxName = QString::fromLatin1(box);
    f.labelName = QString::fromLatin1(labelName);
    f.caption = QString::fromLatin1(label);
    f.maxLength = maxLength;
    return f;
}

// Each column named here must also be in partyColumns() for the same kind, and the boxes follow
// its order. For a salesman that is ComPercent, CellNo, Phone, Remarks.
QList<ExtraBox> partyFields(PartyKind kind)
{
    QList<ExtraBox> fields;
    if (kind == PartyKind::Salesman) {
        // Six characters are just enough for "100.00".
        ExtraBox commission =
            field(ExtraBox::Number, "ComPercent", "txt_ComPercent", "lbl_ComPercent", "Commission % :", 6);
        commission.besideCode = true;
        fields << commission;
    }
    fields << field(ExtraBox::Digits, "CellNo", "txt_CellNo", "Label4", "Cell No :", 25)
           << field(ExtraBox::Digits, "Phone", "txt_Phone", "Label3", "Phone No :", 25);
    if (kind == PartyKind::Customer) {
        ExtraBox licence = field(ExtraBox::Text, "LiscNo", "txt_LiscNo", "lbl_LiscNo", "License No :", 10);
        licence.clearedText = QStringLiteral(".");
        ExtraBox expiry =
            field(ExtraBox::Date, "LiscDate", "dtp_LiscDate", "lbl_LiscDate", "License Expiry Date :", 0);
        expiry.clearedDateDays = 365;
        fields << licence << expiry;
    }
    // The box is labelled as an address, but its text is kept in the Remarks column, which
    // partyTable() also lists as multi-line.
    ExtraBox address = field(ExtraBox::Text, "Remarks", "txt_Remarks", "Label1", "Address :", 150);
    address.multiLine = true;
    fields << address;
    return fields;
}

// The list offers only areas that are not discontinued. AreaID is the bound column and AreaName
// the one shown, so the account keeps the number and not the name.
catalogue::ScopeChooser areaChooser()
{
    catalogue::ScopeChooser chooser;
    chooser.column = QStringLiteral("AreaID");
    chooser.comboName = QStringLiteral("dbc_Area");
    chooser.labelName = QStringLiteral("lbl_Area");
    chooser.labelCaption = QStringLiteral("Area Name :");
    chooser.listQuery = QStringLiteral("SELECT AreaID, AreaName FROM Area WHERE Discontinue = 0");
    chooser.listField = QStringLiteral("AreaName");
    chooser.boundColumn = QStringLiteral("AreaID");
    // No count query: without areas the screen keeps every account of the parent.
    return chooser;
}

// Captures the kind alone. The connection, the parent account and the session are looked up each
// time the factory runs, so a screen opened after a change of session works in the new one. The
// factory keeps no pointer to the screen it creates.
ui::ScreenRegistry::Factory factory(PartyKind kind)
{
    return [kind] { return new catalogue::CodeTitleScreen(db::processConnection(), partyScreen(kind)); };
}

} // namespace

// The parent and session given here are captured by the table's hooks and stay fixed for the life
// of the configuration. A screen already open does not follow later changes of the settings.
catalogue::CodeTitleScreenConfig partyScreen(PartyKind kind, qint64 parent, qint64 sessionId)
{
    const KindTexts t = kindTexts(kind);
    const QString noun = QString::fromLatin1(t.noun);
    catalogue::CodeTitleScreenConfig config;
    config.screenName = QString::fromLatin1(t.screen);
    config.heading = QString::fromLatin1(t.heading);
    // The heading must be set first, because the caption is built from it: " Customer's
    // Information" with the leading blank.
    config.windowCaption = QLatin1Char(' ') + config.heading;
    config.backgroundKey = QStringLiteral("formGraphicsLarge2");
    config.boxColour = QColor(t.boxColour);
    config.boxPoints = 9.75;
    config.table = partyTable(kind, parent, sessionId);

    config.codeBoxName = QStringLiteral("txt_AccountNo");
    config.titleBoxName = QStringLiteral("txt_AccountTitle");
    config.urduBoxName = QStringLiteral("txt_AccountTitleUrdu");
    config.codeLabel = QStringLiteral("A/c No. :");
    config.titleLabelName = QStringLiteral("lbl_TerminalCode");
    config.titleLabel = noun + QStringLiteral(" Name :");
    config.urduLabelName = QStringLiteral("Label7");
    config.urduLabel = noun + QStringLiteral(" Name In Urdu :");
    config.titleMaxLength = 150;
    config.urduMaxLength = 150;
    config.titleMultiLine = true;
    config.urduMultiLine = true;
    config.extraBoxes = partyFields(kind);

    config.gridKeyHeader = QStringLiteral("Code");
    config.gridCodeHeader = QStringLiteral("A/c No.");
    config.gridShowsCode = true;
    config.gridCodeWidth = 1000;
    config.gridNameHeader = noun + QStringLiteral(" Name");
    config.gridNameWidth = 4500;

    config.texts.askCancelAsVoucher();
    config.options.cancelShowsLatest = false;
    config.options.gridRefillRows = 24;
    config.options.gridInsertRows = 6;

    // The chooser and its focus rules are set for customers and suppliers only. Salesmen and
    // transporters keep the default chooser, in line with partyTable(), which gives them no AreaID
    // scope.
    if (partyHasArea(kind)) {
        config.chooser = areaChooser();
        config.newFocusesChooser = true;
        config.cancelFocusesNew = true;
    }

    // An ordinary account gives an empty text and a fixed one gives the reason for the lock. The
    // table's update hook refuses fixed accounts again at the time of writing.
    config.lockedRecord = [](qint64 accountNo) { return isFixedParty(accountNo) ? fixedPartyText() : QString(); };
    // The result true means that the delete is blocked and the user has already been told why.
    // This early check gives a clear message; the beforeDelete hook of partyTable() asks the same
    // question again when the delete runs.
    config.deleteGuard = [](db::Connection& connection, qint64 accountNo, const QString& title) {
        const PartyDeleteBlock block = partyDeleteBlock(connection, accountNo);
        if (block == PartyDeleteBlock::None)
            return false;
        ui::messages().critical(partyDeleteText(block, accountNo, title), QStringLiteral("Delete Confirmation"));
        return true;
    };
    return config;
}

// Takes the parent and session from the settings at the moment of the call and hands them to the
// full version.
catalogue::CodeTitleScreenConfig partyScreen(PartyKind kind)
{
    return partyScreen(kind, partyParent(kind), settings::appSettings().gSessionID);
}

void registerPartyScreens(ui::ScreenRegistry& registry)
{
    registry.add(QStringLiteral("frm_CustomerInfo"), factory(PartyKind::Customer));
    registry.add(QStringLiteral("frm_SupplierInfo"), factory(PartyKind::Supplier));
    registry.add(QStringLiteral("frm_SalemanInfo"), factory(PartyKind::Salesman));
    registry.add(QStringLiteral("frm_TransInfo"), factory(PartyKind::Transporter));
}

} // namespace orvex::parties
