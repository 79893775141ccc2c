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

    QFuture<void> writeReportWorkbook(QString path, DataExport::Span span, DataExport::WorkbookWords words);

private:
    DataSource &m_source;
};
