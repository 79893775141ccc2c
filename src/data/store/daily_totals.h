#pragma once

class DbConnection;

// The per-day sums that the period reports and the charts read, kept by the
// file's own triggers (daily_totals.cpp). Worker thread, inside the open of
// DataSource.
class DailyTotals
{
public:
    // The table and every trigger are there.
    static bool present(DbConnection &db);
    // Makes the table and its triggers anew from the rows when any part is
    // missing. False when they could not be made (only printed): the reads
    // then group the rows.
    static bool ensure(DbConnection &db);
};
