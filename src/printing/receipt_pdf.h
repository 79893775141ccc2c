#pragma once

#include "print_choices.h"
#include "receipt.h"

#include <QPageSize>
#include <QString>
#include <exception>
#include <functional>

class QPagedPaintDevice;

// A receipt that could not be written or printed; text() says why (technical,
// in English, for the console).
class ReceiptError : public std::exception
{
public:
    explicit ReceiptError(QString text) : m_text(std::move(text)), m_utf8(m_text.toUtf8()) {}
    const QString &text() const { return m_text; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_text;
    QByteArray m_utf8;
};

// Lays a receipt out as real text (shaped, in bidirectional order, with its
// fonts embedded by the PDF writer) on a PDF file or a printer. Interface
// thread; one page takes a few milliseconds.
class ReceiptPdf
{
public:
    ReceiptPdf() = delete;

    static constexpr double rollWidthMm = 80.0;
    static constexpr double marginMm = 4.0;

    // Sets the device's page to `paper` (a roll page as long as the text) and
    // paints the receipt on as many pages as it needs (a roll takes one).
    // The device must not be painting yet. Throws ReceiptError.
    static void render(const Receipt &receipt, ReceiptPaper paper, QPagedPaintDevice *device);

    // Writes the receipt to `path` through a temporary file beside it that
    // replaces `path` only once it is complete, so a failure leaves any
    // earlier file as it was. Creates the folder. Throws ReceiptError.
    static void write(const Receipt &receipt, ReceiptPaper paper, const QString &path);

    // The same safe write for any document that `paint` lays out on the
    // PDF writer it is given (at 300 dots per inch). Throws ReceiptError.
    static void writeFile(const QString &path, const QString &title,
                          const std::function<void(QPagedPaintDevice *)> &paint);
};
