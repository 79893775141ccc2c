#pragma once

#include "data_error.h"

#include <QString>

// The owner's sentence for what went wrong with a data file or a backup, in
// `language`; the technical detail stays out of it.
QString dataProblemText(const DataError &error, const QString &language);
