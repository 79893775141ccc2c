#include "link_opener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

#include <QCoroProcess>

Q_LOGGING_CATEGORY(lcLinks, "tellivan.contact.links")

// Kept out of the coroutines below: GCC 12 miscompiles QStringLiteral there.
namespace
{
bool isLocalFolder(const QUrl &link)
{
    return link.isLocalFile() && QFileInfo(link.toLocalFile()).isDir();
}

#if defined(Q_OS_WIN)
bool hasRegisteredHandler(const QUrl &link)
{
    // Folders open with the shell's "open" verb of the Folder class.
    if (isLocalFolder(link)) {
        const QSettings verbs(QStringLiteral("HKEY_CLASSES_ROOT\\Folder\\shell"), QSettings::NativeFormat);
        return verbs.childGroups().contains(QStringLiteral("open"), Qt::CaseInsensitive);
    }
    if (link.isLocalFile())
        return false;
    QSettings key(QStringLiteral("HKEY_CLASSES_ROOT\\") + link.scheme(), QSettings::NativeFormat);
    return key.contains(QStringLiteral("URL Protocol"));
}
#else
// Looked up before starting: a program that cannot start would hold the
// awaiting start for its whole timeout.
QString handlerQueryProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
}
// The type whose default handler opens the link: the file manager's for a
// folder, the scheme's handler otherwise; empty for other local files.
QString handlerType(const QUrl &link)
{
    if (isLocalFolder(link))
        return QStringLiteral("inode/directory");
    if (link.isLocalFile())
        return {};
    return QStringLiteral("x-scheme-handler/") + link.scheme();
}
QStringList handlerQueryArguments(const QString &type)
{
    return {QStringLiteral("query"), QStringLiteral("default"), type};
}

// Whether xdg-mime, asked with `arguments`, names a handler.
QCoro::Task<bool> xdgMimeNamesHandler(QStringList arguments)
{
    const QString program = handlerQueryProgram();
    if (program.isEmpty()) {
        qCInfo(lcLinks) << "xdg-mime is not available; nothing can be opened";
        co_return false;
    }
    QProcess query;
    const bool started = co_await qCoro(query).start(program, arguments, QIODevice::ReadOnly);
    if (!started)
        co_return false;
    co_await qCoro(query).waitForFinished();
    const bool named = query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
                       !query.readAllStandardOutput().trimmed().isEmpty();
    co_return named;
}
#endif
#if defined(Q_OS_WIN)
bool hasRegisteredFileType(const QString &suffix)
{
    const QSettings key(QStringLiteral("HKEY_CLASSES_ROOT\\.") + suffix, QSettings::NativeFormat);
    return !key.value(QStringLiteral("Default")).toString().isEmpty() || !key.childGroups().isEmpty();
}
#endif
QUrl localFileLink(const QString &path)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}
} // namespace

QCoro::Task<bool> LinkOpener::canOpen(QUrl link)
{
    if (!link.isValid() || link.scheme().isEmpty())
        co_return false;
#if defined(Q_OS_WIN)
    co_return hasRegisteredHandler(link);
#elif defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // An argument list, never a shell line: the scheme reaches xdg-mime as
    // one plain argument.
    const QString type = handlerType(link);
    if (type.isEmpty())
        co_return false;
    co_return co_await xdgMimeNamesHandler(handlerQueryArguments(type));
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

QCoro::Task<bool> LinkOpener::canOpenDocument(QString mimeType, QString suffix)
{
#if defined(Q_OS_WIN)
    Q_UNUSED(mimeType);
    co_return hasRegisteredFileType(suffix);
#elif defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    Q_UNUSED(suffix);
    co_return co_await xdgMimeNamesHandler(handlerQueryArguments(mimeType));
#else
    Q_UNUSED(mimeType);
    Q_UNUSED(suffix);
    co_return true;
#endif
}

QCoro::Task<bool> LinkOpener::openDocumentIfPossible(QString path, QString mimeType)
{
    const bool handled = co_await canOpenDocument(mimeType, QFileInfo(path).suffix());
    if (!handled)
        co_return false;
    co_return open(localFileLink(path));
}
