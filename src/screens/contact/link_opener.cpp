#include "link_opener.h"

#include <QDesktopServices>
#include <QLoggingCategory>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

#include <QCoroProcess>

Q_LOGGING_CATEGORY(lcLinks, "tellivan.contact.links")

// Kept out of the coroutines below: GCC 12 miscompiles QStringLiteral there.
namespace
{
#if defined(Q_OS_WIN)
bool hasRegisteredHandler(const QString &scheme)
{
    QSettings key(QStringLiteral("HKEY_CLASSES_ROOT\\") + scheme, QSettings::NativeFormat);
    return key.contains(QStringLiteral("URL Protocol"));
}
#else
// Looked up before starting: a program that cannot start would hold the
// awaiting start for its whole timeout.
QString handlerQueryProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
}
QStringList handlerQueryArguments(const QString &scheme)
{
    return {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/") + scheme};
}
#endif
} // namespace

QCoro::Task<bool> LinkOpener::canOpen(QUrl link)
{
    if (!link.isValid() || link.scheme().isEmpty())
        co_return false;
#if defined(Q_OS_WIN)
    co_return hasRegisteredHandler(link.scheme());
#elif defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // An argument list, never a shell line: the scheme reaches xdg-mime as
    // one plain argument.
    const QString program = handlerQueryProgram();
    if (program.isEmpty()) {
        qCInfo(lcLinks) << "xdg-mime is not available; no link can be opened";
        co_return false;
    }
    QProcess query;
    const bool started =
        co_await qCoro(query).start(program, handlerQueryArguments(link.scheme()), QIODevice::ReadOnly);
    if (!started)
        co_return false;
    co_await qCoro(query).waitForFinished();
    const bool named = query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
                       !query.readAllStandardOutput().trimmed().isEmpty();
    co_return named;
#else
    co_return true;
#endif
}

bool LinkOpener::open(const QUrl &link)
{
    const bool opened = QDesktopServices::openUrl(link);
    if (!opened)
        qCWarning(lcLinks) << "the system could not open" << link.scheme() << "link";
    return opened;
}

QCoro::Task<bool> LinkOpener::openIfPossible(QUrl link)
{
    const bool handled = co_await canOpen(link);
    if (!handled)
        co_return false;
    co_return open(link);
}
