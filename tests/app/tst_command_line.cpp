// Runs the real program: its command line, and a second start beside a
// window. Each test gets a home, data folder and runtime folder of its own.
#include "crashed_files.h"
#include "data_error.h"
#include "data_manager.h"
#include "future_wait.h"
#include "immutable.h"
#include "older_files.h"
#include "test_server.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <sqlite3.h>
#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/types.h>
#endif

namespace
{

// What one run of the program left behind. The -1 stays when the program could not be started or
// did not end in time, and no test expects it, so such a run fails the comparison of its code.
struct Outcome {
    int code = -1;
    QString out, err;
};

// Each run is a new process, so the only things that carry over from one run to the next are the
// files below m_home. A test therefore builds its history by calling run() in order: first a
// restore, then a backup of what it restored.
class Machine
{
public:
    Machine()
    {
        // Only the outer folders are made here. TellivanData inside "data" is left to the program,
        // which lets a test check that a command did not create the data file.
        QDir(m_home.path()).mkpath(QStringLiteral("data"));
        QDir(m_home.path()).mkpath(QStringLiteral("runtime"));
        // An XDG runtime folder has to be open to its owner alone (0700). Qt warns about other
        // permissions, and a warning on standard error could upset the tests that expect it empty
        // or one line long.
        QFile::setPermissions(m_home.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Has to match the path the program builds from XDG_DATA_HOME, which prepare() points at the
    // "data" folder.
    QString dataFile() const { return m_home.filePath(QStringLiteral("data/TellivanData/tellivan.db")); }
    QString file(const QString &name) const { return m_home.filePath(name); }

    // Without a display: as a scheduled task runs the program. `unset`: the
    // variables a scheduled task lacks.
    void prepare(QProcess &process, bool display = true, const QStringList &unset = {}) const
    {
        // Starts from the caller's environment so that library and program paths still work, then
        // replaces whatever would lead to the real user's files.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // QT_QPA_PLATFORM goes too: left over from the caller, it could still give the program a
        // platform to open a window on, and the run would no longer show that a command works
        // without one.
        if (!display) {
            for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
                env.remove(QString::fromLatin1(name));
        }
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.filePath(QStringLiteral("runtime")));
        if (display)
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Qt Quick then draws without a graphics card or OpenGL.
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        // Comes after the inserts, so that `unset` can also take away a variable set above, such
        // as XDG_RUNTIME_DIR.
        for (const QString &name : unset)
            env.remove(name);
        process.setProcessEnvironment(env);
        // TELLIVAN is a macro that has to expand to a string literal, the program's path, because
        // QStringLiteral accepts nothing else.
        process.setProgram(QStringLiteral(TELLIVAN));
    }

    Outcome run(const QStringList &arguments, bool display = true, const QStringList &unset = {}) const
    {
        QProcess process;
        prepare(process, display, unset);
        process.setArguments(arguments);
        process.start();
        Outcome outcome;
        // False means a failed start as well as 30 seconds gone by. The outcome then keeps its -1,
        // and the QProcess destructor kills a program that is still running.
        if (!process.waitForFinished(30000))
            return outcome;
        outcome.code = process.exitCode();
        outcome.out = QString::fromUtf8(process.readAllStandardOutput());
        outcome.err = QString::fromUtf8(process.readAllStandardError());
        return outcome;
    }

    // Makes a database by running all the statements in `sql`, separated by semicolons. A file
    // that already has this name is opened and added to, not replaced, so use a name once per
    // Machine. The database is closed before the path is returned, so the program meets a complete
    // file that nobody has locked.
    QString makeFile(const QString &name, const char *sql) const
    {
        const QString path = file(name);
        sqlite3 *db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return path;
    }

    // Waits until a started window holds its lock: a restore (of a file
    // that does not exist, so nothing changes) answers 3 from then on.
    bool windowIsUp() const
    {
        // Up to 100 tries with a pause of 100 ms after each, so it gives up after 10 seconds plus
        // the time the runs themselves take. The file named here does not exist, so an answer of 3
        // also shows that the lock is looked at before the file.
        for (int i = 0; i < 100; ++i) {
            if (run({QStringLiteral("--restore"), file(QStringLiteral("no-such.db"))}, false).code == 3)
                return true;
            // qWait keeps the event loop going, so the caller's QProcess objects go on being
            // served between the tries.
            QTest::qWait(100);
        }
        return false;
    }

private:
    // Deletes the whole home when the Machine goes. Declare a QProcess or anything else that uses
    // the folder after the Machine, so that it is destroyed first.
    QTemporaryDir m_home;
};

} // namespace

// Every test builds its own Machine, so the tests share no state and can run in any order. The
// exit codes they hold the program to: 0 for done, 1 for a wrong command line or a target or
// server that cannot be used, 2 for an input file that is refused, 3 for a window that holds the
// lock.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void helpListsBothCommands()
    {
        Machine machine;
        const Outcome help = machine.run({QStringLiteral("--help")});
        QCOMPARE(help.code, 0);
        QVERIFY(help.out.contains(QStringLiteral("--backup <PATH>")));
        QVERIFY(help.out.contains(QStringLiteral("--restore <PATH>")));
        // Asking for help must not create the data file as a side effect.
        QVERIFY(!QFileInfo::exists(machine.dataFile()));
        // --help lists --help-all, which answers too.
        QVERIFY(help.out.contains(QStringLiteral("--help-all")));
        const Outcome all = machine.run({QStringLiteral("--help-all")});
        QCOMPARE(all.code, 0);
        QVERIFY(all.out.contains(QStringLiteral("--backup <PATH>")));
    }

