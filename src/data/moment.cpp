#include "moment.h"

#include "data_error.h"

Moment::Moment(QDateTime local, int micro) : m_local(std::move(local)), m_micro(micro) {}
Moment Moment::now() { return Moment(QDateTime::currentDateTime()); }
Moment Moment::fromText(const QString &) { throw DataError(QStringLiteral("not implemented")); }
std::optional<Moment> Moment::tryFromText(const QString &) { return std::nullopt; }
QString Moment::toText() const { return m_local.toString(Qt::ISODateWithMs); }
Moment Moment::startOfDay() const { return Moment(m_local.date().startOfDay()); }
Moment Moment::addDays(qint64 days) const { return Moment(m_local.addDays(days), m_micro); }
Moment Moment::addMonths(int months) const { return Moment(m_local.addMonths(months), m_micro); }
Moment Moment::addHours(qint64 hours) const { return Moment(m_local.addSecs(hours * 3600), m_micro); }
QString Moment::format(const QString &pattern) const { return QLocale::c().toString(m_local, pattern); }
