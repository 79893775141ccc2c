#pragma once

#include <QString>

// Owns the shop's database file (see database_helper.cpp).
class DatabaseHelper
{
public:
    // Start-up preparation: opens an in-memory database and closes it again,
    // so that the SQLite library is loaded before any database work.
    static void prepare();
};
