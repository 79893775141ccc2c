#include "about_info.h"
#include "fake_desktop.h"
#include "link_opener.h"
#include "run_task.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestAboutInfo : public QObject
{
    Q_OBJECT

private:
    // The desktop of this test: its file manager records what it was asked
    // to show.
    FakeDesktop m_desktop;
    QTemporaryDir m_files;

private slots:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        m_desktop.install({u"file"_s});
    }

    void cleanupTestCase() { m_desktop.uninstall(); }

    void init()
    {
        m_desktop.opened.clear();
        m_desktop.forgetQuestions();
    }

    // The number in project(), as `tellivan --version` prints it: a stale or
    // hand-written copy in the sources would show another.
    void versionIsTheProjectsVersion() { QCOMPARE(AboutInfo::version(), QStringLiteral(PROJECT_VERSION_TEXT)); }

    void backupsFolderLiesBesideTheDataFile()
    {
        QCOMPARE(AboutInfo::backupsFolderFor(u"/srv/shop/TellivanData/tellivan.db"_s),
                 u"/srv/shop/TellivanData/backups"_s);
        QCOMPARE(QDir::fromNativeSeparators(AboutInfo::backupsFolder()),
                 QFileInfo(QDir::fromNativeSeparators(AboutInfo::dataFilePath())).absolutePath() + u"/backups"_s);
        QVERIFY(QFileInfo(QDir::fromNativeSeparators(AboutInfo::dataFilePath())).isAbsolute());
    }

    void folderIsMadeAndOpenedWhenAFileManagerIsNamed()
    {
        m_desktop.handles({u"inode/directory"_s});
        const QString folder = m_files.filePath(u"TellivanData/backups"_s);
        QVERIFY(TestTasks::run(AboutInfo::openFolder(folder)));
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(m_desktop.opened, QList<QUrl>{QUrl::fromLocalFile(folder)});
    }

    void nothingOpensWithoutAFileManager()
    {
        m_desktop.handles({u"mailto"_s});
        const QString folder = m_files.filePath(u"elsewhere/backups"_s);
        QVERIFY(!TestTasks::run(AboutInfo::openFolder(folder)));
        QVERIFY(m_desktop.opened.isEmpty());
    }

    // A plain file is never handed to the desktop, and the desktop is not even asked.
    void aFileIsNoFolder()
    {
        m_desktop.handles({u"inode/directory"_s});
        QFile file(m_files.filePath(u"tellivan.db"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(!TestTasks::run(LinkOpener::openIfPossible(QUrl::fromLocalFile(file.fileName()))));
        QVERIFY(m_desktop.opened.isEmpty());
        QVERIFY(!m_desktop.wasAsked());
    }
};

QTEST_MAIN(TestAboutInfo)
#include "tst_about_info.moc"
