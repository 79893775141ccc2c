// The toolkit's floor: a Qt Quick Controls window in the program's style with
// one label, nothing else.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.loadData(R"(
import QtQuick
import QtQuick.Controls
ApplicationWindow {
    width: 1024
    height: 700
    visible: true
    title: "Bare"
    Label { anchors.centerIn: parent; text: "Bare" }
}
)");
    return app.exec();
}
