#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QException>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// A CSV file as a spreadsheet saves it, read by libcsv (RFC 4180: quoted
// fields may hold separators, doubled quotes and line breaks), as a stream:
// a slice of about a megabyte at a time, each row handed on as it ends, so
// that memory does not grow with the file.
namespace CsvReader
{

enum class Encoding { Utf8, Utf8WithBom, Utf16WithBom, Windows1256, Windows1252 };

// `keepGoing` (optional) is called between slices with the bytes read so far
// and their total; false stops the read (CsvError Cancelled).
using KeepGoing = std::function<bool(qint64 done, qint64 total)>;
// A row of cells and its number in the file (the header's being 1). Rows of
// empty cells only are left out, their numbers counted.
using OnRow = std::function<void(const QStringList &cells, int rowNumber)>;

// The encoding of the bytes of `device` (open, at its start), read once
// through: UTF-8 with or without a byte-order mark, UTF-16 with one, or,
// when the bytes are not valid UTF-8, Windows-1256 or Windows-1252: bytes
// that are Arabic letters in runs make it Arabic, the same bytes beside Latin
// letters (an "É" starting a word) make it Latin. A workbook or a file with
// NUL bytes (UTF-16 without its mark) is OtherFormat. Throws CsvError.
Encoding detectEncoding(QIODevice &device, const KeepGoing &keepGoing = {});

// Reads `device` from its start in `encoding`, handing each row to `onRow`.
// The separator is the comma, semicolon or tab found most often in the first
// row outside quotes; it is returned. A quote that runs to the end of the
// file or across more than longestQuotedLines line breaks is UnclosedQuote,
// with the line where it opened; an exception thrown by `onRow` ends the read
// and goes on to the caller. Throws CsvError.
char read(QIODevice &device, Encoding encoding, const OnRow &onRow, const KeepGoing &keepGoing = {});

} // namespace CsvReader

// A file that cannot be read as a table at all.
class CsvError : public QException
{
public:
    enum class Kind {
        Unreadable, // the file cannot be opened or read
        Empty,      // no header row
        NotCsv,     // libcsv refused it
        OtherFormat, // a workbook, or text that is not UTF-8 nor Windows-1256 (NUL bytes)
        UnclosedQuote, // a quote that runs to the end or over too many lines; line() is where it opened
        Cancelled,     // the reader asked to stop
    };
    CsvError(Kind kind, QString detail, int line = 0)
        : m_kind(kind), m_detail(std::move(detail)), m_line(line), m_utf8(m_detail.toUtf8())
    {
    }
    Kind kind() const { return m_kind; }
    int line() const { return m_line; }
    QString detail() const { return m_detail; }
    const char *what() const noexcept override { return m_utf8.constData(); }
    void raise() const override { throw *this; }
    CsvError *clone() const override { return new CsvError(*this); }

private:
    Kind m_kind;
    QString m_detail;
    int m_line = 0;
    QByteArray m_utf8;
};

// The most line breaks a quoted field may hold: a quote left open by mistake
// swallows the rows after it, and a product's name or category never runs
// over so many lines.
constexpr int longestQuotedLines = 20;

namespace CsvWrite
{
// `field` between double quotes, inner quotes doubled (libcsv's csv_write),
// appended to `out`. A NUL character, which no reader takes as text, is
// written as U+FFFD.
void appendQuoted(QByteArray &out, QByteArrayView field);

// Whether a spreadsheet would run the text as a formula: it begins with =,
// @, a tab or a carriage return, or with + or - followed by anything but
// digits (a phone number +213 555 12 34 is not).
bool needsGuard(QByteArrayView utf8);
// Such a text gets a leading apostrophe, which the spreadsheet shows as a
// text marker.
QString guarded(const QString &text);
// The reverse, for reading such a file back (also files written when every
// leading + and - was guarded).
QString unguarded(const QString &text);

// A code of digits a spreadsheet would read as a number, losing its leading
// zeros or showing it in exponent form ("6.13E+12"): one that begins with 0
// or has more than 11 digits.
bool needsTextForm(QByteArrayView utf8);
// Such a code written as a text formula, ="0012345678905", which spreadsheets
// show as the code itself; appended to `out` quoted.
void appendTextForm(QByteArray &out, QByteArrayView digits);
// The reverse: the code inside ="…", or the text as it is.
QString withoutTextForm(const QString &text);
} // namespace CsvWrite
