#include "path_text.h"

namespace PathText
{

QString breakable(const QString &path)
{
    // Zero width space: a break allowed; word joiner: none where the line
    // breaker would otherwise allow one.
    constexpr QChar breakHere(0x200B);
    constexpr QChar joinHere(0x2060);
    QString out;
    out.reserve(path.size() * 2);
    for (const QChar c : path) {
        out += c;
        if (c == u'/' || c == u'\\')
            out += breakHere;
        else if (c.isSpace() || c == u'-' || c == u'\u2010' || c == u'+' || c == u'?' || c == u'!' || c == u'}' ||
                 c == u')' || c == u']' || c == u',' || c == u';')
            out += joinHere;
    }
    return out;
}

} // namespace PathText
