#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QUrl>

// Where each QML type of the module lives, read from the module's qmldir: the
// shell builds a page or a dialog by its type's name when first wanted, and
// no path in QML has to follow the folders.
class ModuleTypes : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The file of the type `typeName`; an empty URL, and a warning, for a
    // name the module does not have.
    Q_INVOKABLE QUrl url(const QString &typeName) const;
};
