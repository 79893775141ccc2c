// The window's side of the backups: what the owner is told about the second
// backup folder, and the backups offered for a restore.
#include "backup_controller.h"
#include "data_manager.h"
#include "future_wait.h"
#include "i18n.h"
#include "messages.h"
#include "store_settings_manager.h"
#include "test_database.h"
#include "translations.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

class TestBackupController : public QObject
{
    Q_OBJECT

    BackupController *controller() const { return BackupController::instance(); }

    void useSecondFolder(const QString &folder)
    {
        StoreSettings settings = StoreSettingsManager::instance().settings();
        settings.secondBackupFolder = folder;
        QVERIFY(StoreSettingsManager::instance().setSettings(settings));
    }

    // The backups offered for a restore. The list is read on the worker after
    // any copy queued before it, so a copy's outcome is known once it comes.
    QVariantList listed()
    {
        QSignalSpy spy(controller(), &BackupController::backupsListed);
        controller()->listBackups();
        if (spy.isEmpty() && !spy.wait(10000))
            return {};
        return spy.at(0).at(0).toList();
    }

private slots:
    void cleanup() { useSecondFolder(QString()); }

    // The stick is out: said once, tried again at every backup, copied when
    // it is back, and said again only after a copy succeeded in between.
    void missingSecondFolderIsSaidOnceAndRetried()
    {
        TestDatabase data;
        waitForTask(DataManager::openDatabase());
        const QString stick = data.dir() + QStringLiteral("/stick");
        useSecondFolder(stick);
        const QString failed = getTranslation(QStringLiteral("second_backup_failed"), I18n::current());
        QSignalSpy shown(Messages::instance(), &Messages::shown);
        int backups = 0;

        // Backs up by hand; yields how many times the failure was said.
        const auto backUp = [&] {
            const int before = shown.count();
            controller()->backupNow(QUrl::fromLocalFile(data.dir() + QStringLiteral("/manual%1.db").arg(++backups)));
            [&] { QTRY_VERIFY_WITH_TIMEOUT(shown.count() > before && !controller()->busy(), 10000); }();
            listed();
            int failures = 0;
            for (int i = before; i < shown.count(); ++i)
                failures += shown.at(i).at(0).toString().startsWith(failed);
            return failures;
        };
        const auto copies = [&] { return QDir(stick).entryList({QStringLiteral("tellivan-*.db")}, QDir::Files).size(); };

        struct Step {
            const char *what;
            bool stickIn;
            int saidFailures;
            qsizetype copiesAfter;
        };
        const Step steps[] = {
            {"stick out: said, with the folder", false, 1, 0},
            {"still out: not said again", false, 0, 0},
            {"still out: not said again", false, 0, 0},
            {"stick back: copied, nothing said", true, 0, 1},
            {"out again after a success: said again", false, 1, 0},
        };
        for (const Step &step : steps) {
            if (step.stickIn)
                QVERIFY(QDir().mkpath(stick));
            else
                QDir(stick).removeRecursively();
            QCOMPARE(backUp(), step.saidFailures);
            QVERIFY2(copies() == step.copiesAfter, step.what);
        }
        const QString message = shown.last().at(0).toString();
        QVERIFY2(message.contains(QDir::toNativeSeparators(stick)), qPrintable(message));
    }

    // The restore offers the automatic backups of both folders, newest
    // first, each with its date and folder; a name later than now is left out.
    void restoreOffersBothFoldersNewestFirst()
    {
        TestDatabase data;
        waitForTask(DataManager::openDatabase());
        const QString own = waitForTask(DataManager::backupIfDue());
        QVERIFY(!own.isEmpty());
        const QString stick = data.dir() + QStringLiteral("/stick");
        QVERIFY(QDir().mkpath(stick));
        const QDateTime now = QDateTime::currentDateTime();
        for (const int days : {-2, 5}) {
            QFile file(stick + u'/' + DataManager::backupFileName(now.addDays(days)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QString older = stick + u'/' + DataManager::backupFileName(now.addDays(-2));
        useSecondFolder(stick);

        const QVariantList backups = listed();
        QCOMPARE(backups.size(), 2);
        const QVariantMap newest = backups.at(0).toMap();
        const QVariantMap second = backups.at(1).toMap();
        QCOMPARE(newest.value(QStringLiteral("url")).toUrl(), QUrl::fromLocalFile(own));
        // Isolated, so that the digits and slashes keep their order in an
        // Arabic list.
        const auto isolated = [](const QString &text) { return QChar(0x2066) + text + QChar(0x2069); };
        QCOMPARE(newest.value(QStringLiteral("folder")).toString(),
                 isolated(QDir::toNativeSeparators(QFileInfo(own).absolutePath())));
        QCOMPARE(second.value(QStringLiteral("url")).toUrl(), QUrl::fromLocalFile(older));
        QCOMPARE(second.value(QStringLiteral("folder")).toString(), isolated(QDir::toNativeSeparators(stick)));
        QCOMPARE(second.value(QStringLiteral("taken")).toString(),
                 isolated(now.addDays(-2).toString(QStringLiteral("dd/MM/yyyy HH:mm"))));
    }
};

QTEST_MAIN(TestBackupController)
#include "tst_backup_controller.moc"
