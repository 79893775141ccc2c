#pragma once

#include "data_export.h"
#include "product_import.h"

#include <QString>

// The owner's words of the imports and exports, from the translation table,
// handed down to the data layer as plain data (it holds no sentences), and
// the verdicts and failures of an import put into words.
namespace DataIoWords
{

// Headers in all three languages plus the plain English words, and the
// categories by their texts in all three languages and by their keys.
const ProductImport::Words &importWords();

// A French file uses ';' (its spreadsheets read ',' as the decimal mark);
// the others ','.
char separatorFor(const QString &language);

DataExport::CsvStyle csvStyle(DataExport::Kind kind, const QString &language);
DataExport::WorkbookWords workbookWords(const QString &language, const QString &firstDay, const QString &lastDay);

// Whether `path` holds a file written by an earlier export of `kind`, in any
// language: the command line replaces only such a file.
bool isEarlierExport(const QString &path, DataExport::Kind kind);

// One row's verdict in `language`: "New product", "Adds 5 to the stock
// (selling price 2500.0 → 2600.0)", "Refused: a negative quantity (-3)".
// `withPurchasePrice` false leaves a restock's purchase price change out (the
// privacy mode hides purchase prices).
QString verdictText(const ProductImport::Row &row, const QString &language, bool withPurchasePrice = true);
// A refusal's reason alone.
QString refusalText(ProductImport::Refusal refusal, const QString &language);
// What a row's cells were read as: "Read: quantity 3 · purchase 100.0 · selling 150.5".
QString readValuesText(const ProductImport::Row &row, const QString &language, bool withPurchasePrice = true);
// "Windows-1252 (Western European)".
QString encodingName(ProductImport::Encoding encoding, const QString &language);
// A file that cannot be read as a product list.
QString fileErrorText(ProductImport::FileError::Kind kind, const QString &language);
// The same with what the error names (the line where a quote opened).
QString fileErrorText(const ProductImport::FileError &error, const QString &language);

} // namespace DataIoWords
