// The root: starts in Arabic with the light theme, hands language and theme to
// the main window, and its two operations change them for the run.
#include "i18n.h"
#include "theme.h"
#include "window_snapshot.h"

#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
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
            // Dialogs, cards and C++ read the same language from one place.
            QCOMPARE(I18n::current(), QString::fromLatin1(code));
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

    // The base palette, the app bar and the side menu switch at once under the
    // theme; a picture of the old window laid over everything fades out over
    // the same time as the colour roles, so the whole window changes together.
    void themeChangeFadesTheWholeWindow()
    {
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        auto *fade = m_window->findChild<WindowSnapshot *>(QStringLiteral("themeFade"));
        QVERIFY(fade);
        QCOMPARE(fade->property("duration").toInt(), Theme::transitionMs);
        // The fades of the earlier toggles end first.
        QTRY_VERIFY(!fade->isVisible());
        auto *appBar = m_window->findChild<QQuickItem *>(QStringLiteral("appBar"));
        QVERIFY(appBar);
        const QPointF inBar = appBar->mapToScene(QPointF(appBar->width() / 2, 4));
        const QColor light = m_window->grabWindow().pixelColor(inBar.toPoint());
        QCOMPARE(light, Theme::instance()->seed());

        QMetaObject::invokeMethod(m_window, "toggleTheme");
        // At the start of the change the window still looks as before.
        QVERIFY(fade->isVisible());
        QVERIFY(fade->property("hasImage").toBool());
        QCOMPARE(fade->pixel(inBar.x(), inBar.y()), light);
        QVERIFY(fade->opacity() > 0.5);
        QCOMPARE(m_window->grabWindow().pixelColor(inBar.toPoint()), light);

        QTRY_VERIFY(!fade->isVisible());
        QVERIFY(!fade->property("hasImage").toBool());
        QCOMPARE(m_window->grabWindow().pixelColor(inBar.toPoint()), QColor(0x21, 0x21, 0x21));
        QMetaObject::invokeMethod(m_window, "toggleTheme");
        QTRY_VERIFY(!fade->isVisible());
    }
};

QTEST_MAIN(TestMyApp)
#include "tst_my_app.moc"
