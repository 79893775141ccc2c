#pragma once

#include <QString>
#include <optional>

// The languages the program speaks.
enum class Language { Arabic, French, English };

// The one rule for reading a language code, which every text table and every
// right-to-left choice uses: only the language part of a locale name counts,
// so "fr_FR", "fr-FR", "fr.UTF-8" and "fr" all read as French. Nothing for a
// language the program does not speak.
inline std::optional<Language> languageOf(const QString &code)
{
    QStringView part(code);
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == u'_' || c == u'-' || c == u'.' || c == u'@') {
            part = part.left(i);
            break;
        }
    }
    if (part == u"ar")
        return Language::Arabic;
    if (part == u"fr")
        return Language::French;
    if (part == u"en")
        return Language::English;
    return std::nullopt;
}

// Whether texts in `code` read right to left (Arabic).
inline bool isRightToLeft(const QString &code)
{
    return languageOf(code) == Language::Arabic;
}
