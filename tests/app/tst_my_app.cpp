// The root: starts in Arabic with the light theme, hands language and theme to
// the main window, and its two operations change them for the run.
#include "i18n.h"
#include "theme.h"
#include "translations.h"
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
    QString appTitle() const
    {
        const auto *title = m_window->findChild<QQuickItem *>(QStringLiteral("appTitle"));
        return title ? title->property("text").toString() : QString();
    }
    // Whether an item on screen shows exactly this text.
    bool shows(const QString &text) const
    {
        const QList<QQuickItem *> items = m_window->findChildren<QQuickItem *>();
        return std::any_of(items.cbegin(), items.cend(), [&](const QQuickItem *item) {
            return item->isVisible() && item->property("text").toString() == text;
        });
    }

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

    // What the owner sees first: Arabic texts on a light window.
    void startsInArabicWithLightTheme()
    {
        QCOMPARE(m_window->title(), QStringLiteral("Tellivan"));
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QCOMPARE(appTitle(), getTranslation(QStringLiteral("app_name"), QStringLiteral("ar")));
        QTRY_VERIFY(shows(getTranslation(QStringLiteral("products"), QStringLiteral("ar"))));
        QCOMPARE(mainApp()->property("_selectedIndex").toInt(), 0);
        QVERIFY2(m_window->color().lightnessF() > 0.8, qPrintable(m_window->color().name()));
        QCOMPARE(Theme::instance()->dark(), false);
    }

    // The menu's choice redraws the texts already on screen, and C++ reads
    // the same language.
    void changeLanguageRedrawsTheWindowsTexts()
    {
        QString before = QStringLiteral("ar");
        for (const char *chosen : {"fr", "fr", "en", "ar"}) {
            const QString code = QString::fromLatin1(chosen);
            QVERIFY(QMetaObject::invokeMethod(m_window, "changeLanguage", Q_ARG(QVariant, code)));
            QCOMPARE(I18n::current(), code);
            QCOMPARE(appTitle(), getTranslation(QStringLiteral("app_name"), code));
            QVERIFY(shows(getTranslation(QStringLiteral("products"), code)));
            if (before != code)
                QVERIFY(!shows(getTranslation(QStringLiteral("products"), before)));
            before = code;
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
