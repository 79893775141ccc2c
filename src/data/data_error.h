#pragma once

#include <QException>
#include <QString>

// The one error type of the data layer. It derives from QException so that it
// crosses from the database worker to the awaiting interface thread intact
// (QFuture carries QException subclasses by clone()).
class DataError : public QException
{
public:
    explicit DataError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

    const char *what() const noexcept override { return m_utf8.constData(); }
    QString message() const { return m_message; }

    void raise() const override { throw *this; }
    DataError *clone() const override { return new DataError(*this); }

private:
    QString m_message;
    QByteArray m_utf8;
};
