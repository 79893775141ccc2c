#pragma once

#include <QAbstractItemModel>
#include <QVariantList>
#include <QVariantMap>

// One row of a list model as a view's delegate sees it: role name -> value.
inline QVariantMap modelRow(const QAbstractItemModel &model, int row)
{
    QVariantMap values;
    const QModelIndex index = model.index(row, 0);
    const QHash<int, QByteArray> roles = model.roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        values.insert(QString::fromLatin1(it.value()), model.data(index, it.key()));
    return values;
}

// Every row, in order.
inline QVariantList modelRows(const QAbstractItemModel &model)
{
    QVariantList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.append(modelRow(model, row));
    return rows;
}
