/*
 * Stores the choice between data file and server as one key in an INI file, where a missing or
 * empty key means the file.
 */
#include "data_source_choice.h"

#include "data_manager.h"

#include <QFileInfo>
#include <QSettings>

namespace
{
QSettings choice()
{
    const QString folder = QFileInfo(DataManager::defaultDatabasePath()).absolutePath();
    return QSettings(folder + QStringLiteral("/data_source.ini"), QSettings::IniFormat);
}
const QString serverKey = QStringLiteral("server/conninfo");
} // namespace

QString DataSourceChoice::savedServer()
{
    return choice().value(serverKey).toString();
}

void DataSourceChoice::saveServer(const QString &conninfo)
{
    QSettings settings = choice();
    settings.setValue(serverKey, conninfo);
    settings.sync();
}

void DataSourceChoice::saveFile()
{
    QSettings settings = choice();
    settings.remove(serverKey);
    settings.sync();
}

void DataSourceChoice::apply()
{
    // With nothing saved the data layer is not called at all, so its own default stays in force.
    const QString conninfo = savedServer();
    if (!conninfo.isEmpty())
        DataManager::useServer(conninfo);
}
