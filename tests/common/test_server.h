#pragma once

#include "pg_connection.h"

#include <QProcessEnvironment>
#include <QUuid>
#include <QtGlobal>
#include <memory>

// A database of its own on the test server, for the life of this object:
// scripts/test.sh starts a throwaway server and names it in TELLIVAN_TEST_PG
// (a libpq connection string to a database that may create others). Without
// it, available() is false and the server's half of a test is skipped, so
// that a plain ctest runs everything else.
class TestServer
{
public:
    static QString baseConninfo() { return qEnvironmentVariable("TELLIVAN_TEST_PG"); }
    static bool available() { return !baseConninfo().isEmpty(); }

    TestServer()
    {
        // Tests run side by side: each its own database, its name made of
        // hexadecimal digits only.
        m_name = QStringLiteral("t") + QUuid::createUuid().toString(QUuid::Id128).left(20);
        admin()->exec("CREATE DATABASE " + m_name.toLatin1());
    }
    ~TestServer()
    {
        try {
            admin()->exec("DROP DATABASE IF EXISTS " + m_name.toLatin1() + " WITH (FORCE)");
        } catch (const std::exception &e) {
            qWarning("TestServer: %s", e.what());
        }
    }
    TestServer(const TestServer &) = delete;
    TestServer &operator=(const TestServer &) = delete;

    QString conninfo() const { return baseConninfo() + QStringLiteral(" dbname=") + m_name; }
    QString name() const { return m_name; }
    std::unique_ptr<PgConnection> connect() const { return PgConnection::open(conninfo()); }

private:
    static std::unique_ptr<PgConnection> admin() { return PgConnection::open(baseConninfo()); }
    QString m_name;
};
