#pragma once

#include "unit.h"

#include <QString>
#include <QStringList>

// What the look-up of a device tells the owner, as lines in the interface
// language: the unit's state, its product, its sale, buyer and warranty, and
// every repair of the device. The purchase price is masked while profits are
// hidden.
namespace DeviceTexts
{

// "31/01/2026": Western digits in every language.
QString day(const QDate &date);
// "Warranty until 28/02/2026 (8 days left)", "Warranty ended on ...", or
// "No warranty".
QString warrantyLine(const std::optional<QDate> &end, qint64 daysLeft, const QString &language);
// The heading: the product's name, or that the shop never had the code.
QString title(const DeviceLookup &found, const QString &language);
QStringList lines(const DeviceLookup &found, const QString &language, bool hideProfits);
// One line per repair, newest first.
QStringList repairLines(const DeviceLookup &found, const QString &language);

} // namespace DeviceTexts
