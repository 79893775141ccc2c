/*
 * Finds a key's three labels in a fixed table, then picks one by language and converts it to a
 * QString. The key is checked before the language, so an unlisted key comes back unchanged
 * whatever language is asked for.
 */
#include "control_names.h"

#include "language_code.h"

#include <QHash>

QString controlName(const QString &key, const QString &languageCode)
{
    struct Names {
        const char *ar;
        const char *fr;
        const char *en;
    };
    // Built at the first call and only read afterwards. The rows hold bare pointers, which stay
    // valid because they point to string literals.
    static const QHash<QString, Names> table = {
        {QStringLiteral("first_page"), {"الصفحة الأولى", "Première page", "First page"}},
        {QStringLiteral("previous_page"), {"الصفحة السابقة", "Page précédente", "Previous page"}},
        {QStringLiteral("next_page"), {"الصفحة التالية", "Page suivante", "Next page"}},
        {QStringLiteral("last_page"), {"الصفحة الأخيرة", "Dernière page", "Last page"}},
        {QStringLiteral("previous_day"), {"اليوم السابق", "Jour précédent", "Previous day"}},
        {QStringLiteral("next_day"), {"اليوم التالي", "Jour suivant", "Next day"}},
        {QStringLiteral("previous_period"), {"الفترة السابقة", "Période précédente", "Previous period"}},
        {QStringLiteral("next_period"), {"الفترة التالية", "Période suivante", "Next period"}},
        // The app bar's icon buttons.
        {QStringLiteral("select_language"), {"اختيار اللغة", "Choisir la langue", "Select language"}},
        {QStringLiteral("dark_theme"), {"المظهر الداكن", "Thème sombre", "Dark theme"}},
        {QStringLiteral("light_theme"), {"المظهر الفاتح", "Thème clair", "Light theme"}},
        {QStringLiteral("open_menu"), {"فتح قائمة التنقل", "Ouvrir le menu de navigation", "Open navigation menu"}},
    };
    const auto it = table.constFind(key);
    if (it == table.cend())
        return key;
    // A code that languageOf cannot place counts as Arabic: "next_page" gives "Page suivante" for
    // "fr", but the Arabic label for an unknown code.
    switch (languageOf(languageCode).value_or(Language::Arabic)) {
    case Language::French:
        return QString::fromUtf8(it->fr);
    case Language::English:
        return QString::fromUtf8(it->en);
    case Language::Arabic:
        break;
    }
    return QString::fromUtf8(it->ar);
}
