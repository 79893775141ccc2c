#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QException>
#include <QList>
#include <QString>
#include <QStringList>

// A CSV file as a spreadsheet saves it, read by libcsv (RFC 4180: quoted
// fields may hold separators, doubled quotes and line breaks).
struct CsvTable {
    enum class Encoding { Utf8, Utf8WithBom, Utf16WithBom, Windows1256 };

    QList<QStringList> rows; // the header first; rows of empty cells only are left out
    QList<int> rowNumbers;   // each row's number in the file, the header's being 1
    char separator = ',';
    Encoding encoding = Encoding::Utf8;

    // Reads bytes: UTF-8 with or without a byte-order mark, UTF-16 with one,
    // or Windows-1256 when the bytes are not valid UTF-8. The separator is
    // the comma, semicolon or tab found most often in the first row outside
    // quotes. Throws CsvError.
    static CsvTable parse(const QByteArray &bytes);
};

// A file that cannot be read as a table at all.
class CsvError : public QException
{
public:
    enum class Kind {
        Unreadable, // the file cannot be opened or read
        Empty,      // no header row
        NotCsv,     // libcsv refused it
    };
    CsvError(Kind kind, QString detail) : m_kind(kind), m_detail(std::move(detail)), m_utf8(m_detail.toUtf8()) {}
    Kind kind() const { return m_kind; }
    QString detail() const { return m_detail; }
    const char *what() const noexcept override { return m_utf8.constData(); }
    void raise() const override { throw *this; }
    CsvError *clone() const override { return new CsvError(*this); }

private:
    Kind m_kind;
    QString m_detail;
    QByteArray m_utf8;
};

namespace CsvWrite
{
// `field` between double quotes, inner quotes doubled (libcsv's csv_write),
// appended to `out`.
void appendQuoted(QByteArray &out, QByteArrayView field);

// A text that a spreadsheet would run as a formula (it begins with = + - @,
// a tab or a carriage return) gets a leading apostrophe, which the
// spreadsheet shows as a text marker.
QString guarded(const QString &text);
// The reverse, for reading such a file back.
QString unguarded(const QString &text);
} // namespace CsvWrite
