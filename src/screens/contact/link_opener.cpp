/*
 * Asks the desktop whether anything handles a link or a document type, and passes it to
 * QDesktopServices only on a yes. Which question is asked is settled when compiling: a registry
 * lookup on Windows, an xdg-mime process on other Unix systems except macOS, and a plain yes
 * elsewhere. Links and documents share the xdg-mime query and the final open step. The questions
 * are coroutines, so the event loop keeps running while xdg-mime answers.
 */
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
#if defined(Q_OS_WIN)
bool hasRegisteredHandler(const QString &scheme)
{
    QSettings key(QStringLiteral("HKEY_CLASSES_ROOT\\") + scheme, QSettings::NativeFormat);
    // The marker counts by being present, whatever its content. For the scheme mailto the key read
    // is HKEY_CLASSES_ROOT\mailto.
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
QStringList documentQueryArguments(const QString &mimeType)
{
    return {QStringLiteral("query"), QStringLiteral("default"), mimeType};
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
    // A clean exit alone is not a yes: the program must also have printed a name, and trimming
    // keeps a lone line break from counting as one.
    const bool named = query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
                       !query.readAllStandardOutput().trimmed().isEmpty();
    co_return named;
}
#endif
#if defined(Q_OS_WIN)
bool hasRegisteredFileType(const QString &suffix)
{
    const QSettings key(QStringLiteral("HKEY_CLASSES_ROOT\\.") + suffix, QSettings::NativeFormat);
    // Either sign is enough: a default value, or any subkey below the suffix.
    return !key.value(QStringLiteral("Default")).toString().isEmpty() || !key.childGroups().isEmpty();
}
#endif
QUrl localFileLink(const QString &path)
{
    // fromLocalFile would keep a relative path relative, so it is first resolved against the
    // working directory.
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}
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
    co_return co_await xdgMimeNamesHandler(handlerQueryArguments(link.scheme()));
#else
    co_return true;
#endif
}

bool LinkOpener::open(const QUrl &link)
{
    const bool opened = QDesktopServices::openUrl(link);
    // Only the scheme is logged, which keeps the address or phone number in the link out of the
    // log.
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
    co_return co_await xdgMimeNamesHandler(documentQueryArguments(mimeType));
#else
    Q_UNUSED(mimeType);
    Q_UNUSED(suffix);
    co_return true;
#endif
}

QCoro::Task<bool> LinkOpener::openDocumentIfPossible(QString path, QString mimeType)
{
    // The suffix is what follows the last dot, without the dot: "receipt.v2.pdf" asks about "pdf".
    const bool handled = co_await canOpenDocument(mimeType, QFileInfo(path).suffix());
    if (!handled)
        co_return false;
    co_return open(localFileLink(path));
}
