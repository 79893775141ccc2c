/*
 * Checks the privacy password and the switch that hides profits, against a settings store in a
 * temporary directory. The store is redirected once before anything opens it and emptied before
 * each case, so a case starts with no password stored and the default in force. The password cases
 * then check, replace and damage what is stored, while the toggle case watches the signals of two
 * shared objects.
 */
#include "messages.h"
#include "privacy_mode.h"
#include "privacy_password.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestPrivacy : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;

    // Asks QSettings for the path instead of building it, so the answer shows where the store
    // really lies.
    static QString settingsFile()
    {
        return QSettings(QStringLiteral("Tellivan"), QStringLiteral("Tellivan")).fileName();
    }

private slots:
    void initTestCase()
    {
        // Before the first QSettings: the store must be the test's own.
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        // A failure here stops the run before init() can clear the user's real settings.
        QVERIFY(settingsFile().startsWith(m_config.path()));
    }

    // Runs before each data row as well, not just once per test function.
    void init() { QSettings(QStringLiteral("Tellivan"), QStringLiteral("Tellivan")).clear(); }

    void defaultPassword_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<bool>("matches");
        QTest::newRow("default") << QStringLiteral("1234") << true;
        // The near misses show that the entry is compared as exact text: trimming would accept the
        // spaced rows, and reading it as a number would accept the leading zero.
        QTest::newRow("space before") << QStringLiteral(" 1234") << false;
        QTest::newRow("space after") << QStringLiteral("1234 ") << false;
        QTest::newRow("as a number with a leading zero") << QStringLiteral("01234") << false;
        QTest::newRow("wrong") << QStringLiteral("4321") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void defaultPassword()
    {
        QFETCH(QString, entered);
        QFETCH(bool, matches);
        QCOMPARE(PrivacyPassword::matches(entered), matches);
        // Checking writes nothing: the default never lands in the store.
        QVERIFY(!QFile::exists(settingsFile()));
    }

    void storedPasswordReplacesDefaultAndIsNotKeptInClear()
    {
        QVERIFY(PrivacyPassword::store(QStringLiteral("98 76")));
        QVERIFY(PrivacyPassword::matches(QStringLiteral("98 76")));
        QVERIFY(!PrivacyPassword::matches(QStringLiteral("9876")));
        QVERIFY(!PrivacyPassword::matches(QStringLiteral("1234")));

        // Reads the raw file, since what matters is the bytes that reach the disk.
        QFile file(settingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray stored = file.readAll();
        QVERIFY(!stored.contains("98 76"));
        QVERIFY(stored.contains("passwordHash"));

        // A fresh salt each time: the same password never stores the same hash.
        const QSettings s(QStringLiteral("Tellivan"), QStringLiteral("Tellivan"));
        const QByteArray firstHash = s.value(QLatin1String(PrivacyPassword::hashKey)).toByteArray();
        QVERIFY(PrivacyPassword::store(QStringLiteral("98 76")));
        const QSettings again(QStringLiteral("Tellivan"), QStringLiteral("Tellivan"));
        QVERIFY(again.value(QLatin1String(PrivacyPassword::hashKey)).toByteArray() != firstHash);
        // The second store replaced the hash, so this match holds only if the salt it was made
        // with was saved too.
        QVERIFY(PrivacyPassword::matches(QStringLiteral("98 76")));

        // An empty password is refused, and the caller learns it from the result.
        QVERIFY(!PrivacyPassword::store(QString()));
    }

    void damagedSettingDoesNotFallBackToDefault()
    {
        QSettings s(QStringLiteral("Tellivan"), QStringLiteral("Tellivan"));
        s.setValue(QLatin1String(PrivacyPassword::saltKey), QByteArray("00ff"));
        // Both keys are present, which sets a damaged password apart from one never stored; only
        // the latter lets the default in.
        s.setValue(QLatin1String(PrivacyPassword::hashKey), QByteArray("not a hash"));
        s.sync();
        // An expected message that never comes fails the case, so this also proves that the
        // warning is logged.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("damaged"));
        QVERIFY(!PrivacyPassword::matches(QStringLiteral("1234")));
    }

    void toggleFlipsFlagAndReports()
    {
        // The instance is shared, so the two toggles also bring the flag back to where it started.
        auto *mode = PrivacyMode::instance();
        QSignalSpy changed(mode, &PrivacyMode::hideProfitsChanged);
        QSignalSpy shown(Messages::instance(), &Messages::shown);
        QCOMPARE(mode->hideProfits(), false);

        mode->toggle();
        QCOMPARE(mode->hideProfits(), true);
        mode->toggle();
        QCOMPARE(mode->hideProfits(), false);

        // One signal and one message for each toggle, with the messages in the order of the
        // switches: on, then off.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(shown.count(), 2);
        QCOMPARE(shown[0][0].toString(), QStringLiteral("تم تفعيل إخفاء الأرباح"));
        QCOMPARE(shown[1][0].toString(), QStringLiteral("تم إلغاء إخفاء الأرباح"));
        // The default look.
        QCOMPARE(shown[0][1].value<Outcome::Tone>(), Outcome::Plain);
    }
};

QTEST_GUILESS_MAIN(TestPrivacy)
#include "tst_privacy.moc"
