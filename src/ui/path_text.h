#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// A file path as shown on a wrapping line: it may break after a folder
// separator and nowhere else (not at a hyphen or space inside a name).
namespace PathText
{
QString breakable(const QString &path);
} // namespace PathText

// QML face: PathText.breakable(path).
class PathBreaks : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PathText)
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QString breakable(const QString &path) const { return PathText::breakable(path); }
};
