/*
 * Implements the parts of a flat list model that do not depend on the record type. data() checks
 * the index before roleData() sees a row, and role names come from the subclass's enum.
 */
#include "record_list_model.h"

#include <QMetaEnum>

RecordListModel::RecordListModel(QObject *parent) : QAbstractListModel(parent)
{
    Outcome::relay(this);
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return roleData(index.row(), role);
}

QHash<int, QByteArray> RecordListModel::roleNames() const
{
    // metaObject() is virtual, so this finds the subclass's Role enum.
    const QMetaObject *meta = metaObject();
    const int found = meta->indexOfEnumerator("Role");
    Q_ASSERT_X(found >= 0, meta->className(), "a record list model declares its roles as Q_ENUM(Role)");
    const QMetaEnum roles = meta->enumerator(found);
    QHash<int, QByteArray> names;
    for (int i = 0; i < roles.keyCount(); ++i) {
        QByteArray name(roles.key(i));
        if (name.endsWith("Role"))
            name.chop(4);
        name[0] = char(QChar::toLower(name[0]));
        names.insert(roles.value(i), name);
    }
    return names;
}

void RecordListModel::refreshRoles(const QList<int> &roles)
{
    // An empty list has no first or last index to report.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), roles);
}
