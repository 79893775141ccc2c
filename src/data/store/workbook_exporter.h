#pragma once

#include "data_export.h"

#include <QFuture>
#include <QString>

class DataSource;

// The workbook job: the period's figures, its sales and its repairs in one
// workbook, written beside the target and renamed over it at the end.
class WorkbookExporter
{
public:
    explicit WorkbookExporter(DataSource &source) : m_source(source) {}

    // Yields the cells that had to change to fit a workbook cell (cut at
    // 32,767 characters, a NUL shown as U+FFFD).
    QFuture<qint64> writeReportWorkbook(QString path, DataExport::Span span, DataExport::WorkbookWords words);

private:
    DataSource &m_source;
};
