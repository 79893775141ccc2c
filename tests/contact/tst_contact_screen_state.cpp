/*
 * Tests the contact page's links and its store settings without touching the user's desktop or
 * configuration. Page actions go through ContactScreenState; opened links are collected by
 * m_desktop, and saved values are read back through a new page, the settings manager or a second
 * process. initTestCase must redirect the configuration folder before settings are used, and init
 * empties the shared settings before each test. The same executable also serves as that second
 * process, so main has two modes.
 */
#include "contact_links.h"
#include "contact_screen_state.h"
#include "fake_desktop.h"
#include "i18n.h"
#include "messages.h"
#include "store_settings_manager.h"
#include "support_contact.h"

#include <QApplication>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using namespace Qt::StringLiterals;

class TestContactScreenState : public QObject
{
    Q_OBJECT

private:
    // Holds the settings file for the whole run and is deleted with the test object, so it must
    // outlive every test that saves.
    QTemporaryDir m_config;
    FakeDesktop m_desktop;

private slots:
    void initTestCase()
    {
        // Before the first QSettings: the store must be the test's own.
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        // Proves that the redirection took effect. If it had not, the tests below would overwrite
        // the settings of whoever runs them.
        QVERIFY(QSettings(u"Tellivan"_s, u"Tellivan"_s).fileName().startsWith(m_config.path()));

        m_desktop.install();
    }

    // Runs even after a failed check has left a test early, so the French set by
    // savedSettingsOutliveThePage does not reach the tests after it.
    void cleanup() { I18n::instance()->setLanguage(u"ar"_s); }

    void cleanupTestCase() { m_desktop.uninstall(); }

    // The settings manager is one object for the whole process, so values saved by one test would
    // otherwise be seen by the next. Clearing the opened links lets a test count them from 0.
    void init()
    {
        m_desktop.opened.clear();
        StoreSettingsManager::instance().setSettings({});
    }

    void linkTexts_data()
    {
        QTest::addColumn<QUrl>("link");
        QTest::addColumn<QByteArray>("expected");

        // Adjacent literals are joined, so a "%" at the end of one piece and the "20" that follows
        // form a single "%20". Both e-mail rows end in this text, which shows that the address
        // leaves subject and body unchanged.
        const QByteArray subjectAndBody =
            "?subject=%D8%A7%D8%B3%D8%AA%D9%81%D8%B3%D8%A7%D8%B1%20%D8%B9%D9%86%20%D8%A8%D8%B1%D9%86%D8%A7%D9%85%D8%AC%"
            "20"
            "Tellivan&body=%D8%A7%D9%84%D8%B3%D9%84%D8%A7%D9%85%20%D8%B9%D9%84%D9%8A%D9%83%D9%85%D8%8C%20%D8%A3%D8%B1%"
            "D9%8A"
            "%D8%AF%20%D8%A7%D9%84%D8%A7%D8%B3%D8%AA%D9%81%D8%B3%D8%A7%D8%B1%20%D8%B9%D9%86...";
        QTest::newRow("e-mail, subject and body encoded as UTF-8")
            << ContactLinks::emailLink(u"support@example.invalid"_s)
            << "mailto:support@example.invalid" + subjectAndBody;
        // The "?", "=" and "&" in the address become %3F, %3D and %26, so "cc" stays part of the
        // address instead of becoming a field of its own. The "@" is left as it is.
        QTest::newRow("e-mail address cannot add headers")
            << ContactLinks::emailLink(u"a@example.invalid?cc=b@example.invalid&x"_s)
            << "mailto:a@example.invalid%3Fcc%3Db@example.invalid%26x" + subjectAndBody;
        QTest::newRow("chat link drops the plus")
            << ContactLinks::chatLink(u"chat.example.invalid"_s, u"+213555000111"_s)
            << QByteArray("https://chat.example.invalid/213555000111");
        // Both pluses go, and "/", "?" and "#" are escaped. With its slash written as %2F, the
        // ".." is no path segment of its own and cannot climb out of the path.
        QTest::newRow("chat link drops every plus and keeps the number in the path")
            << ContactLinks::chatLink(u"chat.example.invalid"_s, u"+1 555/../x?y#z+"_s)
            << QByteArray("https://chat.example.invalid/1%20555%2F..%2Fx%3Fy%23z");
        QTest::newRow("telephone keeps the plus")
            << ContactLinks::phoneLink(u"+213555000111"_s) << QByteArray("tel:+213555000111");
        QTest::newRow("telephone with spaces")
            << ContactLinks::phoneLink(u"+213 555 000"_s) << QByteArray("tel:+213%20555%20000");
        QTest::newRow("telephone cannot become another link")
            << ContactLinks::phoneLink(u"1?x=y#z"_s) << QByteArray("tel:1%3Fx%3Dy%23z");
    }

