#pragma once

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QString>

// What the About dialog shows: the program's name, version and licence, where
// its data file lives and the backups folder beside it.
class AboutInfo : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString licence READ licence CONSTANT)
    Q_PROPERTY(QString dataFilePath READ dataFilePath CONSTANT)
    Q_PROPERTY(QString backupsFolder READ backupsFolder CONSTANT)

public:
    using QObject::QObject;

    static QString name();
    static QString version();
    // An SPDX identifier; the full text ships with the program.
    static QString licence();
    // Full paths in the system's own notation.
    static QString dataFilePath();
    static QString backupsFolder();
    // The folder whose contents are the backups: `backups` beside `dataFile`.
    static QString backupsFolderFor(const QString &dataFile);

    // Shows the backups folder in the file manager (see openFolder).
    Q_INVOKABLE void openBackupsFolder() const;
    // Creates `folder` if needed and opens it, only when the system names a
    // file manager; false when nothing was opened.
    static QCoro::Task<bool> openFolder(QString folder);
};
