#pragma once

#include <QString>

namespace orvex::db {
class Connection;
}

namespace orvex::settings {

// A rights string holds one rights letter per rights object: the letter at
// index k (from 1) belongs to the object whose ObjectId is k. It is stored
// scrambled at this length.
inline constexpr int RightsStringLength = 500;

// The rights texts the screens look for.
inline constexpr const char* RightsNothing = "NOTHING";
inline constexpr const char* RightsAllowed = "ALLOWED";

// The rights text of one letter, in any letter case: "A" "ALLOWED", "B"
// "ALLOWED, ADD NEW", ... "Q" every action; "N", any other character, an
// empty text or more than one character: "NOTHING".
QString rightsText(const QString& letter);

// The rights text of the login of `employeeCode` for the menu command `menuKey`
// (letter case ignored). "NOTHING" when there is no login, its rights string is
// missing or empty, no rights object carries the key, or the object's position
// lies past the last letter. Reads only; database failures throw DbError.
QString getRights(db::Connection& connection, const QString& menuKey, qint64 employeeCode);

// The rights string, in stored form, that a login of the login type
// `loginTypeId` receives: the type's own string as stored, or the built-in
// default when the type is missing or has none.
QString loginTypeRights(db::Connection& connection, qint64 loginTypeId);

// The built-in default rights string in stored form: it grants nothing.
QString defaultRightsString();

} // namespace orvex::settings
