/*
 * Classifies the variants of a row map into cell kinds, and words the error thrown when a kind
 * doesn't fit. The checked conversions in Cells ask kind first and call a getter only after it
 * matches, because the getters here convert without checking.
 */
#include "cell_reader.h"

#include "row_map.h"

QString Cells::kindName(CellKind kind)
{
    switch (kind) {
    case CellKind::Null:
        return QStringLiteral("NULL");
    case CellKind::Integer:
        return QStringLiteral("an integer");
    case CellKind::Real:
        return QStringLiteral("a real");
    case CellKind::Text:
        return QStringLiteral("text");
    case CellKind::Other:
        break;
    }
    return QStringLiteral("a value of another kind");
}

// Throws a BadRecord error; with table t and column c it reads "t.c holds text, not an integer".
void Cells::wrongKind(const char *table, const char *column, CellKind found, const char *wanted)
{
    throw DataError(DataError::Kind::BadRecord,
                    QStringLiteral("%1.%2 holds %3, not %4")
                        .arg(QLatin1String(table), QLatin1String(column), kindName(found), QLatin1String(wanted)));
}

CellKind RowMapCells::kind(int field) const
{
    const QVariant v = m_row.value(QLatin1String(m_columns[field]));
    // Tested before the type, since a null variant can still carry one, such as a null QString.
    if (!v.isValid() || v.isNull())
        return CellKind::Null;
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Long:
        return CellKind::Integer;
    case QMetaType::Double:
        return CellKind::Real;
    case QMetaType::QString:
        return CellKind::Text;
    default:
        // Types not listed, bool among them, are refused by the strict conversions instead of
        // being coerced.
        return CellKind::Other;
    }
}

qint64 RowMapCells::integer(int field) const
{
    return m_row.value(QLatin1String(m_columns[field])).toLongLong();
}
double RowMapCells::real(int field) const
{
    return m_row.value(QLatin1String(m_columns[field])).toDouble();
}
QString RowMapCells::text(int field) const
{
    return m_row.value(QLatin1String(m_columns[field])).toString();
}
