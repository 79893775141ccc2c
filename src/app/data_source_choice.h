#pragma once

#include <QString>

// Where this computer's Tellivan keeps the shop's data: the file (the
// default) or the shop's server. The choice is kept beside the data file's
// default place, as a libpq connection string without a password; the
// password stays in libpq's own password file (~/.pgpass, or
// %APPDATA%\postgresql\pgpass.conf on Windows), never here.
namespace DataSourceChoice
{

// The saved server's connection string, or an empty text for the file.
QString savedServer();
void saveServer(const QString &conninfo);
void saveFile();
// Points the data layer at the saved choice. Interface thread, at start.
void apply();

} // namespace DataSourceChoice
