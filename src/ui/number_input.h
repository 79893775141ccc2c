#pragma once

#include <QObject>
#include <QQmlEngine>

#include <QQuickItem>

// Number inputs run left to right in every language. A text input takes its
// direction from its first letter, and a number has none: "-1500" would then
// follow the system's keyboard direction and show as "1500-" on an Arabic
// system. The direction keys of the text input fix its direction for good.
class NumberInput : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE void runLeftToRight(QQuickItem *input) const;
};
