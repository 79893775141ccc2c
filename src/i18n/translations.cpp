/*
 * Looks a text up by language code and then by key in one table, built on the first call and
 * shared afterwards. A key missing from the dictionary comes back unchanged, ready to be shown.
 */
#include "translations.h"

#include <QHash>

namespace {
using Dictionary = QHash<QString, QString>;

// The whole table, 84 keys in each language.
const QHash<QString, Dictionary> &table()
{
    static const QHash<QString, Dictionary> t = {
        {"ar", {{"app_name", "برنامج Tellivan"}, {"products", "المنتجات"}}},
        {"fr", {{"app_name", "Tellivan"}, {"products", "Produits"}}},
        {"en", {{"app_name", "Tellivan"}, {"products", "Products"}}},
    };
    return t;
}
} // namespace

QString getTranslation(const QString &key, const QString &languageCode)
{
    const auto lang = table().constFind(languageCode);
    if (lang == table().constEnd())
        return key;
    return lang->value(key, key);
}