    void linkTexts()
    {
        QFETCH(QUrl, link);
        QFETCH(QByteArray, expected);
        QVERIFY2(link.isValid(), qPrintable(link.errorString()));
        // The escapes are what is being tested, so the encoded bytes are compared; toString()
        // would turn some of them back into plain characters.
        const QByteArray text = link.toEncoded();
        QCOMPARE(text, expected);
    }

    // Whatever the build was configured with (the defaults reach nobody), so
    // a build for a real shop passes too.
    void addressesAreTheConfiguredOnes()
    {
        QCOMPARE(SupportContact::email(), QStringLiteral(CONFIGURED_SUPPORT_EMAIL));
        QCOMPARE(SupportContact::firstPhone(), QStringLiteral(CONFIGURED_SUPPORT_PHONE_1));
        QCOMPARE(SupportContact::secondPhone(), QStringLiteral(CONFIGURED_SUPPORT_PHONE_2));
        QCOMPARE(SupportContact::chatHost(), QStringLiteral(CONFIGURED_CHAT_HOST));
    }

    void pageButtonsOpenTheirLinks()
    {
        m_desktop.handles({u"mailto"_s, u"tel"_s, u"https"_s});
        ContactScreenState state;
        state._makePhoneCall(u"+213555000111"_s);
        // The link may arrive only after events have been processed, so the check is retried for a
        // while. Waiting for each link before the next press also makes last() the link of the
        // button just pressed.
        QTRY_COMPARE(m_desktop.opened, QList<QUrl>{QUrl(u"tel:+213555000111"_s)});
        state._openWhatsApp(u"+213555000111"_s);
        QTRY_COMPARE(m_desktop.opened.size(), 2);
        QCOMPARE(m_desktop.opened.last().toEncoded(),
                 QByteArray("https://" + SupportContact::chatHost().toUtf8() + "/213555000111"));
        state._sendEmail();
        QTRY_COMPARE(m_desktop.opened.size(), 3);
        // Only the scheme is checked, as linkTexts covers the full text of the e-mail link.
        QCOMPARE(m_desktop.opened.last().scheme(), u"mailto"_s);
    }

