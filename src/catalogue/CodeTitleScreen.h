#pragma once

#include "CodeTitleRules.h"
#include "CodeTitleTable.h"

#include "platform/ui/RecordEntryScreen.h"
#include "platform/ui/RecordNavigator.h"

#include <QColor>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace orvex::db {
class Connection;
}

namespace orvex::ui {
class DataCombo;
class FlexGrid;
} // namespace orvex::ui

namespace orvex::catalogue {

// A chooser above the record that narrows the table to the rows of one
// parent (areas within the chosen region). Changing it while browsing shows
// the parent's rows; while adding or editing it decides the parent written.
struct ScopeChooser {
    QString column;          // the table's column holding the parent key
    QString comboName;       // "dbc_Region"
    QString labelName;
    QString labelCaption;
    QString listQuery;       // key and name of the parents offered, without ORDER BY
    QString listField;       // shown, and the order of the list
    QString boundColumn;
    QString countQuery;      // counts every parent
    QString noneDefined;     // shown, and the screen closes, when there is none
    // Empty countQuery: the screen stays open without parents and works on
    // the rows of every parent (a party without an area).
};

// A box for one of the table's extra columns, after the Urdu title.
struct ExtraBox {
    enum Kind {
        Text,       // stored trimmed; empty stays an empty text
        Digits,     // a phone number: digits and one point, stored as text
        Number,     // digits and one point, stored as a number; empty gives 0
        Date,       // a date that may be left empty (Null)
    };
    QString column;
    QString boxName;       // "txt_CellNo"
    QString labelName;
    QString caption;       // "Cell No :"
    int maxLength = 25;
    Kind kind = Text;
    // On the code's row, before the flag, instead of after the Urdu title.
    bool besideCode = false;
    // What the box shows cleared (no record shown, and a new record): the
    // text, or for a date box today plus clearedDateDays.
    QString clearedText;
    int clearedDateDays = 0;
    // A text box of several lines (an address).
    bool multiLine = false;
};

// Everything that makes one code-and-title screen out of the design.
struct CodeTitleScreenConfig {
    QString screenName;          // "frm_RegionInfo"
    QString windowCaption;       // " Regions Information"
    QString heading;             // "Regions Information"
    // The picture of the main window's picture list behind the controls.
    QString backgroundKey = QStringLiteral("reportGraphics");
    CodeTitleTable table;

    QString flagBoxName = QStringLiteral("chk_Discontinoue");
    QString flagCaption = QStringLiteral("Discontinue");
    // Ticked stores 0 (categories: the choosers offer Active = 0, so a box
    // captioned "Active" that is ticked must keep the category offered).
    bool flagTickedMeansZero = false;
    // The box's state for a new record.
    bool newFlagTicked = false;
    // The box comes last in the tab order instead of before the title.
    bool flagLastInTabOrder = false;

    QString codeBoxName = QStringLiteral("txt_Code");
    QString titleBoxName = QStringLiteral("txt_Title");
    QString urduBoxName = QStringLiteral("txt_TitleUrdu");
    QString codeLabelName = QStringLiteral("Label2");
    QString codeLabel = QStringLiteral("Code :");
    QString titleLabelName = QStringLiteral("lbl_Title");
    QString titleLabel = QStringLiteral("Title :");
    QString urduLabelName = QStringLiteral("Label3");
    QString urduLabel = QStringLiteral("Title In Urdu :");
    int titleMaxLength = 25;
    int urduMaxLength = 25;
    // The title and the Urdu title in boxes of several lines.
    bool titleMultiLine = false;
    bool urduMultiLine = false;

    // The back colour of the text boxes and the chooser; none: the style's.
    QColor boxColour;
    // The point size of the text boxes but the Urdu one, in bold; 0: the
    // screen's font, the title in 18-point bold.
    qreal boxPoints = 0;

    QString gridKeyHeader = QStringLiteral("PID ");
    QString gridCodeHeader = QStringLiteral("Code");
    QString gridNameHeader;
    bool gridShowsCode = false;
    int gridCodeWidth = 1250;
    int gridNameWidth = 3650;

    ui::RecordEntryTexts texts;
    ui::RecordEntryOptions options;
    std::optional<ScopeChooser> chooser;
    // Boxes of the table's extra columns (each also listed in
    // table.extraColumns).
    QList<ExtraBox> extraBoxes;
    // New puts the focus in the chooser rather than the title.
    bool newFocusesChooser = false;
    // Cancel puts the focus on New rather than in the chooser.
    bool cancelFocusesNew = false;

    // Records the screen must not edit or delete (accounts the system keeps):
    // the refusal's text for the key, empty when the record may be changed.
    std::function<QString(qint64 key)> lockedRecord;
    // Runs before the references are checked: true refuses the delete (it has
    // said why). Gets the key and the title shown.
    std::function<bool(db::Connection&, qint64 key, const QString& title)> deleteGuard;
};

// The code-and-title master-data screen: one table of code, name, Urdu name
// and flag rows, the list of names as navigator, optionally narrowed by a
// parent chooser. Each screen of the design is a configuration of this one.
class CodeTitleScreen final : public ui::RecordEntryScreen {
    Q_OBJECT
public:
    CodeTitleScreen(db::Connection& connection, CodeTitleScreenConfig config, QWidget* parent = nullptr);

    const CodeTitleTable& table() const { return m_config.table; }

protected:
    void loadRecords() override;
    void setFieldsEditable(bool editable) override;
    void clearFields() override;
    void fillFields() override;
    void fillGrid() override;
    bool newRefused() override;
    void prepareNewRecord() override;
    QWidget* firstField() const override;
    bool insertRecord() override;
    bool updateRecord() override;
    void deleteRecord() override;
    bool deleteRefused() override;
    bool editRefused() override;
    void recordShown() override;
    void modeChanged(Mode mode) override;
    QWidget* focusAfterCancel() const override;

private:
    CodeTitleRecord enteredRecord() const;
    bool refused(CodeTitleProblem problem);
    QWidget* boxOfColumn(const QString& column) const;
    bool save(bool adding);
    // Points the table's scope at the chosen parent and the navigator at it.
    void applyScope();
    void rescope();
    QWidget* makeExtraBox(QWidget* parent, const ExtraBox& extra);
    void showExtra(int index, const QVariant& value);
    QVariant extraValue(int index) const;
    QString lockedText() const;

    db::Connection& m_connection;
    CodeTitleScreenConfig m_config;
    ui::RecordNavigator m_navigator;
    QLineEdit* m_code = nullptr;
    QWidget* m_title = nullptr;   // a one-line box or a box of several lines
    QWidget* m_urdu = nullptr;
    QList<QWidget*> m_extras;   // in the order of m_config.extraBoxes
    QCheckBox* m_flag = nullptr;
    ui::DataCombo* m_chooser = nullptr;
    ui::FlexGrid* m_grid = nullptr;
    qint64 m_nextCode = 0;   // found by New before the fields are cleared
};

} // namespace orvex::catalogue
