#pragma once

#include <QString>

// The one rule every text table uses to pick its dictionary: only the language
// part of a locale name counts, so "fr_FR", "fr-FR", "fr.UTF-8" and "fr" all
// select French.
inline QString languagePart(const QString &localeName)
{
    for (qsizetype i = 0; i < localeName.size(); ++i) {
        const QChar c = localeName.at(i);
        if (c == u'_' || c == u'-' || c == u'.' || c == u'@')
            return localeName.left(i);
    }
    return localeName;
}