    void savedSettingsOutliveThePage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("typedThreshold");
        QTest::addColumn<int>("threshold");
        // The folder has a space and Arabic letters, so it also tests the way from path to URL and
        // back.
        QTest::newRow("as typed, spaces and lines kept")
            << u" محل الأمل "_s << u"شارع 1\nالطابق 2"_s << u"+213 555"_s << u"/media/USB مفتاح/نسخ"_s << 7 << 7;
        QTest::newRow("all empty, no low-stock warning") << QString() << QString() << QString() << QString() << 0 << 0;
        QTest::newRow("a threshold below 0 is 0") << u"a"_s << u"b"_s << u"c"_s << QString() << -3 << 0;
    }

    void savedSettingsOutliveThePage()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QString, phone);
        QFETCH(QString, folder);
        QFETCH(int, typedThreshold);
        QFETCH(int, threshold);
        // The test starts from filled fields. From empty ones, the "all empty" row would pass even
        // if nothing were saved.
        StoreSettingsManager::instance().setSettings({u"old"_s, u"old"_s, u"old"_s, u"/old"_s});
        QSignalSpy messages(Messages::instance(), &Messages::shown);
        {
            // The page is destroyed at the end of this block, so the values checked afterwards can
            // come only from what was saved.
            ContactScreenState page;
            // Switched after the page was built: the message must follow the language in use when
            // saving, hence "Enregistrer" below.
            I18n::instance()->setLanguage(u"fr"_s);
            page.setStoreName(name);
            page.setStoreAddress(address);
            page.setStorePhone(phone);
            // An empty URL means no folder and must replace the "/old" saved above with an empty
            // path.
            page.chooseSecondBackupFolder(folder.isEmpty() ? QUrl() : QUrl::fromLocalFile(folder));
            page.setLowStockThreshold(typedThreshold);
            page._saveStoreSettings();
        }
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), u"Enregistrer"_s);
        QCOMPARE(messages.at(0).at(1).value<Outcome::Tone>(), Outcome::Plain);

        ContactScreenState reopened;
        QCOMPARE(reopened.storeName(), name);
        QCOMPARE(reopened.storeAddress(), address);
        QCOMPARE(reopened.storePhone(), phone);
        QCOMPARE(reopened.secondBackupFolder(), folder);
        QCOMPARE(reopened.lowStockThreshold(), threshold);
        StoreSettings expected{name, address, phone, folder};
        // Set separately because the initialiser above names only the four texts. For a typed -3
        // this is 0, the value the store must hold.
        expected.lowStockThreshold = threshold;
        QCOMPARE(StoreSettingsManager::instance().settings(), expected);
        // What the next start reads back.
        QCOMPARE(StoreSettingsManager::readStored(), expected);
    }

    // The settings outlive the program: a fresh process reads them back.
    void savedSettingsSurviveARestart()
    {
        QVERIFY(StoreSettingsManager::instance().setSettings({u"محل الأمل"_s, u"Rue 1\nOran"_s, u"+213 41"_s}));
        QProcess restarted;
        // Starts this same executable in its printing mode. The child inherits XDG_CONFIG_HOME
        // from this process and so reads the test's own settings file.
        restarted.start(QCoreApplication::applicationFilePath(), {u"--print-stored-settings"_s});
        QVERIFY(restarted.waitForFinished(20000));
        const QString out = QString::fromUtf8(restarted.readAllStandardOutput());
        // Looks for the text within the output, so other lines printed by the child do no harm.
        // The line break in the address is printed as it is.
        QVERIFY2(out.contains(u"STORED:محل الأمل|Rue 1\nOran|+213 41"_s), qPrintable(out));
    }

    // The setters change only the page's own copy; without _saveStoreSettings the store keeps
    // "Shop" and "123", and a new page shows them again.
    void unsavedTypingIsLostWithThePage()
    {
        StoreSettingsManager::instance().setSettings({u"Shop"_s, u"Street"_s, u"123"_s});
        {
            ContactScreenState page;
            QCOMPARE(page.storeName(), u"Shop"_s);
            page.setStoreName(u"Other"_s);
            page.setStorePhone(QString());
        }
        ContactScreenState reopened;
        QCOMPARE(reopened.storeName(), u"Shop"_s);
        QCOMPARE(reopened.storePhone(), u"123"_s);
        QCOMPARE(&StoreSettingsManager::instance(), &StoreSettingsManager::instance());
    }
};

// Run with --print-stored-settings, the program prints the store settings that
// a fresh start reads and ends: the restart of savedSettingsSurviveARestart.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Handled before QTest sees the arguments, as it would reject an option it does not know.
    if (argc > 1 && qstrcmp(argv[1], "--print-stored-settings") == 0) {
        const StoreSettings s = StoreSettingsManager::instance().settings();
        // The marker, the order of the fields and the "|" between them must match the text that
        // savedSettingsSurviveARestart looks for.
        QTextStream(stdout) << "STORED:" << s.name << '|' << s.address << '|' << s.phone << Qt::endl;
        return 0;
    }
    TestContactScreenState test;
    // QTEST_MAIN would do this by itself; a main written by hand has to, so that QTest can find
    // test data relative to the source.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_contact_screen_state.moc"
