// tellivan-bench: the large file, the data timings and the start-up timings
// that scripts/bench.sh strings together.
//   tellivan-bench generate DIR          writes DIR/original.db
//   tellivan-bench data DIR [ROUNDS [ONLY]]  copies it to DIR/ours.db, opens that through
//                                        the program's data layer, prints the table
//   tellivan-bench dataio DIR [ROUNDS]    import and export against the sqlite3 shell
//   tellivan-bench devices DIR [ROUNDS]   units and customers on a copy of the large file
//   tellivan-bench startup PROGRAM BARE DIR [RUNS]
#include "allocator_arena.h"
#include "data_io_timings.h"
#include "data_manager.h"
#include "data_timings.h"
#include "device_timings.h"
#include "large_file.h"
#include "startup_timings.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <exception>

namespace
{

// The stream buffers what it is given, so text reaches the terminal at a flush or when the stream
// is destroyed at exit.
QTextStream out(stdout);

// Gives three decimals below 10 ms and one from there up, so short and long times both stay
// readable: 0.4567 becomes 0.457 and 12.34 becomes 12.3.
QString cell(double ms)
{
    return QString::number(ms, 'f', ms < 10 ? 3 : 1);
}

int generate(const QString &dir)
{
    QDir().mkpath(dir);
    QElapsedTimer timer;
    timer.start();
    LargeFile::generate(dir + QStringLiteral("/original.db"));
    out << "Generated " << LargeFile::products << " products, " << LargeFile::sales << " sales and "
        << LargeFile::repairs << " repairs in " << QString::number(timer.elapsed() / 1000.0, 'f', 1) << " s\n";
    return 0;
}

// The return value becomes the exit status: 0 when every compared result was the same, 1 when one
// differed. Failures come out as exceptions instead, which main turns into 2.
int data(const QString &dir, int rounds, const QString &only)
{
    const QString original = dir + QStringLiteral("/original.db");
    const QString ours = dir + QStringLiteral("/ours.db");
    // QFile::copy refuses to overwrite, so a copy left by an earlier run has to go first. Starting
    // from the original again also makes the first open below a real first open.
    QFile::remove(ours);
    if (!QFile::copy(original, ours))
        throw std::runtime_error("cannot copy the original file");

    // The first open of a file by this version adds its indexes.
    DataManager::useDatabasePath(ours);
    QElapsedTimer timer;
    timer.start();
    QEventLoop loop;
    // The count itself is not wanted: asking for it makes the data layer open the file. The lambda
    // captures the loop by reference, so both have to stay alive until the coroutine has ended.
    auto open = [&]() -> QCoro::Task<> {
        co_await DataManager::getRepairsCount();
        loop.quit();
    };
    auto opening = open();
    loop.exec();
    out << "First open of the file by the program (adds the indexes and builds the daily totals): " << timer.elapsed()
        << " ms\n\n";

    out << "Times in ms, best of " << rounds << " runs after a warm-up. DataManager: through the program's data "
        << "layer on our file. Original: the statement on raw SQLite on a copy with only the original schema "
        << "(where the program reads the daily totals, the rows grouped as before). "
        << "Raw: the same statement on raw SQLite on our file.\n\n";
    out << "| operation | DataManager | original | raw | DataManager / raw | original / DataManager | same result |\n";
    out << "|---|---:|---:|---:|---:|---:|---|\n";
    // The timings below come back as one finished list, so without this flush the heading could
    // stay in the buffer for the whole measurement.
    out.flush();
    bool allSame = true;
    double worstMs = 0, worstRatio = 0;
    for (const DataTiming &t : DataTimings::run(ours, original, rounds, only)) {
        // What the data layer costs on top of its own SQL on the same file: 1.5 ms against 1.0 ms
        // gives 1.50.
        const double ratio = t.dataManager / t.rawOurs;
        out << "| " << t.operation << " | " << cell(t.dataManager) << " | " << cell(t.rawOriginal) << " | "
            << cell(t.rawOurs) << " | " << QString::number(ratio, 'f', 2) << " | "
            << QString::number(t.rawOriginal / t.dataManager, 'f', 1) << "× | " << (t.sameResult ? "yes" : "NO")
            << " |\n";
        out.flush();
        // One differing result keeps this false for the rest of the loop, and so decides the exit
        // status.
        allSame = allSame && t.sameResult;
        worstMs = std::max(worstMs, t.dataManager);
        worstRatio = std::max(worstRatio, ratio);
    }
    out << "\nSlowest operation through DataManager: " << cell(worstMs)
        << " ms; highest DataManager / raw: " << QString::number(worstRatio, 'f', 2) << "; results "
        << (allSame ? "identical" : "DIFFERENT") << "\n\n";
    DataManager::useDatabasePath(QString()); // closes the file

    // This opens its own writing connection to the same file, hence the program's connection is
    // closed before it.
    const SaleWriteCost write = DataTimings::saleWriteCost(ours, 2000);
    out << "A sale's insert on a day of " << write.daySales
        << " sales, 2000 in one transaction, rolled back: " << QString::number(write.withTotals, 'f', 1)
        << " µs with the daily totals' trigger, " << QString::number(write.withoutTotals, 'f', 1) << " µs without\n\n";
    return allSame ? 0 : 1;
}

// Expects the ours.db that the data mode leaves behind. That file already has its indexes and
// daily totals, so building them does not count towards the start-up time.
int startup(const QString &program, const QString &bare, const QString &dir, int runs)
{
    const QString home = dir + QStringLiteral("/home");
    const QString folder = home + QStringLiteral("/data/TellivanData");
    // Each call starts from an empty home. Clearing it also removes the previous tellivan.db,
    // which would make the copy below fail.
    QDir(home).removeRecursively();
    QDir().mkpath(folder);
    if (!QFile::copy(dir + QStringLiteral("/ours.db"), folder + QStringLiteral("/tellivan.db")))
        throw std::runtime_error("run the data timings first: no ours.db");

    const StartupTiming t = StartupTimings::run(program, bare, home, runs);
    out << "Start-up on the large file under Xvfb, median of " << t.runs
        << " runs in turn with the bare window (after one untimed start of each)\n\n";
    out << "| | program | bare Qt Quick Controls window | ratio |\n|---|---:|---:|---:|\n";
    out << "| start to painted dashboard / first frame (ms) | " << QString::number(t.programMs, 'f', 0) << " | "
        << QString::number(t.bareMs, 'f', 0) << " | " << QString::number(t.programMs / t.bareMs, 'f', 2) << " |\n";
    out << "| peak resident memory (MB) | " << QString::number(t.programMb, 'f', 1) << " | "
        << QString::number(t.bareMb, 'f', 1) << " | " << QString::number(t.programMb / t.bareMb, 'f', 2) << " |\n";
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // As the program does, so that the data layer is timed as it runs there.
    useOneAllocatorArena();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // value() yields an empty string when no mode was given. That matches none of the modes, so
    // control falls through to the usage text.
    const QString mode = args.value(1);
    try {
        // The size counts the program's own name, so "generate DIR" makes 3. A known mode with too
        // few arguments also ends at the usage text.
        if (mode == QLatin1String("generate") && args.size() == 3)
            return generate(args[2]);
        // The arguments are positional: ONLY can be given only after ROUNDS, as in "data DIR 7
        // chart".
        if (mode == QLatin1String("data") && args.size() >= 3)
            return data(args[2], args.value(3, QStringLiteral("7")).toInt(), args.value(4));
        if (mode == QLatin1String("dataio") && args.size() >= 3)
            return DataIoTimings::run(args[2], args.value(3, QStringLiteral("3")).toInt());
        if (mode == QLatin1String("devices") && args.size() >= 3)
            return DeviceTimings::run(args[2], args.value(3, QStringLiteral("7")).toInt());
        if (mode == QLatin1String("startup") && args.size() >= 5)
            return startup(args[2], args[3], args[4], args.value(5, QStringLiteral("7")).toInt());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tellivan-bench: %s\n", e.what());
        // Errors and wrong usage share status 2, which keeps them apart from the 1 that data
        // returns for differing results.
        return 2;
    }
    std::fprintf(stderr, "usage: tellivan-bench generate DIR | data DIR [ROUNDS [ONLY]] | dataio DIR [ROUNDS] | devices DIR [ROUNDS] | "
                         "startup PROGRAM BARE DIR "
                         "[RUNS]\n");
    return 2;
}
