#pragma once

#include <array>

class DbConnection;

// The tables of devices and customers, beside the file's own three: the
// units of tracked products, the customers, the links from sales and repairs
// to them, each product's warranty and tracking, and the shop's warranty
// terms. Created when a file is opened without them, as the extra indexes
// are; an older version of the program never names them and reads the file
// as before. Worker thread, inside the open of DataSource.
class DeviceTables
{
public:
    // Every statement that creates them, in order: the one list a server
    // engine maps.
    static const std::array<const char *, 16> statements;
    // The tables, for the open's check.
    static const std::array<const char *, 6> tables;

    // Whether the file lacks one of them.
    static bool missing(DbConnection &db);
    // Creates what is missing in a transaction of its own; throws DataError.
    static void ensure(DbConnection &db);
};
