/*
 * Runs the data file's checks, backups and restores as coroutines on the window's side, awaiting
 * DataManager and turning results or a DataError into properties, signals and messages. The public
 * entry points refuse work while m_busy is set, then start a private coroutine and return without
 * waiting for it. At start, openAtStart leads either to the automatic backup or to showUnusable,
 * which fills in the problem and the offered backup. A later restore or fresh start clears that
 * problem, emits dataReplaced and looks again whether a backup is due. Details of a failure go to
 * the log, while the owner reads translated text.
 */
#include "backup_controller.h"

#include "amount_format.h"
#include "i18n.h"

#include "data_error.h"
#include "data_manager.h"
#include "error_texts.h"
#include "messages.h"
#include "moment.h"
#include "store_settings_manager.h"
#include "translations.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QStandardPaths>
#include <optional>

Q_LOGGING_CATEGORY(lcBackup, "tellivan.app.backup")

namespace
{
// A path or date inside an Arabic sentence keeps its own left-to-right
// order (isolated like an amount), on a line of its own for paths.
using AmountFormat::isolated;

// The leading line break is part of the result, so callers append it straight to a sentence or
// label without a separator of their own.
QString nativePath(const QString &path)
{
    return u'\n' + isolated(QDir::toNativeSeparators(path));
}
} // namespace

BackupController::BackupController(QObject *parent) : QObject(parent)
{
    // The automatic backup is due once a day; an hourly look finds it
    // within the hour, also after the computer slept.
    m_daily.setInterval(60 * 60 * 1000);
    // The coroutine's task is dropped here: backupIfDue catches DataError itself, so nobody needs
    // to wait for its outcome.
    connect(&m_daily, &QTimer::timeout, this, [this] { backupIfDue(); });
}

BackupController *BackupController::instance()
{
    static BackupController *controller = new BackupController;
    return controller;
}

// The QML engine gets the same object that C++ reaches through instance(). C++ ownership keeps the
// engine from deleting it while the static pointer still refers to it.
BackupController *BackupController::create(QQmlEngine *, QJSEngine *)
{
    auto *c = instance();
    QJSEngine::setObjectOwnership(c, QJSEngine::CppOwnership);
    return c;
}

QString BackupController::dataPath() const
{
    return nativePath(DataManager::defaultDatabasePath());
}

// The language is read at each call, so a switch affects later messages, while texts already
// stored, such as m_problem, keep the language they were built in.
QString BackupController::text(const char *key) const
{
    return getTranslation(QString::fromLatin1(key), I18n::current());
}

QString BackupController::explain(const DataError &error) const
{
    // The file or folder concerned, where the kind alone does not say it.
    const QString where = error.path();
    return errorText(error.kind(), I18n::current()) + (where.isEmpty() ? QString() : nativePath(where));
}

// Without a newest record the first line says so. A date that Moment can't parse is shown as it
// was stored rather than dropped. The three counts follow in either case.
QStringList BackupController::describe(const DatabaseFileSummary &summary) const
{
    const QString newest = summary.newestRecord();
    const std::optional<Moment> moment = Moment::tryFromText(newest);
    QStringList lines;
    lines << (newest.isEmpty() ? text("restore_no_records")
                               : text("restore_newest_record") +
                                     isolated(moment ? moment->format(QStringLiteral("dd/MM/yyyy HH:mm")) : newest));
    lines << text("restore_products_count") + QString::number(summary.products);
    lines << text("restore_sales_count") + QString::number(summary.sales);
    lines << text("restore_repairs_count") + QString::number(summary.repairs);
    return lines;
}

// Only the text is cleared. m_autoFailureShown stays set, so a later automatic failure in the same
// run goes to the log alone.
void BackupController::dismissBackupFailure()
{
    m_backupFailure.clear();
    emit backupFailureChanged();
}

// The entry points test m_busy and the coroutines set it before their first co_await, so a second
// request from the window is refused as soon as the first has begun. An unchanged value emits
// nothing.
void BackupController::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

// One problemChanged serves four properties. An empty problem also clears the backup's lines; with
// a real problem, the caller must have set m_newestBackupLines beforehand, since the signal makes
// readers fetch them.
void BackupController::setProblem(const QString &problem, bool canReplace, const QString &newestBackup)
{
    m_problem = problem;
    m_canReplace = canReplace;
    if (problem.isEmpty())
        m_newestBackupLines.clear();
    m_newestBackup = newestBackup;
    emit problemChanged();
}

