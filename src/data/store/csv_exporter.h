#pragma once

#include "data_export.h"

#include <QFuture>
#include <QString>
#include <optional>

class DataSource;

// The CSV export job: products, sales and repairs streamed row by row; each
// yields the rows written. A file is written whole or not at all (an
// existing one stays until the new one is complete).
class CsvExporter
{
public:
    explicit CsvExporter(DataSource &source) : m_source(source) {}

    QFuture<qint64> exportProductsCsv(QString path, DataExport::CsvStyle style);
    QFuture<qint64> exportSalesCsv(QString path, DataExport::Span span, DataExport::CsvStyle style);
    QFuture<qint64> exportRepairsCsv(QString path, std::optional<bool> isCompleted, DataExport::CsvStyle style);
    // Every movement of money over the span: day, kind, method, amount,
    // ticket, repair and customer, for matching card and transfer payments
    // with the bank.
    QFuture<qint64> exportPaymentsCsv(QString path, DataExport::Span span, DataExport::CsvStyle style);
    // Each close of the drawer over the span: opened, closed, float,
    // expected, counted as typed, difference.
    QFuture<qint64> exportClosesCsv(QString path, DataExport::Span span, DataExport::CsvStyle style);

private:
    DataSource &m_source;
};
