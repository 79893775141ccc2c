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
        MissingTable,       // a file without the tables or columns of its version
        Unusable,           // the data file was refused at its check; nothing reads or writes it
        DiskFull,           // no space left where a file was being written
        FolderNotWritable,  // a folder where a file must be written cannot be written
        FolderMissing,      // a folder where a file must be written does not exist
        TooLarge,           // a quantity or amount beyond what a shop holds (Product::maxQuantity, maxAmount)
        PaymentMismatch,    // payments that do not pay a total exactly, or on account without a customer
        BelowCost,          // a unit sold below its purchase price without the owner's leave
        DrawerOpen,         // a drawer session is open already
        DrawerClosed,       // no open drawer session, or the session is closed already
        CreditLimit,        // a sale on account beyond the customer's limit without the owner's leave
        BadImei,            // not fifteen digits, or a wrong check digit; the detail gives the code
        UnitTaken,          // an IMEI or serial the shop already has; the detail names its unit and product
        UnitSold,           // a unit already sold (or gone back to its supplier); the detail names its sale
        UnitNotFound,       // the unit row is gone, or belongs to another product
        CustomerTaken,      // a phone number another customer already has; the detail names them
        CustomerNotFound,   // the customer row is gone
        ServerUnreachable,  // the shop's server cannot be reached (the detail names it); nothing was written
        PasswordRefused,    // the shop's server refused the user or the password
        DatabaseMissing,    // the shop's server has no database of that name
        ForeignTables,      // the server's database holds tables that are not Tellivan's
    };

    // `path` is the file or folder concerned, for the owner to see; empty when
    // the kind says all.
    DataError(Kind kind, QString detail = {}, QString path = {})
        : m_kind(kind), m_detail(std::move(detail)), m_path(std::move(path)), m_utf8(m_detail.toUtf8())
    {
    }

    const char *what() const noexcept override { return m_utf8.constData(); }
    Kind kind() const { return m_kind; }
    QString detail() const { return m_detail; }
    QString path() const { return m_path; }
    // A file that a new one may replace once it is set aside (damaged, not
    // SQLite, not of the shape of its version); a locked or read-only file is
    // fine, only out of reach.
    bool makesFileUnusable() const
    {
        return m_kind == Kind::Damaged || m_kind == Kind::NotADatabase || m_kind == Kind::MissingTable;
    }

    void raise() const override { throw *this; }
    DataError *clone() const override { return new DataError(*this); }

private:
    Kind m_kind;
    QString m_detail;
    QString m_path;
    QByteArray m_utf8;
};
