#pragma once

#include <QString>

class DbConnection;
class PgConnection;

// Rows between the shop's file and the shop's server, whole tables at a
// time, keeping their ids. Worker thread.
namespace ServerCopy
{

// Connects to the server and checks that the data may live there: the
// database exists, takes the user, and holds Tellivan's tables of a version
// this program knows or no tables at all. Writes nothing. Throws DataError.
void check(const QString &conninfo, const QString &password);

// Copies every row of the file `from` into the server database named by
// `conninfo`, which must hold no rows of Tellivan's yet (its tables are
// made when missing), in one transaction; the identity keys go on after the
// highest id copied. Then compares the count and the sums of every table on
// both sides, and commits only when they agree. Yields the rows copied.
qint64 moveToServer(DbConnection &from, const QString &conninfo, const QString &password);

// The same onto an open server connection; with `replace`, the rows the
// server holds are deleted first, in the same transaction (a restore).
qint64 copyToServer(DbConnection &from, PgConnection &server, bool replace);

// Writes a Tellivan file at `path` with every row the server holds, read in
// one read-only REPEATABLE READ transaction: one consistent moment.
void writeSnapshot(PgConnection &server, const QString &path);

} // namespace ServerCopy
