#pragma once

#include <QByteArray>

// The jobs' SQL, written once for both engines, in the server's words:
// - placeholders: "?" becomes "$n" in order, "?N" becomes "$N";
// - names written in lowerCamelCase are quoted, so that the server keeps
//   their case (it folds unquoted names to lower case) and a row's columns
//   read by the same names as in the file;
// - the column types of the portable subset: INTEGER becomes BIGINT, REAL
//   DOUBLE PRECISION; in CREATE TABLE a TEXT column compares byte by byte
//   like the file's (COLLATE "C"), "INTEGER PRIMARY KEY [AUTOINCREMENT]" is an
//   identity key that also takes given ids, and WITHOUT ROWID is dropped.
// Quoted texts, quoted names and comments are left as they are.
namespace PgSql
{

struct Translated {
    QByteArray sql;
    int parameters = 0; // the highest $n
};

Translated translate(const QByteArray &sql);

} // namespace PgSql
