#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QWindow;

// One window per user and data file. The first start holds a lock file and
// listens on a local socket, both named after the user and the data file; a
// later start finds the lock taken, asks the first to come to the front and
// exits. A lock or socket left by a crashed process is recovered: the lock
// file names its process, and a dead process's lock is taken over.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Claim {
        First,      // this process owns the data file's window
        HandedOver, // a running window was asked to come to the front
        Busy,       // the lock is held but nobody listens (a restore from the command line)
        NotAnswering, // a window listens but does not answer within answerWaitMs (it is frozen)
    };
    // How long a second start waits for the running window's answer.
    static constexpr int answerWaitMs = 6000;

    explicit SingleInstance(const QString &dataPath, QObject *parent = nullptr);
    ~SingleInstance() override;

    // For the window: becomes the one instance or hands over to the running
    // one, within about 1.5 seconds (plus the wait for its answer).
    Claim claim();
    // For the command line: takes the lock without listening; false while a
    // window (or another restore) holds it.
    bool hold();

    static void bringToFront(QWindow *window);

signals:
    void activationRequested();

private:
    enum class Answer { NoOne, Answered, Silent };
    Answer askRunningToActivate() const;
    void listen();

    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
};
