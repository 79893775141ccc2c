#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>

// Checks `model` against the item-model contract for the rest of its life:
// its rows, indexes and roles now, and around every reset, insertion, removal
// and data change it signals. The checker is the model's child, so it goes
// with the model, however a test discards it. A broken contract ends the run
// at once (Fatal), in whichever test function or event it shows up.
inline void checkModelContract(QAbstractItemModel *model)
{
    new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::Fatal, model);
}
