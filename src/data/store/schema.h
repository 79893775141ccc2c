#pragma once

class DbConnection;

// The file's tables, their upgrades from every older version and the first
// rows of a new file. Worker thread, inside the open of DataSource.
class Schema
{
public:
    // The file's user_version; the three tables keep exactly their columns.
    static constexpr int version = 6;

    // The stored version: 0 for a new file.
    static int storedVersion(DbConnection &db);
    // Brings a new or older file to `version` in one exclusive transaction,
    // reading the version again under the lock (another program may have
    // upgraded it meanwhile). Leaves the transaction open when it throws.
    // `sampleRows`: a new database starts with a few sample products and
    // jobs.
    static void bringUpToDate(DbConnection &db, bool sampleRows = true);

private:
    static void create(DbConnection &db, bool sampleRows);
    static void upgrade(DbConnection &db, int oldVersion);
    static void addInitialData(DbConnection &db);
};
