#pragma once

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

struct DatabaseFileSummary;

class DataError;

// The window's side of keeping the data file safe: the check of the file at
// start, the automatic backups, "Back up now", "Restore from a backup" and
// the choices offered for a file that cannot be used. The work itself runs on
// the database worker; this object turns its outcome into messages.
class BackupController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // What is wrong with the data file, for the owner; empty while it is usable.
    Q_PROPERTY(QString problem READ problem NOTIFY problemChanged)
    // Whether the unusable file may be set aside for a new one (a damaged
    // file or one that is not SQLite, not a locked or read-only one).
    Q_PROPERTY(bool canReplace READ canReplace NOTIFY problemChanged)
    // The newest automatic backup that passes its check (in `backups` or the
    // second folder), empty when there is none; and what it holds, for the owner.
    Q_PROPERTY(QString newestBackup READ newestBackup NOTIFY problemChanged)
    Q_PROPERTY(QStringList newestBackupLines READ newestBackupLines NOTIFY problemChanged)
    // A failed automatic backup, for the owner; stays until dismissed.
    Q_PROPERTY(QString backupFailure READ backupFailure NOTIFY backupFailureChanged)
    Q_PROPERTY(QString dataPath READ dataPath CONSTANT)

public:
    static BackupController *instance();
    static BackupController *create(QQmlEngine *, QJSEngine *);

    bool busy() const { return m_busy; }
    QString problem() const { return m_problem; }
    bool canReplace() const { return m_canReplace; }
    QString newestBackup() const { return m_newestBackup; }
    QStringList newestBackupLines() const { return m_newestBackupLines; }
    QString backupFailure() const { return m_backupFailure; }
    Q_INVOKABLE void dismissBackupFailure();
    QString dataPath() const;

    // Once the window is up: opens the data file, takes the first automatic
    // backup and checks every hour whether the next one is due.
    void start();
    // The first page has its figures (or its error). Reading a large file
    // whole takes seconds and waits for this, so that the owner sees the
    // shop's figures first; without it, it starts after a few seconds.
    Q_INVOKABLE void firstPageShown();

    // Where "Back up now" proposes to save: the documents folder, under
    // tellivan-YYYY-MM-DD-HHMMSS.db.
    Q_INVOKABLE QUrl suggestedBackupFile() const;
    // Where "Restore from a backup" starts looking: the automatic backups.
    Q_INVOKABLE QUrl backupsFolder() const;
    Q_INVOKABLE void backupNow(const QUrl &file);
    // Checks a chosen backup; emits inspected() or shows what is wrong.
    Q_INVOKABLE void inspect(const QUrl &file);
    // The automatic backups of `backups` and of the second folder, newest
    // first: emits backupsListed().
    Q_INVOKABLE void listBackups();
    Q_INVOKABLE void restore(const QString &path);
    // For a file that cannot be used.
    Q_INVOKABLE void restoreNewest();
    Q_INVOKABLE void startAfresh();

signals:
    void busyChanged();
    void problemChanged();
    void backupFailureChanged();
    // path, fileName, lines (the confirmation's sentences).
    void inspected(const QVariantMap &summary);
    // Each backup as url, taken (its date and time) and folder.
    void backupsListed(const QVariantList &backups);
    // The data file was replaced: every page loads again.
    void dataReplaced();
    void firstPageReady();

private:
    explicit BackupController(QObject *parent = nullptr);

    QCoro::Task<> openAtStart();
    QCoro::Task<> backupIfDue();
    QCoro::Task<> backupTo(QString path);
    QCoro::Task<> inspectFile(QString path);
    QCoro::Task<> listAllBackups();
    QCoro::Task<> restoreFile(QString path);
    QCoro::Task<> replaceUnusable();
    // Copies a backup just written into the second backup folder, if one is set.
    QCoro::Task<> copyToSecondFolder(QString backup);
    QCoro::Task<> showUnusable(DataError failure);

    QString text(const char *key) const;
    QString explain(const DataError &error) const;
    // The confirmation's lines about what a backup holds.
    QStringList describe(const DatabaseFileSummary &summary) const;
    void setBusy(bool busy);
    void setProblem(const QString &problem, bool canReplace, const QString &newestBackup);

    bool m_busy = false;
    bool m_firstPageShown = false;
    QString m_problem;
    bool m_canReplace = false;
    QString m_newestBackup;
    QStringList m_newestBackupLines;
    QString m_backupFailure;
    bool m_autoFailureShown = false;
    // The second folder's failure was said; said again only after a success.
    bool m_secondFailureShown = false;
    QTimer m_daily;
};
