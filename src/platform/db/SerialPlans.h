#pragma once

namespace orvex::db {

class Connection;

// While it lives, PostgreSQL plans the connection's statements without
// parallel workers (SQLite has none). For a statement whose parallel plan
// repeats its work in every worker, such as a sum per document that each
// worker builds whole as the inner side of its join: run serially it takes
// one pass instead of one per worker.
class SerialPlans {
public:
    explicit SerialPlans(Connection& connection);
    ~SerialPlans();
    SerialPlans(const SerialPlans&) = delete;
    SerialPlans& operator=(const SerialPlans&) = delete;

private:
    Connection* m_connection = nullptr;
};

} // namespace orvex::db
