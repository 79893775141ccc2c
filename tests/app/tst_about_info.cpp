#include "about_info.h"
#include "link_opener.h"
#include "run_task.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Stands in for the file manager: remembers what it was asked to show.
class RecordingFileManager : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

class TestAboutInfo : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_fakeDesktop;
    QTemporaryDir m_files;
    QByteArray m_originalPath;
    RecordingFileManager m_fileManager;

    // The desktop of this test names a default handler for these types only.
    void desktopHandles(const QStringList &types)
    {
        QFile list(m_fakeDesktop.filePath(u"types"_s));
        QVERIFY(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
        list.write(types.join(u'\n').toUtf8() + "\n");
    }

private slots:
    void initTestCase()
    {
        // A stand-in for xdg-mime on the PATH that logs each question.
        QVERIFY(m_fakeDesktop.isValid() && m_files.isValid());
        QFile script(m_fakeDesktop.filePath(u"xdg-mime"_s));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n"
                     "here=\"$(dirname \"$0\")\"\n"
                     "echo \"$*\" >> \"$here/asked\"\n"
                     "[ \"$1 $2\" = \"query default\" ] || exit 2\n"
                     "grep -qx \"$3\" \"$here/types\" && echo test-file-manager.desktop\n"
                     "exit 0\n");
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        m_originalPath = qgetenv("PATH");
        qputenv("PATH", m_fakeDesktop.path().toUtf8() + ':' + m_originalPath);
        QDesktopServices::setUrlHandler(u"file"_s, &m_fileManager, "open");
    }

    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(u"file"_s);
        qputenv("PATH", m_originalPath);
    }

    void init()
    {
        m_fileManager.opened.clear();
        QFile::remove(m_fakeDesktop.filePath(u"asked"_s));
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
        desktopHandles({u"inode/directory"_s});
        const QString folder = m_files.filePath(u"TellivanData/backups"_s);
        QVERIFY(TestTasks::run(AboutInfo::openFolder(folder)));
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(m_fileManager.opened, QList<QUrl>{QUrl::fromLocalFile(folder)});
    }

    void nothingOpensWithoutAFileManager()
    {
        desktopHandles({u"x-scheme-handler/mailto"_s});
        const QString folder = m_files.filePath(u"elsewhere/backups"_s);
        QVERIFY(!TestTasks::run(AboutInfo::openFolder(folder)));
        QVERIFY(m_fileManager.opened.isEmpty());
    }

    // A plain file is never handed to the desktop, and the desktop is not even asked.
    void aFileIsNoFolder()
    {
        desktopHandles({u"inode/directory"_s});
        QFile file(m_files.filePath(u"tellivan.db"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(!TestTasks::run(LinkOpener::openIfPossible(QUrl::fromLocalFile(file.fileName()))));
        QVERIFY(m_fileManager.opened.isEmpty());
        QVERIFY(!QFile::exists(m_fakeDesktop.filePath(u"asked"_s)));
    }
};

QTEST_MAIN(TestAboutInfo)
#include "tst_about_info.moc"
