#pragma once

#include "AppSettings.h"

#include <QStringList>
#include <QVariant>

#include <variant>
#include <vector>

namespace orvex::settings {

// How a configuration column is stored, loaded and edited.
enum class ConfigKind {
    Account,       // account number; no value when none is given
    Flag,          // 0 or 1; a check box
    StyleText,     // the chosen entry's text; a list that takes no typed keys
    LedgerIndex,   // the chosen position written as text ("-1" for none)
    ListIndex,     // the chosen position (-1 for none)
    Text,          // trimmed text; no value when blank
    Number,        // a decimal number, loaded rounded to a whole number
};

// Which tab of the configuration screen shows a field.
enum class ConfigTab { System = 0, Accounts = 1 };

// One column of AppConfig: where the loader puts it, what it is when the
// table has no row, and how the configuration screen shows it. The screen
// and the loader both work from this one table.
struct ConfigField {
    using Member = std::variant<std::monostate, qint64 AppSettings::*, bool AppSettings::*, qint16 AppSettings::*,
                                qint32 AppSettings::*, QString AppSettings::*>;

    const char* column;
    ConfigKind kind;
    Member member;              // none for a column the settings state does not hold
    QVariant valueWhenNoRow;    // the loaded value when AppConfig has no row
    const char* control;        // objectName of its box, list or check box; nullptr when not shown
    QString caption;            // label or check-box caption
    QStringList choices;        // list entries, by position
    int maxLength = 0;          // longest text of a box
    const char* button = nullptr;   // account rows: the picture button beside the box
    bool multiLine = false;         // a text box of several lines

    bool loaded() const { return !std::holds_alternative<std::monostate>(member); }
    bool shown() const { return control != nullptr; }
    ConfigTab tab() const { return kind == ConfigKind::Account ? ConfigTab::Accounts : ConfigTab::System; }
};

// Every column of AppConfig that the program reads or writes, in the order
// in which the loader reads them; BackUpAlias (the backup folder, read by
// the backup screens themselves) comes last.
const std::vector<ConfigField>& configFields();

// The field of a column (any letter case); nullptr when there is none.
const ConfigField* configField(const QString& column);

// The configuration row's column holding the backup folder.
inline constexpr const char* kBackupFolderColumn = "BackUpAlias";

// The value a field's member takes from a stored value: the stored form
// converted to the member's type (numbers rounded half to even), or the
// field's empty value (0, false, empty text) when the column holds no value.
// A value that does not convert or fit throws DbError.
void storeConfigValue(AppSettings& settings, const ConfigField& field, const QVariant& stored);

// The member's current value as a QVariant (tests, and screens that compare).
QVariant configValue(const AppSettings& settings, const ConfigField& field);

} // namespace orvex::settings
