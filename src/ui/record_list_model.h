#pragma once

#include "outcome.h"

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>

// The start every list model of records shares: a flat list of rows, one per
// record, whose roles are the model's `Role` enum. A model declares
// `enum Role { NameRole = Qt::UserRole + 1, ... }` with Q_ENUM(Role); the view
// reads each role under its key without "Role", starting in lower case
// (NameRole: "name", CanSellRole: "canSell"). It says how many records it
// holds and what one role of one row is; the rest is here. What the owner asked
// for ends in its outcome signal, which the short message shows. Interface
// thread.
class RecordListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit RecordListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const final { return parent.isValid() ? 0 : recordCount(); }
    QVariant data(const QModelIndex &index, int role) const final;
    QHash<int, QByteArray> roleNames() const final;

signals:
    void outcome(Outcome::Tone tone, const QString &text);

protected:
    virtual int recordCount() const = 0;
    // `row` is always one of the rows.
    virtual QVariant roleData(int row, int role) const = 0;

    // Swaps in a new set of records; the view rebuilds its delegates. True
    // when the number of rows changed.
    template <typename Record> bool resetRows(QList<Record> &rows, QList<Record> fresh)
    {
        const bool countChanges = rows.size() != fresh.size();
        beginResetModel();
        rows = std::move(fresh);
        endResetModel();
        return countChanges;
    }
    // Redraws the given roles of every row without replacing any.
    void refreshRoles(const QList<int> &roles);
};
