/*
 * Turns a QML type name into the qrc address of its file, by way of a table parsed from the
 * module's qmldir. The first lookup builds the table and later ones reuse it.
 */
#include "module_types.h"

#include <QFile>
#include <QHash>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(moduleTypesLog, "tellivan.app.types")

namespace
{

// The module's qmldir in the resources: "Name 1.0 folder/Name.qml" per type,
// with "singleton" or "internal" in front of some.
QHash<QString, QUrl> readTypes()
{
    QHash<QString, QUrl> types;
    QFile qmldir(QStringLiteral(":/Tellivan/qmldir"));
    if (!qmldir.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCWarning(moduleTypesLog) << "The module's qmldir cannot be read";
        return types;
    }
    while (!qmldir.atEnd()) {
        QStringList parts = QString::fromUtf8(qmldir.readLine()).split(u' ', Qt::SkipEmptyParts);
        if (!parts.isEmpty() && (parts.first() == u"singleton" || parts.first() == u"internal"))
            parts.removeFirst();
        // Lines of another shape, such as a two-word module line, are skipped. readLine keeps the
        // line end on the last part, hence trimmed().
        if (parts.size() == 3 && parts.at(2).trimmed().endsWith(u".qml"))
            types.insert(parts.at(0), QUrl(QStringLiteral("qrc:/Tellivan/") + parts.at(2).trimmed()));
    }
    return types;
}

} // namespace

QUrl ModuleTypes::url(const QString &typeName) const
{
    // Filled once per process. If the read fails, the empty table stays and each later lookup
    // warns.
    static const QHash<QString, QUrl> types = readTypes();
    const QUrl found = types.value(typeName);
    if (found.isEmpty())
        qCWarning(moduleTypesLog) << "No QML type" << typeName << "in the module";
    return found;
}
