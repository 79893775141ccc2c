#pragma once

#include "color_scheme.h"

#include <QColor>
#include <QHash>
#include <QString>

// Every colour role of a scheme by its name, to compare schemes whole.
inline QHash<QString, QColor> schemeRoles(const ColorScheme &s)
{
    QHash<QString, QColor> r;
#define TELLIVAN_ROLE_ENTRY(name) r.insert(QStringLiteral(#name), s.name);
    TELLIVAN_COLOR_ROLES(TELLIVAN_ROLE_ENTRY)
#undef TELLIVAN_ROLE_ENTRY
    return r;
}
