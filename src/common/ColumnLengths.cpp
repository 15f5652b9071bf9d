/*
 * Keeps the text column lengths as one table in memory and answers lookups by walking through it,
 * without asking the database. A length changed in the schema therefore has to be changed here
 * too, or the rules that use it will go on applying the old one.
 */
#include "common/ColumnLengths.h"

namespace orvex::common {

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid and callers need no copy. The entries hold plain pointers to string literals, which
// last just as long; a pointer to a temporary string must not be put here. The order of the rows
// has no meaning for the lookup, so one table's columns may stand apart, as those of AppConfig do.
const std::vector<ColumnLength>& columnLengths()
{
    // As the schema declares them, later widenings applied; the migrations'
    // own record last.
    static const std::vector<ColumnLength> lengths{
        {"AppConfig", "DefaultOpeiningPrintStyle", 20},
        {"AppConfig", "DefaultBalanceSheetReportStyle", 20},
        {"AppConfig", "DefaultIncomeReportStyle", 20},
        {"AppConfig", "DefaultCashBookReportStyle", 20},
        {"AppConfig", "DefaultAcLedgerReportStyle", 5},
        {"AppConfig", "SMSHeader", 150},
        {"AppConfig", "SMSFooter", 150},
        {"AppConfig", "Warranty", 786},
        {"AppConfig", "BarCode", 20},
        {"AppConfig", "BackUpAlias", 255},
        {"CompanyInfo", "CompanyName", 100},
        {"CompanyInfo", "ContactName", 50},
        {"CompanyInfo", "LetterHeadFooter", 150},
        {"CompanyInfo", "STNNo", 20},
        {"CompanyInfo", "NTNNo", 20},
        {"SessionInfo", "SessionTitle", 50},
        {"SessionInfo", "Remarks", 150},
        {"Employees", "EmployeeName", 50},
        {"LoginInfo", "LoginName", 50},
        {"LoginInfo", "Password", 255},
        {"LoginInfo", "LoginType", 50},
        {"LoginInfo", "RightsString", 500},
        {"LoginTypes", "TypeName", 50},
        {"LoginTypes", "RightsString", 500},
        {"sec_RightsObjects", "ObjectName", 40},
        {"sec_RightsObjects", "ObjectType", 15},
        {"sec_RightsObjects", "MenuName", 40},
        {"sec_RightsObjects", "ObjectLetters", 20},
        {"RightsObjects", "ObjectName", 40},
        {"RightsObjects", "ObjectType", 15},
        {"RightsObjects", "MenuName", 40},
        {"RightsObjects", "ObjectLetters", 20},
        {"TableRelationships", "TableName", 50},
        {"TableRelationships", "PrimaryKey", 50},
        {"TableRelationships", "ForeignTableName", 50},
        {"TableRelationships", "ForeignKey", 50},
        {"TableRelationships", "ErrorMessage", 255},
        {"Accounts", "AccountTitle", 150},
        {"Accounts", "AccountTitleUrdu", 150},
        {"Accounts", "AccountType", 15},
        {"Accounts", "AccountNature", 10},
        {"Accounts", "Remarks", 150},
        {"Accounts", "CellNo", 25},
        {"Accounts", "Phone", 25},
        {"Accounts", "LiscNo", 10},
        {"Voucher", "VoucherNo", 20},
        {"Voucher", "Remarks", 255},
        {"Voucher", "SVoucherNo", 20},
        {"Voucher", "BillNo", 15},
        {"Voucher", "CustomerName", 30},
        {"Voucher", "FatherName", 30},
        {"VoucherDetails", "DrOrCr", 2},
        {"VoucherDetails", "Remarks", 255},
        {"VoucherDetails", "BatchNo", 20},
        {"VoucherDetails", "VoucherKind", 3},
        {"Orders", "OrderNo", 20},
        {"Orders", "Remarks", 100},
        {"Groups", "GroupName", 25},
        {"Groups", "GroupNameUrdu", 25},
        {"Company", "CompanyName", 25},
        {"Company", "CompanyNameUrdu", 25},
        {"Rack", "RackName", 25},
        {"Rack", "RackNameUrdu", 25},
        {"Combos", "ComboName", 25},
        {"Combos", "ComboNameUrdu", 25},
        {"Region", "RegionName", 25},
        {"Region", "RegionNameUrdu", 25},
        {"Area", "AreaName", 30},
        {"Area", "AreaNameUrdu", 50},
        {"Items", "BarCode", 30},
        {"Items", "ItemName", 75},
        {"Items", "ItemNameUrdu", 75},
        {"ComRecords", "FromNo", 21},
        {"ComRecords", "ToNo", 21},
        {"ComRecords", "Body", 500},
        {"ComRecords", "HostName", 50},
        {"ComLeftOnSim", "SimNo", 21},
        {"ComLeftOnSim", "FromNo", 21},
        {"ComLeftOnSim", "ModemTime", 19},
        {"ComLeftOnSim", "Body", 500},
        {"ComLeftOnSim", "Imsi", 15},
        {"AppConfig", "BackupPasswordHash", 255},
        {"SchemaVersion", "Name", 200},
        {"Ports", "PortName", 50},
        {"Ports", "ComNo", 100},
        {"Ports", "SimNo", 20},
        {"PhoneBook", "Name", 30},
        {"PhoneBook", "CellNo", 20},
        {"MobileSeries", "City", 50},
        {"MobileSeries", "Network", 50},
        {"MobileSeries", "SeriesCode", 20},
        {"StudentsInfo", "RollNo", 20},
        {"StudentsInfo", "StudentName", 50},
        {"StudentsInfo", "FatherName", 50},
        {"StudentsInfo", "CellNo", 20},
        {"StudentsInfo", "PhoneNo", 20},
    };
    return lengths;
}

// Both names are needed, since the same column name occurs with different lengths: CompanyName is
// 100 in CompanyInfo but 25 in Company.
int columnLength(const QString& table, const QString& column)
{
    // The first match wins, so a second row for the same table and column would have no effect;
    // change the existing row instead. The walk is linear, which is fine for a list this short.
    for (const ColumnLength& entry : columnLengths()) {
        // Case is ignored on both names, so "items" and "ITEMNAME" find the Items row and give 75.
        // Blanks are not trimmed, and a name with one at its end finds nothing.
        if (table.compare(QLatin1String(entry.table), Qt::CaseInsensitive) == 0 &&
            column.compare(QLatin1String(entry.column), Qt::CaseInsensitive) == 0)
            return entry.length;
    }
    // Here 0 means that no length is known, not that the column holds no text. A caller has to
    // test for it before using the result as a limit, or it would refuse every text.
    return 0;
}

} // namespace orvex::common
