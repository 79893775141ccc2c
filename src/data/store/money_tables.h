#pragma once

#include <array>

class DbConnection;

// The tables of money at the counter: tickets and their lines, the
// movements of money, and the drawer's sessions. Created when a file is
// opened without them; an older version of the program never names them and
// reads the file as before. Worker thread, inside the open of DataSource.
class MoneyTables
{
public:
    static const std::array<const char *, 9> statements;

    // Creates what is missing in a transaction of its own; a failure (a
    // read-only file, a full disk) is only printed.
    static void ensure(DbConnection &db);
};
