#pragma once

#include "data_error.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// What the exports write besides the data: headers, category names and
// yes/no texts in the owner's language, handed down as data from the
// translation table. The files themselves are written by the export jobs on
// the worker, one row at a time, so memory stays flat however long the list.
namespace DataExport
{

enum class Kind { Products, Sales, Repairs, Report };

// The columns of each kind, as translation keys, in file order.
QStringList productColumns();
QStringList saleColumns();
QStringList repairColumns();

struct CsvStyle {
    char separator = ',';
    bool decimalComma = false;             // amounts as 12,5 rather than 12.5
    QStringList headers;                   // one per column of the kind
    QHash<QString, QString> categoryNames; // category key -> its name
    QString yes, no;                       // a sale for repair
    QString completed, pending;            // a repair's status
};

// A span of days as moment texts: from the first day's midnight up to, not
// including, the midnight after the last day. Empty texts leave it open.
struct Span {
    QString from;
    QString until;
};

struct WorkbookWords {
    bool rightToLeft = false;
    QString figuresSheet, salesSheet, repairsSheet;
    QString periodLabel; // followed by the span's first and last day
    QStringList figureLabels; // repair profit, product profit, revenue, capital, total profit, total revenue
    CsvStyle sales;   // headers and texts of the sales sheet
    CsvStyle repairs; // headers and texts of the repairs sheet
    QString firstDay, lastDay; // as shown in the period line, "yyyy-MM-dd" or empty
};

// Why a file could not be written to `path`, said about the folder the owner
// chose: it does not exist, it cannot be written, or its disk (or that of
// `scratchFolder`, where a writer keeps its temporary files) is full;
// otherwise Storage. `detail` is the writer's own words.
DataError writeFailure(const QString &path, const QString &detail, bool noSpace = false,
                       const QString &scratchFolder = {});

// The custom document property that marks a workbook as one of ours, so that
// the command line may replace it.
inline constexpr char workbookMarkName[] = "TellivanExport";
inline constexpr char workbookMarkValue[] = "report";
// Whether the .xlsx file at `path` carries the mark.
bool isMarkedWorkbook(const QString &path);

} // namespace DataExport