void BackupController::start()
{
    // Runs only to its first suspension and then returns, so the hourly timer starts without
    // waiting for the file to open.
    openAtStart();
    m_daily.start();
}

QUrl BackupController::suggestedBackupFile() const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QUrl::fromLocalFile(QDir(folder).filePath(DataManager::backupFileName(QDateTime::currentDateTime())));
}

// Before the first automatic backup the folder may not exist; the dialog then starts in its
// parent, the data file's side, instead of at a missing path.
QUrl BackupController::backupsFolder() const
{
    const QString folder = DataManager::backupsFolderFor(DataManager::defaultDatabasePath());
    return QUrl::fromLocalFile(QFileInfo(folder).isDir() ? folder : QFileInfo(folder).absolutePath());
}

// Latches on the first call, so later pages don't emit again. The flag also tells openAtStart that
// the signal has already gone by if it starts afterwards.
void BackupController::firstPageShown()
{
    if (m_firstPageShown)
        return;
    m_firstPageShown = true;
    emit firstPageReady();
}

QCoro::Task<> BackupController::openAtStart()
{
    // The controller may be destroyed while a coroutine is suspended. The guarded pointer becomes
    // null then, so it is tested after a co_await before members are touched.
    QPointer<BackupController> self(this);
    // Waiting for a signal that was already emitted would use up the whole three seconds, hence
    // the flag is looked at first. After the timeout the opening goes ahead anyway.
    if (!m_firstPageShown)
        co_await qCoro(this, &BackupController::firstPageReady, std::chrono::seconds(3));
    if (!self)
        co_return;
    // C++ allows no co_await inside a catch block, so the error is carried out of it and
    // showUnusable is awaited further down.
    std::optional<DataError> failure;
    try {
        co_await DataManager::openDatabase();
    } catch (const DataError &error) {
        failure = error;
    }
    if (!self)
        co_return;
    if (!failure) {
        // Once per file: the repairs written before customers were kept
        // find their customers. Nothing else waits on it; a failure is only
        // printed, and the next start tries again.
        try {
            const qint64 linked = co_await DataManager::linkExistingRepairs(
                StoreSettingsManager::instance().settings().countryCode);
            if (linked > 0)
                qCInfo(lcBackup).noquote() << "Repairs linked to their customers:" << linked;
        } catch (const DataError &error) {
            qCWarning(lcBackup).noquote() << "The repairs could not be linked to customers:" << error.detail();
        }
        if (!self)
            co_return;
        co_await self->backupIfDue();
        co_return;
    }
    qCWarning(lcBackup).noquote() << "The data file cannot be used:" << failure->detail();
    co_await self->showUnusable(*failure);
}