    // --use-server checks and saves the server (exit 1 with the reason when
    // it cannot be used); every command then acts on it; --move-to-server
    // copies the file's rows first; --use-file goes back to the file.
    void theDataMovesToTheShopsServerAndBack()
    {
        if (!TestServer::available())
            QSKIP("no test server (TELLIVAN_TEST_PG)");
        Machine machine;
        TestServer server;
        // Reads the saved choice afresh at each call. A file that cannot be opened gives an empty
        // text, so "nothing saved yet" needs no case of its own.
        const auto saved = [&] {
            QFile choice(machine.file(QStringLiteral("data/TellivanData/data_source.ini")));
            return choice.open(QIODevice::ReadOnly) ? QString::fromUtf8(choice.readAll()) : QString();
        };
        const QString missing = TestServer::baseConninfo() + QStringLiteral(" dbname=no_such_database");
        const Outcome noDatabase = machine.run({QStringLiteral("--use-server"), missing}, false);
        QCOMPARE(noDatabase.code, 1);
        QVERIFY2(noDatabase.err.contains(QStringLiteral("does not exist")), qPrintable(noDatabase.err));
        // A connection text with a password in it is refused, and the message must not repeat the
        // password, since standard error often ends up in a log.
        const Outcome withPassword =
            machine.run({QStringLiteral("--use-server"), server.conninfo() + QStringLiteral(" password=secret")}, false);
        QCOMPARE(withPassword.code, 1);
        QVERIFY(!withPassword.err.contains(QStringLiteral("secret")));
        // Checked after both refusals: a server that was turned down must not become the saved
        // choice.
        QVERIFY(saved().isEmpty());

        // The file's five sample products move; the file stays.
        QCOMPARE(machine.run({QStringLiteral("--export"), QStringLiteral("products"), machine.file(QStringLiteral("f.csv"))}, false).code, 0);
        // The export above ran while the file was still the source, so f.csv holds the rows as
        // they were before the move.
        const Outcome moved = machine.run({QStringLiteral("--move-to-server"), server.conninfo()}, false);
        QCOMPARE(moved.code, 0);
        QVERIFY2(moved.out.contains(QStringLiteral("8")), qPrintable(moved.out)); // 5 products and 3 repairs
        QVERIFY(saved().contains(server.name()));
        // The same export command, with no source named, now reads the server because the choice
        // was saved. Equal bytes in s.csv and f.csv mean that values and order came through the
        // move unchanged.
        QCOMPARE(machine.run({QStringLiteral("--export"), QStringLiteral("products"), machine.file(QStringLiteral("s.csv"))}, false).code, 0);
        QCOMPARE(bytesOf(machine.file(QStringLiteral("s.csv"))), bytesOf(machine.file(QStringLiteral("f.csv"))));
        // A backup of the server is a file.
        const QString copy = machine.file(QStringLiteral("server.db"));
        QCOMPARE(machine.run({QStringLiteral("--backup"), copy}, false).code, 0);
        QCOMPARE(waitForTask(DataManager::inspectFile(copy)).products, 5);

        QCOMPARE(machine.run({QStringLiteral("--use-file")}, false).code, 0);
        QVERIFY(!saved().contains(server.name()));
        // Going back to a server that already holds the rows needs no second move.
        QCOMPARE(machine.run({QStringLiteral("--use-server"), server.conninfo()}, false).code, 0);
        QVERIFY(saved().contains(server.name()));
        // The two options contradict each other, so together they are refused rather than one of
        // them winning.
        QCOMPARE(machine.run({QStringLiteral("--use-server"), server.conninfo(), QStringLiteral("--use-file")}, false).code, 1);
    }

