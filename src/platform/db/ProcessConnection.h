#pragma once

namespace orvex::db {

class Connection;

// The connection that the screens opened from the menu work on (one per
// process). Start-up sets it once the database is open and clears it before
// the connection goes away; it is not owned here.
void setProcessConnection(Connection* connection);
bool hasProcessConnection();
// Throws DbError when no connection is open.
Connection& processConnection();

} // namespace orvex::db
