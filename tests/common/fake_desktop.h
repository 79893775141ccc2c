#pragma once

#include <QDesktopServices>
#include <QFile>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// A desktop for link tests: a stand-in for xdg-mime on the PATH that writes
// down each question and names a handler only for the schemes (or file types)
// listed with handles(), and a recording handler in place of the system's for
// the schemes given to install().
class FakeDesktop : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;

    // Call from initTestCase.
    void install(const QStringList &schemes = {QStringLiteral("mailto"), QStringLiteral("tel"),
                                               QStringLiteral("https")})
    {
        QVERIFY(m_dir.isValid());
        QFile script(m_dir.filePath(QStringLiteral("xdg-mime")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n"
                     "here=\"$(dirname \"$0\")\"\n"
                     "echo \"$*\" >> \"$here/asked\"\n"
                     "[ \"$1 $2\" = \"query default\" ] || exit 2\n"
                     "grep -qx \"${3#x-scheme-handler/}\" \"$here/schemes\" && echo test-handler.desktop\n"
                     "exit 0\n");
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        m_originalPath = qgetenv("PATH");
        restorePath();
        m_schemes = schemes;
        for (const QString &scheme : schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // Call from cleanupTestCase.
    void uninstall()
    {
        for (const QString &scheme : std::as_const(m_schemes))
            QDesktopServices::unsetUrlHandler(scheme);
        qputenv("PATH", m_originalPath);
    }

    // Whether anything asked the desktop for a handler since forgetQuestions().
    bool wasAsked() const { return QFile::exists(m_dir.filePath(QStringLiteral("asked"))); }
    void forgetQuestions() { QFile::remove(m_dir.filePath(QStringLiteral("asked"))); }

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
    QStringList m_schemes;
};
