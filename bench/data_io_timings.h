#pragma once

#include <QString>

// The import of a 10,000-product list against the sqlite3 shell's .import of
// the same file, and the export of every sale of the large file against
// `sqlite3 -csv` of the same query, with the export's peak memory.
namespace DataIoTimings
{

// `dir` holds original.db (the large file); prints a table, returns 0.
int run(const QString &dir, int rounds);

} // namespace DataIoTimings
