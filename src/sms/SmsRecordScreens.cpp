/*
 * Describes the ports screen and the phone book screen as data for RecordTableScreen. Each
 * function builds a fresh configuration: the table and its key, the fields in order, the grid
 * columns and the hooks. Both set reloadSettings as their afterWrite hook, so the application
 * settings can be loaded again from the connection it is given.
 */
#include "SmsRecordScreens.h"

#include "GroupNames.h"

#include "platform/modem/PortNames.h"
#include "settings/AppSettings.h"

namespace orvex::sms {

namespace {

// Fills in what every field needs and derives the label's object name from the column, so "ComNo"
// gives "lbl_ComNo". List entries, null values and keepOnNew stay at their defaults; a caller that
// needs them sets them on the returned field.
TableField field(const char* column, const char* box, const char* caption, TableField::Kind kind, int maxLength,
                 const char* missing)
{
    TableField f;
    f.column = QString::fromLatin1(column);
    f.boxName = QString::fromLatin1(box);
    f.labelName = QStringLiteral("lbl_") + f.column;
    f.caption = QString::fromLatin1(caption);
    f.kind = kind;
    f.maxLength = maxLength;
    f.missing = QString::fromLatin1(missing);
    return f;
}

// The first port's SIM number is the number messages are sent from.
void reloadSettings(db::Connection& connection) { settings::loadAppSettings(connection); }

} // namespace

RecordTableConfig portsScreen()
{
    RecordTableConfig c;
    c.screenName = QStringLiteral("frm_PortsInfo");
    c.windowCaption = QStringLiteral(" Ports Information");
    c.heading = QStringLiteral("Ports Information");
    c.table = QStringLiteral("Ports");
    c.key = QStringLiteral("PortID");

    // The order in which fields are added matters: the screen keeps its controls in the same order
    // and finds them by that index.
    c.fields << field("PortName", "txt_PortName", "Port Name :", TableField::Text, 50, " Please Enter The Port Name ");
    // The list stores a copy, so the entries and the null value must be set before the field is
    // added to c.fields.
    TableField port = field("ComNo", "Cmb_PortNo", "Com No :", TableField::OpenList, 100, " Please Enter The Com No ");
    port.entries = {QStringLiteral("1"), QStringLiteral("2")};
    port.nullText = QStringLiteral("0");
    c.fields << port;
    // The queue keeps 20 characters of a number.
    c.fields << field("SimNo", "txt_SimNo", "Sim No :", TableField::Text, 20, " Please Enter The Sim No ");
    TableField rate =
        field("BuadRate", "Cbo_BuadRate", "Buad Rate :", TableField::NumberList, 0, " Please Select A Valid Buad Rate ");
    rate.entries = {QStringLiteral("110"),    QStringLiteral("300"),    QStringLiteral("1200"),   QStringLiteral("2400"),
                    QStringLiteral("4800"),   QStringLiteral("9600"),   QStringLiteral("19200"),  QStringLiteral("38400"),
                    QStringLiteral("57600"),  QStringLiteral("115200"), QStringLiteral("230400"), QStringLiteral("460800"),
                    QStringLiteral("921600")};
    // A stored null is given a rate that is itself one of the entries above.
    rate.nullText = QStringLiteral("9600");
    c.fields << rate;
    c.fields << field("AutoStartonStartup", "Chk_AutoStartPortonStartUp", "Auto Start Port on StartUp",
                      TableField::Check, 0, "");

    // The grid shows three of the five fields; the rate and the auto start appear only in the
    // controls.
    c.grid = {{QStringLiteral("PortName"), QStringLiteral("Port Name"), 2000},
              {QStringLiteral("ComNo"), QStringLiteral("Com No"), 1200},
              {QStringLiteral("SimNo"), QStringLiteral("Sim No"), 1400}};
    // The box name must match the one given to the ComNo field above. The lambda asks for the port
    // names when it is called, not when the configuration is built.
    c.probe = ListProbe{QStringLiteral("Cmd_Refresh"), QStringLiteral("&Refresh"), QStringLiteral("Cmb_PortNo"),
                        [] { return modem::presentPortNames(); }};
    c.afterWrite = reloadSettings;
    return c;
}

RecordTableConfig phoneBookScreen()
{
    RecordTableConfig c;
    c.screenName = QStringLiteral("frm_PhoneBookInfo");
    c.windowCaption = QStringLiteral(" Phone Book Information");
    c.heading = QStringLiteral("Phone Book Information");
    c.table = QStringLiteral("PhoneBook");
    c.key = QStringLiteral("ID");

    c.fields << field("Name", "txt_Name", "Cntct Name :", TableField::Text, 30, " Please Enter The Name ");
    c.fields << field("CellNo", "txt_CellNo", "Cell No :", TableField::NumberText, 11, " Please Enter The Cell No ");
    TableField group =
        field("GroupID", "Cbo_Group", "Group Name :", TableField::IndexList, 0, " Please Select A Valid Group Name   ");
    // The group names are fetched while the configuration is built. registerSmsScreens() calls
    // this function again for each screen it creates, so a newly opened phone book gets the names
    // of that moment, while one already open keeps its own.
    group.entries = groupNames();
    group.nullIndex = 0;
    group.keepOnNew = true;
    c.fields << group;

    c.grid = {{QStringLiteral("Name"), QStringLiteral("Name"), 3000},
              {QStringLiteral("CellNo"), QStringLiteral("Cell No"), 1600}};
    // The rows are ordered by the same column that must be unique, not by the name shown first in
    // the grid.
    c.gridOrder = QStringLiteral("CellNo");
    c.uniqueColumn = QStringLiteral("CellNo");
    c.duplicateText = QStringLiteral("This Cell No. Information Already Exists");
    c.duplicateTitle = QStringLiteral("Repetation Discouraged");
    c.afterWrite = reloadSettings;
    return c;
}

} // namespace orvex::sms
