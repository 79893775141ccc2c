#pragma once

#include "data_manager.h"
#include "run_task.h"

#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

// Points the data layer at a fresh database file in a temporary folder for
// the life of this object. The file is created by the first data operation.
// A second connection (exec) lets a test inject failures, for example a
// trigger that aborts an update.
class TestDatabase
{
public:
    explicit TestDatabase(const QString &fileName = QStringLiteral("tellivan.db")) : m_path(m_dir.filePath(fileName))
    {
        DataManager::useDatabasePath(m_path);
    }
    ~TestDatabase() { DataManager::useDatabasePath(QString()); }
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    QString path() const { return m_path; }
    QString dir() const { return m_dir.path(); }

    // Runs SQL on a connection of its own; returns false (and warns) on error.
    bool exec(const QString &sql) const
    {
        sqlite3 *db = nullptr;
        bool ok = sqlite3_open(m_path.toUtf8().constData(), &db) == SQLITE_OK;
        // A read still on the worker (a chart, a card) holds the file for a
        // moment: wait for it as the program does, rather than fail at once.
        sqlite3_busy_timeout(db, DataManager::busyTimeoutMs);
        char *error = nullptr;
        ok = ok && sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) == SQLITE_OK;
        if (!ok)
            qWarning("TestDatabase::exec: %s", error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        sqlite3_close(db);
        return ok;
    }

    // Closes the data layer's handle, so the next operation opens the file anew.
    void reopen() const { DataManager::useDatabasePath(m_path); }

private:
    QTemporaryDir m_dir;
    QString m_path;
};
