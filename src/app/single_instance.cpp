#include "single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QThread>
#include <QWindow>

Q_LOGGING_CATEGORY(lcInstance, "tellivan.app.instance")

namespace
{

QString userName()
{
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("USERNAME");
    return name;
}

// The same for every start on one data file by one user.
QString keyFor(const QString &dataPath)
{
    const QString file = QDir::cleanPath(QFileInfo(dataPath).absoluteFilePath());
    const QByteArray hash =
        QCryptographicHash::hash((userName() + u'\n' + file).toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("tellivan-") + QString::fromLatin1(hash.left(24));
}

// A per-user folder where the system offers one (XDG_RUNTIME_DIR), else the
// temporary folder.
QString lockFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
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
        if (askRunningToActivate())
            return Claim::HandedOver;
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

bool SingleInstance::askRunningToActivate() const
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(300))
        return false;
    socket.write("activate\n");
    socket.waitForBytesWritten(300);
    socket.disconnectFromServer();
    return true;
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