QCoro::Task<> BackupController::showUnusable(DataError failure)
{
    QPointer<BackupController> self(this);
    // Only a file that may be replaced gets a search for backups. For other failures newest keeps
    // its initial state and the problem is shown without an offer.
    const bool replaceable = failure.makesFileUnusable();
    const QString problem = explain(failure);
    SoundBackup newest;
    if (replaceable) {
        try {
            // A damaged newest backup is passed over for the newest sound one.
            const QStringList otherFolders(StoreSettingsManager::instance().settings().secondBackupFolder);
            newest = co_await DataManager::newestSoundBackup(otherFolders);
        } catch (const DataError &error) {
            qCWarning(lcBackup).noquote() << "The backups could not be looked through:" << error.detail();
        }
    }
    if (!self)
        co_return;
    QStringList lines;
    if (!newest.path.isEmpty()) {
        const QDateTime taken = DataManager::backupMoment(QFileInfo(newest.path).fileName());
        lines << self->text("unusable_offered_backup") + nativePath(newest.path);
        lines << self->text("backup_taken_on") + isolated(taken.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
        lines << self->describe(newest.summary);
    }
    // Stored before setProblem, whose signal announces these lines together with the problem.
    self->m_newestBackupLines = lines;
    self->setProblem(problem, replaceable, newest.path);
}

// Called at start, by the hourly timer and after a replaced data file. An empty path from
// DataManager means that no backup was made, so nothing is logged or copied.
QCoro::Task<> BackupController::backupIfDue()
{
    QPointer<BackupController> self(this);
    try {
        const QString made = co_await DataManager::backupIfDue();
        if (!made.isEmpty()) {
            qCInfo(lcBackup).noquote() << "Automatic backup written:" << made;
            if (self)
                co_await self->copyToSecondFolder(made);
        }
    } catch (const DataError &error) {
        qCWarning(lcBackup).noquote() << "The automatic backup failed:" << error.detail();
        // Once per run, and kept until dismissed: a full disk would otherwise
        // say it every hour, and a short message is gone before it is read.
        if (self && !self->m_autoFailureShown) {
            self->m_autoFailureShown = true;
            self->m_backupFailure = self->text("auto_backup_failed") + self->explain(error);
            emit self->backupFailureChanged();
        }
    }
}

QCoro::Task<> BackupController::copyToSecondFolder(QString backup)
{
    QPointer<BackupController> self(this);
    const QString folder = StoreSettingsManager::instance().settings().secondBackupFolder;
    if (folder.isEmpty())
        co_return;
    // A chosen path keeps the owner's name there; the copy is named as in backups.
    const QString name = DataManager::backupMoment(QFileInfo(backup).fileName()).isValid()
                             ? QFileInfo(backup).fileName()
                             : DataManager::backupFileName(QDateTime::currentDateTime());
    try {
        const QString copy = co_await DataManager::copyBackup(backup, folder, name);
        qCInfo(lcBackup).noquote() << "Backup copied to the second folder:" << copy;
        // A success rearms the message: fail, fail, succeed, fail shows it twice, for the first
        // and the last failure.
        if (self)
            self->m_secondFailureShown = false;
    } catch (const DataError &error) {
        qCWarning(lcBackup).noquote() << "The copy to the second backup folder failed:" << error.detail();
        // Said once, quietly: the stick may stay out for days. The next
        // backup tries again.
        if (self && !self->m_secondFailureShown) {
            self->m_secondFailureShown = true;
            Messages::instance()->show(self->text("second_backup_failed") + self->explain(error));
        }
    }
}

void BackupController::backupNow(const QUrl &file)
{
    if (!file.isLocalFile() || m_busy)
        return;
    backupTo(file.toLocalFile());
}

// The path is taken by value because the coroutine outlives the call in backupNow; a reference to
// that temporary would dangle after the first suspension.
QCoro::Task<> BackupController::backupTo(QString path)
{
    QPointer<BackupController> self(this);
    setBusy(true);
    try {
        co_await DataManager::backupTo(path);
        if (self) {
            Messages::instance()->show(self->text("backup_saved") + nativePath(path), Outcome::Success);
            // The owner's backup is complete here, so the window is freed before the copy to the
            // second folder, which may be slow.
            self->setBusy(false);
            co_await self->copyToSecondFolder(path);
        }
    } catch (const DataError &error) {
        qCWarning(lcBackup).noquote() << "Backup failed:" << error.detail();
        if (self) {
            // The same kind of error can concern different files. NotADatabase counts as a wrong
            // target only if its path is the chosen one; Damaged with a path names that file as
            // the source. The rest gets the general text.
            const bool notOurs = error.kind() == DataError::Kind::NotADatabase && error.path() == path;
            const bool damaged = error.kind() == DataError::Kind::Damaged && !error.path().isEmpty();
            Messages::instance()->show(notOurs   ? self->text("backup_target_not_ours") + nativePath(path)
                                       : damaged ? self->text("backup_source_damaged") + nativePath(error.path())
                                                 : self->text("backup_failed") + self->explain(error),
                                       Outcome::Failure);
        }
    }
    if (self)
        self->setBusy(false);
}

void BackupController::inspect(const QUrl &file)
{
    if (!file.isLocalFile() || m_busy)
        return;
    inspectFile(file.toLocalFile());
}

void BackupController::listBackups()
{
    if (m_busy)
        return;
    listAllBackups();
}

QCoro::Task<> BackupController::listAllBackups()
{
    QPointer<BackupController> self(this);
    QStringList paths;
    try {
        const QStringList otherFolders(StoreSettingsManager::instance().settings().secondBackupFolder);
        paths = co_await DataManager::allBackups(otherFolders);
    } catch (const DataError &error) {
        // The file dialog still lets the owner pick a backup.
        qCWarning(lcBackup).noquote() << "The backups could not be looked through:" << error.detail();
    }
    if (!self)
        co_return;
    QVariantList backups;
    for (const QString &path : std::as_const(paths)) {
        const QFileInfo file(path);
        const QDateTime taken = DataManager::backupMoment(file.fileName());
        backups << QVariantMap{{QStringLiteral("url"), QUrl::fromLocalFile(path)},
                               {QStringLiteral("taken"), isolated(taken.toString(QStringLiteral("dd/MM/yyyy HH:mm")))},
                               {QStringLiteral("folder"), isolated(QDir::toNativeSeparators(file.absolutePath()))}};
    }
    // Emitted even when the search failed, with an empty list, so the receiver still gets an
    // answer.
    emit self->backupsListed(backups);
}

QCoro::Task<> BackupController::inspectFile(QString path)
{
    QPointer<BackupController> self(this);
    setBusy(true);
    try {
        const DatabaseFileSummary summary = co_await DataManager::inspectFile(path);
        if (!self)
            co_return;
        // Cleared before inspected() is emitted, so a receiver that calls restore() directly isn't
        // turned away by the busy check.
        self->setBusy(false);
        QStringList lines;
        lines << self->text("restore_question");
        lines << self->describe(summary);
        lines << self->text("restore_keeps_current");
        emit self->inspected({{QStringLiteral("path"), path},
                              {QStringLiteral("fileName"), QFileInfo(path).fileName()},
                              {QStringLiteral("lines"), lines}});
    } catch (const DataError &error) {
        qCWarning(lcBackup).noquote() << "Backup refused:" << path << error.detail();
        if (self) {
            self->setBusy(false);
            Messages::instance()->show(self->text("restore_refused") + self->explain(error), Outcome::Failure);
        }
    }
}

void BackupController::restore(const QString &path)
{
    if (m_busy)
        return;
    restoreFile(path);
}

void BackupController::restoreNewest()
{
    if (m_busy || m_newestBackup.isEmpty())
        return;
    restoreFile(m_newestBackup);
}

// The path must be a copy: restoreNewest passes m_newestBackup, which setProblem empties midway.
QCoro::Task<> BackupController::restoreFile(QString path)
{
    QPointer<BackupController> self(this);
    setBusy(true);
    try {
        const RestoreResult result = co_await DataManager::restoreFrom(path);
        if (!self)
            co_return;
        QString message = self->text("restore_done") + nativePath(path);
        if (!result.setAside.isEmpty())
            message += u'\n' + self->text("damaged_set_aside") + nativePath(result.setAside);
        // The problem and the busy state are cleared before dataReplaced, so pages that load again
        // find the controller ready for use.
        self->setProblem({}, false, {});
        self->setBusy(false);
        Messages::instance()->show(message, Outcome::Success);
        emit self->dataReplaced();
        if (!result.newBackup.isEmpty())
            co_await self->copyToSecondFolder(result.newBackup);
        // Tested anew because the copy above may have suspended, and the controller may have gone
        // in the meantime.
        if (self)
            co_await self->backupIfDue();
    } catch (const DataError &error) {
        qCWarning(lcBackup).noquote() << "Restore failed:" << path << error.detail();
        if (self) {
            self->setBusy(false);
            Messages::instance()->show(self->text("restore_failed") + self->explain(error), Outcome::Failure);
        }
    }
}

void BackupController::startAfresh()
{
    if (m_busy || !m_canReplace)
        return;
    replaceUnusable();
}

// Has DataManager make a new data file. A returned path names the old file's new place and is
// shown to the owner; an empty one means there is nothing to report.
QCoro::Task<> BackupController::replaceUnusable()
{
    QPointer<BackupController> self(this);
    setBusy(true);
    try {
        const QString setAside = co_await DataManager::startAfresh();
        if (!self)
            co_return;
        self->setProblem({}, false, {});
        self->setBusy(false);
        if (!setAside.isEmpty())
            Messages::instance()->show(self->text("damaged_set_aside") + nativePath(setAside), Outcome::Success);
        emit self->dataReplaced();
        co_await self->backupIfDue();
    } catch (const DataError &error) {
        qCWarning(lcBackup).noquote() << "A new data file could not be made:" << error.detail();
        if (self) {
            self->setBusy(false);
            Messages::instance()->show(self->text("start_afresh_failed") + self->explain(error), Outcome::Failure);
        }
    }
}
