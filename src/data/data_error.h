#pragma once

#include <QException>
#include <QString>

// The one error type of the data layer. It derives from QException so that it
// crosses from the database worker to the awaiting interface thread intact
// (QFuture carries QException subclasses by clone()).
//
// The kind says what went wrong in terms a screen can explain to the owner;
// the detail is technical text for the console and for support, never a
// sentence for the owner.
class DataError : public QException
{
public:
    enum class Kind {
        Storage,            // SQLite or the file system failed
        Busy,               // another program held a lock past the wait
        ReadOnly,           // the file or its folder cannot be written
        NotSaved,           // a record without an id where one is needed
        ProductNotFound,    // the product row is gone
        SaleNotFound,       // the sale row is gone
        OutOfStock,         // a sale of a product with no stock left
        BadRecord,          // a stored row that does not read as its record
        NotADatabase,       // a file that is not SQLite
        Damaged,            // integrity check failed or the file cannot be read
        UnsupportedVersion, // a schema version this program does not know
        MissingTable,       // a file without the tables of its version
    };

    DataError(Kind kind, QString detail = {}) : m_kind(kind), m_detail(std::move(detail)), m_utf8(m_detail.toUtf8()) {}

    const char *what() const noexcept override { return m_utf8.constData(); }
    Kind kind() const { return m_kind; }
    QString detail() const { return m_detail; }

    void raise() const override { throw *this; }
    DataError *clone() const override { return new DataError(*this); }

private:
    Kind m_kind;
    QString m_detail;
    QByteArray m_utf8;
};
