#include "startup_timings.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace
{

struct Run {
    double ms = 0;
    double mb = 0;
};

// Peak resident set of a live process, from the kernel's own record.
double peakMb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The window's thread reports "Frame prepared" once the render thread has drawn
// and swapped a frame (the render thread's own first report is of an empty
// start-up pass); where the window's thread draws by itself, it reports each
// frame it has drawn and swapped.
bool isFirstFrameShown(const QByteArray &line)
{
    return line.contains("Frame prepared") || line.contains("[gui thread] syncAndRender: frame rendered");
}

// Starts `exe` and waits for the first frame the render loop reports after
// the line `after` (or after nothing, when empty), then ends it.
Run startOnce(const QString &exe, const QString &home, const QByteArray &after)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    // Qt's own categories: the render loop reports each frame it has shown,
    // the dashboard reports when its figures are in.
    env.insert(QStringLiteral("QT_LOGGING_RULES"),
               QStringLiteral("qt.scenegraph.time.renderloop.debug=true\ntellivan.reports.dashboard.debug=true"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);

    Run run;
    bool seenMarker = after.isEmpty();
    bool done = false;
    QByteArray pending;
    QEventLoop loop;
    QElapsedTimer timer;
    QObject::connect(&process, &QProcess::readyReadStandardError, [&] {
        pending += process.readAllStandardError();
        qsizetype newline;
        while (!done && (newline = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(newline);
            pending.remove(0, newline + 1);
            if (!seenMarker && line.contains(after)) {
                seenMarker = true;
            } else if (seenMarker && isFirstFrameShown(line)) {
                run.ms = timer.nsecsElapsed() / 1e6;
                run.mb = peakMb(process.processId());
                done = true;
                loop.quit();
            }
        }
    });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    timer.start();
    process.start(exe, {});
    loop.exec();
    process.kill();
    process.waitForFinished();
    if (!done)
        throw std::runtime_error("no frame from " + exe.toStdString() + ": " + pending.toStdString());
    return run;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

StartupTiming StartupTimings::run(const QString &program, const QString &bare, const QString &home, int runs)
{
    std::vector<double> programMs, bareMs, programMb, bareMb;
    // One untimed start each: the shader and font caches of the system warm
    // up for both alike.
    startOnce(bare, home, {});
    startOnce(program, home, "figures loaded");
    for (int i = 0; i < runs; ++i) {
        const Run b = startOnce(bare, home, {});
        const Run p = startOnce(program, home, "figures loaded");
        bareMs.push_back(b.ms);
        bareMb.push_back(b.mb);
        programMs.push_back(p.ms);
        programMb.push_back(p.mb);
    }
    return {median(programMs), median(bareMs), median(programMb), median(bareMb), runs};
}
