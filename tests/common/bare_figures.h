#pragma once

#include <QString>
#include <QStringList>

// A shown figure without its direction isolate; a figure that is not wrapped
// in one (the mask aside) comes back unchanged and fails the comparison.
inline QString bare(const QString &figure)
{
    if (figure.size() >= 2 && figure.front() == QChar(0x2066) && figure.back() == QChar(0x2069))
        return figure.mid(1, figure.size() - 2);
    return figure;
}

inline QStringList bare(const QStringList &figures)
{
    QStringList texts;
    for (const QString &figure : figures)
        texts << bare(figure);
    return texts;
}
