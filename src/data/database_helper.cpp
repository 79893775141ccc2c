#include "database_helper.h"

#include <sqlite3.h>

void DatabaseHelper::prepare()
{
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_close(db);
}
