#include "about_info.h"

#include "app_version.h"
#include "data_manager.h"
#include "link_opener.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString AboutInfo::name()
{
    return QStringLiteral("Tellivan");
}

QString AboutInfo::version()
{
    return QStringLiteral(TELLIVAN_VERSION);
}

QString AboutInfo::licence()
{
    return QStringLiteral("MIT");
}

// The program always works on the default file: nothing lets a user change it.
QString AboutInfo::dataFilePath()
{
    return QDir::toNativeSeparators(QFileInfo(DataManager::defaultDatabasePath()).absoluteFilePath());
}

QString AboutInfo::backupsFolder()
{
    return QDir::toNativeSeparators(backupsFolderFor(DataManager::defaultDatabasePath()));
}

QString AboutInfo::backupsFolderFor(const QString &dataFile)
{
    return QFileInfo(dataFile).absoluteDir().filePath(QStringLiteral("backups"));
}

void AboutInfo::openBackupsFolder() const
{
    openFolder(backupsFolderFor(DataManager::defaultDatabasePath()));
}

// The folder may not exist before the first backup; the file manager must find it.
QCoro::Task<bool> AboutInfo::openFolder(QString folder)
{
    if (!QDir().mkpath(folder))
        co_return false;
    const bool opened = co_await LinkOpener::openIfPossible(QUrl::fromLocalFile(folder));
    co_return opened;
}
