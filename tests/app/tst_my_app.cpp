// The root: starts in Arabic with the light theme, hands language and theme to
// the main window, and its two operations change them for the run.
#include "theme.h"

#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

Q_IMPORT_QML_PLUGIN(TellivanPlugin)

class TestMyApp : public QObject
{
    Q_OBJECT

    QTemporaryDir m_data;
    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;

    QObject *mainApp() const { return m_window->findChild<QObject *>(QStringLiteral("mainApp")); }

private slots:
    void initTestCase()
    {
        qputenv("XDG_DATA_HOME", m_data.path().toUtf8());
        QQuickStyle::setStyle(QStringLiteral("Material"));
        m_engine = new QQmlApplicationEngine(this);
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_engine->load(QUrl(QStringLiteral("qrc:/Tellivan/app/Main.qml")));
        QCOMPARE(m_engine->rootObjects().size(), 1);
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
        QVERIFY(m_window);
        QVERIFY(mainApp());
    }

    void startsInArabicWithLightTheme()
    {
        QCOMPARE(m_window->title(), QStringLiteral("Tellivan"));
        QCOMPARE(m_window->property("_locale").toString(), QStringLiteral("ar"));
        QCOMPARE(m_window->property("_isDarkMode").toBool(), false);
        QCOMPARE(mainApp()->property("locale").toString(), QStringLiteral("ar"));
        QCOMPARE(mainApp()->property("_selectedIndex").toInt(), 0);
        QCOMPARE(Theme::instance()->dark(), false);
    }

    void changeLanguageReachesMainWindow()
    {
        for (const char *code : {"fr", "fr", "en", "ar"}) {
            QMetaObject::invokeMethod(m_window, "changeLanguage", Q_ARG(QVariant, QString::fromLatin1(code)));
            QCOMPARE(mainApp()->property("locale").toString(), QString::fromLatin1(code));
        }
    }

    void toggleThemeTwiceReturnsToLight()
    {
        QMetaObject::invokeMethod(m_window, "toggleTheme");
        QCOMPARE(m_window->property("_isDarkMode").toBool(), true);
        QCOMPARE(mainApp()->property("isDarkMode").toBool(), true);
        QCOMPARE(Theme::instance()->dark(), true);
        QMetaObject::invokeMethod(m_window, "toggleTheme");
        QCOMPARE(mainApp()->property("isDarkMode").toBool(), false);
        QCOMPARE(Theme::instance()->dark(), false);
    }
};

QTEST_MAIN(TestMyApp)
#include "tst_my_app.moc"