    void restoreThenBackupAndTheirMistakes()
    {
        Machine machine;
        // Nothing to copy yet: the data file is never created by a backup.
        const Outcome none = machine.run({QStringLiteral("--backup"), machine.file(QStringLiteral("x.db"))});
        QCOMPARE(none.code, 1);
        QVERIFY(!QFileInfo::exists(machine.dataFile()));

        // A version 3 file goes in and the checks below find version 6 with the same three
        // products: a restore also brings an older file up to the current version.
        const QString old = machine.makeFile(QStringLiteral("old.db"), version3File);
        const Outcome restored = machine.run({QStringLiteral("--restore"), old});
        QCOMPARE(restored.code, 0);
        QVERIFY2(restored.out.contains(old), qPrintable(restored.out));
        QCOMPARE(waitForTask(DataManager::inspectFile(machine.dataFile())).version, 6);
        QCOMPARE(waitForTask(DataManager::inspectFile(machine.dataFile())).products, 3);

        const QString copy = machine.file(QStringLiteral("copy.db"));
        const Outcome backup = machine.run({QStringLiteral("--backup"), copy});
        QCOMPARE(backup.code, 0);
        // Exactly one line, so a scheduled task adds one line to its log for each backup.
        QCOMPARE(backup.out.count(u'\n'), 1);
        QVERIFY(backup.out.contains(copy));
        QVERIFY(backup.err.isEmpty());
        QCOMPARE(waitForTask(DataManager::inspectFile(copy)).products, 3);

        // A file that fails a check: one line on standard error, nothing changed.
        const QByteArray before = bytesOf(machine.dataFile());
        // 4096 bytes of the letter n: as long as a common SQLite page, but without the "SQLite
        // format 3" header that a database file begins with.
        QFile text(machine.file(QStringLiteral("notes.db")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write(QByteArray(4096, 'n'));
        text.close();
        const Outcome refused = machine.run({QStringLiteral("--restore"), text.fileName()});
        QCOMPARE(refused.code, 2);
        QVERIFY(refused.out.isEmpty());
        QCOMPARE(refused.err.count(u'\n'), 1);
        QVERIFY2(refused.err.contains(QStringLiteral("not a Tellivan data file")), qPrintable(refused.err));
        QCOMPARE(bytesOf(machine.dataFile()), before);

        // A command without its path, then two commands at once: both are mistakes in the command
        // line, hence 1 and not the 2 of a refused file.
        QCOMPARE(machine.run({QStringLiteral("--backup")}).code, 1);
        QCOMPARE(machine.run({QStringLiteral("--backup"), copy, QStringLiteral("--restore"), old}).code, 1);
        // A mistyped option is refused, not taken for a start of the window.
        const Outcome mistyped = machine.run({QStringLiteral("--bakup"), copy});
        QCOMPARE(mistyped.code, 1);
        QVERIFY2(mistyped.err.contains(QStringLiteral("bakup")), qPrintable(mistyped.err));
    }

    void importAndExportAndTheirExitCodes()
    {
        Machine machine;
        const QString list = machine.file(QStringLiteral("list.csv"));
        QFile csv(list);
        QVERIFY(csv.open(QIODevice::WriteOnly));
        // Semicolons between cells, a decimal comma and a French category name, as a spreadsheet
        // set to another language writes them. The header counts as row 1, so Cable is row 2 and
        // Bad, with its quantity of -1, is the "Row 3" of the message below. The refused row does
        // not stop the other two from being added.
        csv.write("Name;Quantity;Purchase price;Selling price;Category\r\nCable;3;100,5;150;accessories\r\n"
                  "Bad;-1;1;2;phones\r\nCase;2;10;20;Accessoires\r\n");
        csv.close();
        QFile notes(machine.file(QStringLiteral("notes.txt")));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("dear diary\n");
        notes.close();

        // Text without the expected columns and a file that does not exist both count as input
        // that cannot be used: 2.
        QCOMPARE(machine.run({QStringLiteral("--import-products"), notes.fileName()}).code, 2);
        QCOMPARE(machine.run({QStringLiteral("--import-products"), machine.file(QStringLiteral("none.csv"))}).code, 2);
        const Outcome dry = machine.run({QStringLiteral("--import-products"), list, QStringLiteral("--dry-run")});
        QCOMPARE(dry.code, 0);
        QVERIFY2(dry.out.contains(QStringLiteral("Products added: 2\n")), qPrintable(dry.out));
        QVERIFY(dry.out.contains(QStringLiteral("Row 3: Refused: a negative quantity (-1)\n")));
        QCOMPARE(waitForTask(DataManager::inspectFile(machine.dataFile())).products, 5); // the sample products only
        // The same list without --dry-run: 5 sample products and the 2 accepted rows make 7.
        QCOMPARE(machine.run({QStringLiteral("--import-products"), list}).code, 0);
        QCOMPARE(waitForTask(DataManager::inspectFile(machine.dataFile())).products, 7);

        const QString products = machine.file(QStringLiteral("products.csv"));
        const QString report = machine.file(QStringLiteral("report.xlsx"));
        const QStringList span = {QStringLiteral("--from"), QStringLiteral("2024-01-01"), QStringLiteral("--to"),
                                  QStringLiteral("2024-12-31")};
        // The rows run in this order on one Machine and depend on it: the first products export
        // creates the file that the second may replace and the sales export may not. The last rows
        // are refused for a missing folder, for a span that ends before it begins, and for a kind
        // of export that does not exist.
        const struct {
            QStringList arguments;
            int code;
        } exports[] = {
            {{QStringLiteral("products"), products}, 0},
            {{QStringLiteral("products"), products}, 0}, // its own earlier export is replaced
            {{QStringLiteral("sales"), products}, 1},    // an export of another kind is not
            {QStringList{QStringLiteral("report"), report} + span, 0},
            {QStringList{QStringLiteral("report"), report} + span, 0},
            {{QStringLiteral("report"), list}, 1}, // nor any other file
            {{QStringLiteral("repairs"), machine.file(QStringLiteral("no/such/folder/r.csv"))}, 1},
            {{QStringLiteral("sales"), machine.file(QStringLiteral("s.csv")), QStringLiteral("--from"),
              QStringLiteral("2024-12-01"), QStringLiteral("--to"), QStringLiteral("2024-11-01")},
             1},
            {{QStringLiteral("stock"), machine.file(QStringLiteral("s.csv"))}, 1},
        };
        // QVERIFY2 instead of QCOMPARE, so that a failure names the arguments of its row.
        for (const auto &e : exports) {
            const Outcome outcome = machine.run(QStringList{QStringLiteral("--export")} + e.arguments);
            QVERIFY2(outcome.code == e.code, qPrintable(e.arguments.join(u' ') + u'\n' + outcome.err));
        }
        // The refused sales export left this file as it was. The price read as 100,5 is written as
        // 100.5 and 150 as 150.0, so the decimal sign does not follow the list that was imported.
        QVERIFY(bytesOf(products).contains("\"Cable\",3,100.5,150.0,,\"Accessories\"")); // no barcode: an empty cell
        QVERIFY(bytesOf(list).startsWith("Name;"));
    }

    // What a scheduled task meets: each case with its exit code, and whether
    // the data file must come out byte-identical.
    void commandLineCases_data()
    {
        // `state` says what commandLineCases() prepares before the run, and `saying` is text that
        // standard error has to contain. Words in capitals, such as COPY or NOTES, stand for paths
        // that are known only once the Machine exists. The states "notes" and "hollow" have no
        // step of their own, because those files are made for every row.
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("saying");
        const QString copy = QStringLiteral("COPY");
        QTest::newRow("backup after a crash left a journal")
            << "hotjournal" << QStringList{QStringLiteral("--backup"), copy} << 0 << "";
        QTest::newRow("backup over a file that is not a backup")
            << "notes" << QStringList{QStringLiteral("--backup"), QStringLiteral("NOTES")} << 1 << "notes.txt";
        QTest::newRow("backup over yesterday's backup")
            << "backup" << QStringList{QStringLiteral("--backup"), copy} << 0 << "";
        // The file has the right table names and the right version number, but its tables have
        // only an id. Neither the names nor the number may be enough for a restore.
        QTest::newRow("restore of a file without its columns")
            << "hollow" << QStringList{QStringLiteral("--restore"), QStringLiteral("HOLLOW")} << 2 << "";
        // This row and the next two are near misses of a real command. They must end with the
        // usage text, as a scheduled task would otherwise seem to have made its backup.
        QTest::newRow("one dash") << "" << QStringList{QStringLiteral("-backup"), copy} << 1 << "Usage:";
        QTest::newRow("no dash") << "" << QStringList{QStringLiteral("backup"), copy} << 1 << "Usage:";
        QTest::newRow("short unknown option") << "" << QStringList{QStringLiteral("-v")} << 1 << "Usage:";
        // Qt takes -platform and its value out of the arguments for itself, which leaves only the
        // stray x to be refused.
        QTest::newRow("the toolkit's option and a stray word")
            << "" << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("x")} << 1
            << "Usage:";
        QTest::newRow("backup and import at once")
            << "" << QStringList{QStringLiteral("--backup"), copy, QStringLiteral("--import-products"), QStringLiteral("NOTES")}
            << 1 << "Usage:";
        // Where a backup may be written, and what a restore accepts.
        QTest::newRow("backup of a damaged data file over a good backup")
            << "damaged" << QStringList{QStringLiteral("--backup"), copy} << 1
            << "The data file is damaged, so no backup was made";
        QTest::newRow("backup over another program's file with a products table")
            << "" << QStringList{QStringLiteral("--backup"), QStringLiteral("FOREIGN")} << 1
            << "A file that is not a Tellivan backup already stands here";
        // SQLite has to roll an unfinished journal back into the database before it can be read,
        // and that needs a folder it can write to. DATAFOLDER is replaced by the real path in the
        // test.
        QTest::newRow("backup after a crash, the data folder read-only")
            << "readonlyjournal" << QStringList{QStringLiteral("--backup"), copy} << 1
            << "This folder cannot be written to: DATAFOLDER";
        QTest::newRow("restore of another program's file with a products table")
            << "" << QStringList{QStringLiteral("--restore"), QStringLiteral("FOREIGN")} << 2
            << "This file is not a Tellivan data file";
        QTest::newRow("restore of a version 6 file with an extra required column")
            << "" << QStringList{QStringLiteral("--restore"), QStringLiteral("EXTRA")} << 2
            << "This file is not a Tellivan data file";
        // An option that only adds to a command is refused alone, with the usage of the command it
        // belongs to; --from below is treated the same way.
        QTest::newRow("--dry-run alone")
            << "" << QStringList{QStringLiteral("--dry-run")} << 1 << "Usage: --import-products FILE [--dry-run]";
        QTest::newRow("--from alone")
            << "" << QStringList{QStringLiteral("--from"), QStringLiteral("2024-01-01")} << 1 << "Usage: --export";
        QTest::newRow("import with a stray word")
            << "" << QStringList{QStringLiteral("--import-products"), QStringLiteral("NOTES"), QStringLiteral("x")} << 1
            << "";
    }

    // Prepares the row's state, puts real paths in place of the words in capitals, notes the bytes
    // of the files at stake, runs the program once without a display and compares. A successful
    // row must write a backup to COPY, because that is the file inspected afterwards.
    void commandLineCases()
    {
        QFETCH(QString, state);
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, saying);
        Machine machine;
        // Gives every row the same start: a current data file with three products, instead of the
        // sample ones.
        QCOMPARE(
            machine.run({QStringLiteral("--restore"), machine.makeFile(QStringLiteral("old.db"), version3File)}, false)
                .code,
            0);
        const QString notes = machine.file(QStringLiteral("notes.txt"));
        {
            QFile file(notes);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("the shop's notes\n");
        }
        const QString copy = machine.file(QStringLiteral("copy.db"));
        const QString dataFolder = QFileInfo(machine.dataFile()).absolutePath();
        // Done after the restore above, and nothing may open the database between here and the run
        // under test: the first SQLite connection to read it would roll the journal back and the
        // case would be gone.
        if (state == u"hotjournal" || state == u"readonlyjournal")
            QVERIFY(leaveHotJournal(machine.dataFile()));
        // "damaged" needs the good backup too, and it has to be made before the scrambling below,
        // since a damaged data file refuses to be backed up.
        if (state == u"backup" || state == u"damaged")
            QCOMPARE(machine.run({QStringLiteral("--backup"), copy}, false).code, 0);
        if (state == u"damaged")
            QVERIFY(scrambleAllButFirstPage(machine.dataFile()));
        // Optional because only one state needs it. It is declared after the Machine and so
        // destroyed before it; the temporary home cannot be deleted while a folder in it is
        // immutable.
        std::optional<Immutable> readOnlyFolder;
        if (state == u"readonlyjournal") {
            readOnlyFolder.emplace(dataFolder);
            if (!readOnlyFolder->isSet())
                QSKIP("This file system does not make folders immutable for this user");
            saying.replace(QStringLiteral("DATAFOLDER"), dataFolder);
        }
        // Empty when there is no copy yet. The check after a failed run uses the same expression,
        // so it also catches a backup that was refused but still left a new file with content.
        const QByteArray copyBefore = QFileInfo::exists(copy) ? bytesOf(copy) : QByteArray();
        const QString foreign = machine.makeFile(QStringLiteral("foreign.db"),
                                                 "CREATE TABLE products (sku TEXT PRIMARY KEY, title TEXT, price REAL);"
                                                 "INSERT INTO products VALUES ('A1', 'Lamp', 12.5);");
        const QByteArray foreignBefore = bytesOf(foreign);
        const QString extra = machine.makeFile(QStringLiteral("extra.db"), version6WithARequiredColumn);
        const QString hollow = machine.makeFile(QStringLiteral("hollow.db"),
                                                "CREATE TABLE products (id INTEGER PRIMARY KEY);"
                                                "CREATE TABLE repairs (id INTEGER PRIMARY KEY);"
                                                "CREATE TABLE sales (id INTEGER PRIMARY KEY); PRAGMA user_version = 6");
        // Compares whole arguments, so options and ordinary words pass through unchanged.
        for (QString &argument : arguments)
            argument = argument == u"COPY"      ? copy
                       : argument == u"NOTES"   ? notes
                       : argument == u"HOLLOW"  ? hollow
                       : argument == u"FOREIGN" ? foreign
                       : argument == u"EXTRA"   ? extra
                                                : argument;
        // Read last, so that it includes the damage or the crash prepared above and the comparison
        // shows only what the run itself did.
        const QByteArray data = bytesOf(machine.dataFile());

        const Outcome outcome = machine.run(arguments, false);
        QVERIFY2(outcome.code == code, qPrintable(QStringLiteral("%1: %2").arg(outcome.code).arg(outcome.err)));
        QVERIFY2(outcome.err.contains(saying), qPrintable(outcome.err));
        if (code == 0) {
            QVERIFY(outcome.err.isEmpty());
            QCOMPARE(waitForTask(DataManager::inspectFile(copy)).products, 3);
        } else {
            // A failed run must leave even a damaged or half-written data file exactly as it found
            // it.
            QCOMPARE(bytesOf(machine.dataFile()), data);
            // Nothing the owner had is replaced: neither a good backup nor another program's file.
            QCOMPARE(QFileInfo::exists(copy) ? bytesOf(copy) : QByteArray(), copyBefore);
        }
        // Checked for every row, whether it succeeded or not: no command may touch these two
        // files.
        QCOMPARE(bytesOf(notes), QByteArray("the shop's notes\n"));
        QCOMPARE(bytesOf(foreign), foreignBefore);
    }

