#pragma once

#include <QDesktopServices>
#include <QFile>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// A desktop for link tests: a stand-in for xdg-mime on the PATH that names a
// handler only for the schemes (or file types) listed with handles(), and a
// recording handler in place of the system's for mailto, tel and https.
class FakeDesktop : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;

    // Call from initTestCase.
    void install()
    {
        QVERIFY(m_dir.isValid());
        QFile script(m_dir.filePath(QStringLiteral("xdg-mime")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n"
                     "[ \"$1 $2\" = \"query default\" ] || exit 2\n"
                     "grep -qx \"${3#x-scheme-handler/}\" \"$(dirname \"$0\")/schemes\" && echo test-handler.desktop\n"
                     "exit 0\n");
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        m_originalPath = qgetenv("PATH");
        restorePath();
        for (const char *scheme : {"mailto", "tel", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    // Call from cleanupTestCase.
    void uninstall()
    {
        for (const char *scheme : {"mailto", "tel", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        qputenv("PATH", m_originalPath);
    }

    // The desktop answers "which handler?" for these schemes only.
    void handles(const QStringList &schemes)
    {
        QFile list(m_dir.filePath(QStringLiteral("schemes")));
        QVERIFY(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
        list.write(schemes.join(u'\n').toUtf8() + "\n");
    }
    // A PATH without the query tool, until restorePath().
    static void hideQueryTool() { qputenv("PATH", QByteArray("/nonexistent")); }
    void restorePath() { qputenv("PATH", m_dir.path().toUtf8() + ':' + m_originalPath); }

public slots:
    void open(const QUrl &url) { opened.append(url); }

private:
    QTemporaryDir m_dir;
    QByteArray m_originalPath;
};
