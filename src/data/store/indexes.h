#pragma once

#include <array>

class DbConnection;

// Indexes beyond the file's own schema, and the planner's statistics.
// Worker thread, inside the open and the close of DataSource.
class Indexes
{
public:
    struct Extra {
        const char *name;
        const char *sql;
    };
    static const std::array<Extra, 5> extra;

    // How many of the extra indexes the file lacks.
    static int missing(DbConnection &db);
    // Adds the missing ones in a transaction of their own, then refreshes
    // the statistics; a failure is only printed.
    static void ensure(DbConnection &db);
    // PRAGMA optimize; a failure is only printed.
    static void optimize(DbConnection &db);
};