    void secondStartHandsOverAndAWindowBlocksRestore()
    {
        Machine machine;
        const QString old = machine.makeFile(QStringLiteral("old.db"), version3File);
        // Has to come before the window starts; from then on a restore answers 3.
        QCOMPARE(machine.run({QStringLiteral("--restore"), old}).code, 0);

        QProcess window;
        machine.prepare(window);
        window.start();
        // Only says that the process exists. The lock is taken some time later, which is why
        // windowIsUp() follows.
        QVERIFY(window.waitForStarted());
        QVERIFY(machine.windowIsUp());

        // Ending with 0 while the first window still runs is the sign of a handover; a second
        // window of its own would run past the 20 seconds.
        QProcess second;
        machine.prepare(second);
        second.start();
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(window.state(), QProcess::Running);

        // Compared again at the very end, so one check covers the blocked restores, the dry run,
        // the backup and both killed windows.
        const QByteArray before = bytesOf(machine.dataFile());
        const Outcome blocked = machine.run({QStringLiteral("--restore"), old});
        QCOMPARE(blocked.code, 3);
        QVERIFY(blocked.err.contains(QStringLiteral("close Tellivan first")));
        // The lock is the same as cron runs the program, without the desktop's variables.
        const QStringList bare = {QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("USER"), QStringLiteral("TMPDIR")};
        // If the place of the lock were worked out from one of these variables, this run would
        // look elsewhere, find no lock and restore under the open window.
        QCOMPARE(machine.run({QStringLiteral("--restore"), old}, false, bare).code, 3);
        const Outcome secondBare = machine.run({}, true, bare);
        QCOMPARE(secondBare.code, 0);

        // A frozen window accepts the connection and never answers: a second
        // start says so and fails rather than exit as if it had handed over.
#ifdef Q_OS_UNIX
        ::kill(pid_t(window.processId()), SIGSTOP);
        // The system accepts connections for a listening socket even while its process is stopped,
        // so connecting proves nothing. The second start has to give up by itself within the 30
        // seconds of run(), or the code would be -1. The window is woken before the comparison,
        // because a failing QCOMPARE leaves the function at once.
        const Outcome frozen = machine.run({});
        ::kill(pid_t(window.processId()), SIGCONT);
        QCOMPARE(frozen.code, 1);
        QVERIFY2(frozen.err.contains(QStringLiteral("already open but does not answer")), qPrintable(frozen.err));
#endif
        const QString list = machine.file(QStringLiteral("list.csv"));
        QFile csv(list);
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write("name,purchase price,selling price,category\nCable,1,2,phones\n");
        csv.close();
        // An import writes and is blocked like a restore. The dry run and the backup below leave
        // the data file alone, so they work beside an open window.
        QCOMPARE(machine.run({QStringLiteral("--import-products"), list}).code, 3);
        QCOMPARE(machine.run({QStringLiteral("--import-products"), list, QStringLiteral("--dry-run")}).code, 0);
        QCOMPARE(machine.run({QStringLiteral("--backup"), machine.file(QStringLiteral("b.db"))}).code, 0);

        // A window killed outright leaves its lock and socket behind; the
        // next start takes them over rather than hand over to nobody.
        window.kill();
        // Waits until the process is really gone; otherwise the next start could still find the
        // old window alive.
        QVERIFY(window.waitForFinished());
        QProcess next;
        machine.prepare(next);
        next.start();
        QVERIFY(next.waitForStarted());
        // The wait is meant to run out: still running after 3 seconds means this start opened a
        // window of its own, while a handover would have ended it.
        QVERIFY(!next.waitForFinished(3000));
        // The new window must hold the lock in its turn, not merely ignore the one left behind.
        QCOMPARE(machine.run({QStringLiteral("--restore"), old}).code, 3);
        next.kill();
        QVERIFY(next.waitForFinished());
        QCOMPARE(bytesOf(machine.dataFile()), before);
    }
};

// The test itself needs no display, only a QCoreApplication for its processes and waits; the
// windows belong to the programs it starts.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
