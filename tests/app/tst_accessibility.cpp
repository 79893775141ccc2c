// The shared components are found and pressed by a screen reader: buttons by
// their text, icon buttons by their tip, text fields by their label, and the
// accessible press action really presses.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>

// Refers to the statically linked plugin, so that the linker keeps it and the import of Tellivan
// in the test window finds its types.
Q_IMPORT_QML_PLUGIN(TellivanPlugin)

class TestAccessibility : public QObject
{
    Q_OBJECT

    QQmlApplicationEngine m_engine;
    // Belongs to m_engine, so it is not deleted here. It is set in initTestCase(), which Qt Test
    // runs before the other slots.
    QQuickWindow *m_window = nullptr;

    // Looks the item up by its objectName and asks Qt for its accessible side, as a screen reader
    // would. The result may be null, with a warning when the item itself is missing, so both
    // callers check it before use.
    QAccessibleInterface *accessibleOf(const char *objectName)
    {
        auto *item = m_window->findChild<QQuickItem *>(QLatin1String(objectName));
        if (!item) {
            qWarning("no item %s", objectName);
            return nullptr;
        }
        return QAccessible::queryAccessibleInterface(item);
    }

private slots:
    void initTestCase()
    {
        // The style has to be chosen before the first Quick Controls type is loaded, hence ahead
        // of loadData().
        QQuickStyle::setStyle(QStringLiteral("Material"));
        m_engine.addImportPath(QStringLiteral("qrc:/"));
        // Each button adds its own amount to presses (1, 10 or 100), so the sum alone tells which
        // of them were pressed.
        m_engine.loadData(R"(
            import QtQuick
            import QtQuick.Controls
            import Tellivan
            ApplicationWindow {
                width: 400; height: 300; visible: true
                property int presses: 0
                Column {
                    AppButton { objectName: "button"; text: "Save"; onClicked: presses += 1 }
                    AppButton { objectName: "disabledButton"; text: "Off"; enabled: false; onClicked: presses += 100 }
                    AppIconButton { objectName: "iconButton"; iconName: "delete"; tip: "Delete"; onClicked: presses += 10 }
                    AppTextField { objectName: "field"; label: "Barcode" }
                }
            })");
        // QML that fails to load leaves no root object, so an error in the text above stops the
        // test here and not later at a null window.
        QCOMPARE(m_engine.rootObjects().size(), 1);
        m_window = qobject_cast<QQuickWindow *>(m_engine.rootObjects().first());
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // Switched on by hand, so that the test does not depend on a screen reader running.
        QAccessible::setActive(true);
    }

    // Each row runs names() once. The role travels as an int and is compared as one.
    void names_data()
    {
        QTest::addColumn<QByteArray>("objectName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        QTest::newRow("text button") << QByteArray("button") << "Save" << int(QAccessible::Button);
        QTest::newRow("icon button") << QByteArray("iconButton") << "Delete" << int(QAccessible::Button);
        QTest::newRow("text field") << QByteArray("field") << "Barcode" << int(QAccessible::EditableText);
    }
    void names()
    {
        QFETCH(QByteArray, objectName);
        QFETCH(QString, name);
        QFETCH(int, role);
        QAccessibleInterface *iface = accessibleOf(objectName.constData());
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(int(iface->role()), role);
    }

    // Goes through the accessible action alone, without mouse or key events, so it fails if a
    // component shows a name but does not react to the press.
    void pressActionPresses()
    {
        for (const char *name : {"button", "iconButton", "disabledButton"}) {
            QAccessibleInterface *iface = accessibleOf(name);
            // The pointer is tested first, so a missing item fails the check instead of being
            // dereferenced. The disabled button must offer an action interface too.
            QVERIFY(iface && iface->actionInterface());
            iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        // The disabled button is not pressed.
        QCOMPARE(m_window->property("presses").toInt(), 11);
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
