#include "single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QThread>
#include <QWindow>
#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

Q_LOGGING_CATEGORY(lcInstance, "tellivan.app.instance")

namespace
{

#ifdef Q_OS_WIN
// Windows gives each user a temporary folder of their own.
QString userId()
{
    return qEnvironmentVariable("USERNAME");
}

QString lockFolder()
{
    return QDir::tempPath();
}
#else
QString userId()
{
    return QString::number(::getuid());
}

// A folder of the user's own under /tmp, named after the user's id: it is
// the same whatever the environment (cron sets neither XDG_RUNTIME_DIR nor
// TMPDIR as a desktop session does), and only its owner may write in it. A
// folder by that name that another user made, or a link, is not used: the
// temporary folder itself is then the place, as the last resort.
QString lockFolder()
{
    const QByteArray folder = "/tmp/tellivan-" + QByteArray::number(::getuid());
    ::mkdir(folder.constData(), 0700);
    struct stat info {};
    if (::lstat(folder.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
        (info.st_mode & 0077) == 0)
        return QString::fromLocal8Bit(folder);
    return QStringLiteral("/tmp");
}
#endif

// The same for every start on one data file by one user.
QString keyFor(const QString &dataPath)
{
    const QString file = QDir::cleanPath(QFileInfo(dataPath).absoluteFilePath());
    const QByteArray hash =
        QCryptographicHash::hash((userId() + u'\n' + file).toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("tellivan-") + QString::fromLatin1(hash.left(24));
}

} // namespace

SingleInstance::SingleInstance(const QString &dataPath, QObject *parent) : QObject(parent)
{
    const QString key = keyFor(dataPath);
    m_lock = std::make_unique<QLockFile>(QDir(lockFolder()).filePath(key + QStringLiteral(".lock")));
    // Only a dead owner makes the lock stale, never its age: a window stays
    // open for days.
    m_lock->setStaleLockTime(0);
#ifdef Q_OS_WIN
    m_serverName = key;
#else
    m_serverName = QDir(lockFolder()).filePath(key + QStringLiteral(".socket"));
#endif
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            // The answer says that this window's thread runs: a frozen window
            // accepts the connection (the system does) and never answers.
            socket->write("ok\n");
            socket->flush();
            emit activationRequested();
        }
    });
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Claim SingleInstance::claim()
{
    // The owner may be starting up and not listen yet: try again for a while.
    const QDeadlineTimer deadline(1500);
    for (;;) {
        if (m_lock->tryLock(0)) {
            listen();
            return Claim::First;
        }
        switch (askRunningToActivate()) {
        case Answer::Answered:
            return Claim::HandedOver;
        case Answer::Silent:
            return Claim::NotAnswering;
        case Answer::NoOne:
            break;
        }
        if (deadline.hasExpired())
            return Claim::Busy;
        QThread::msleep(100);
    }
}

bool SingleInstance::hold()
{
    return m_lock->tryLock(0);
}

void SingleInstance::listen()
{
    // A socket file left by a crashed owner would make listen() fail; the
    // lock says no living process uses it.
    QLocalServer::removeServer(m_serverName);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(m_serverName))
        qCWarning(lcInstance).noquote() << "Cannot listen for a second start:" << m_server.errorString();
}

SingleInstance::Answer SingleInstance::askRunningToActivate() const
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(300))
        return Answer::NoOne;
    socket.write("activate\n");
    socket.waitForBytesWritten(300);
    // The window answers from its event loop, which may be busy for a moment
    // (its first start, a long screen): a few seconds before it counts as frozen.
    const QDeadlineTimer deadline(answerWaitMs);
    while (!socket.canReadLine() && socket.state() == QLocalSocket::ConnectedState && !deadline.hasExpired())
        socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
    const bool answered = socket.canReadLine();
    socket.disconnectFromServer();
    return answered ? Answer::Answered : Answer::Silent;
}

void SingleInstance::bringToFront(QWindow *window)
{
    if (!window)
        return;
    if (window->windowState() & Qt::WindowMinimized)
        window->showNormal();
    window->show();
    window->raise();
    window->requestActivate();
}
