#pragma once

#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <sqlite3.h>

// Turns the data file at `path` into what a writer killed mid-transaction
// leaves: part of a change written into the file and the journal that undoes
// it (a hot journal) beside it. The interrupted change adds 1000 to every
// product's quantity and a thousand large rows. Returns false when the image
// could not be made.
inline bool leaveHotJournal(const QString &path)
{
    const QString image = path + QStringLiteral(".crash");
    const QString journal = path + QStringLiteral("-journal");
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    // A tiny cache spills the change into the file before any commit.
    const bool written =
        sqlite3_exec(db,
                     "PRAGMA cache_size = 2; BEGIN IMMEDIATE; UPDATE products SET quantity = quantity + 1000; "
                     "CREATE TABLE filler (b BLOB); "
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                     "INSERT INTO filler SELECT randomblob(2000) FROM n",
                     nullptr, nullptr, nullptr) == SQLITE_OK;
    // The files as they stand at this moment are what a crash leaves.
    QFile::remove(image);
    QFile::remove(image + QStringLiteral("-journal"));
    const bool copied = QFile::copy(path, image) && QFile::copy(journal, image + QStringLiteral("-journal"));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    QFile::remove(path);
    QFile::remove(journal);
    return written && copied && QFile::rename(image, path) &&
           QFile::rename(image + QStringLiteral("-journal"), journal);
}

// Writes random bytes over every page of the file at `path` but the first
// (the header and the list of tables): the file still opens, its tables no
// longer read. False when the file has no second page.
inline bool scrambleAllButFirstPage(const QString &path, int pageSize = 4096)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || file.size() <= pageSize)
        return false;
    QByteArray noise(pageSize, Qt::Uninitialized);
    for (qint64 at = pageSize; at < file.size(); at += pageSize) {
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(noise.data()), pageSize / 4);
        file.seek(at);
        file.write(noise);
    }
    return true;
}
