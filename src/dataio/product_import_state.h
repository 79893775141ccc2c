#pragma once

#include "product_import.h"
#include "record_list_model.h"

#include <QCoroTask>
#include <QQmlEngine>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>

// The import of a product list from a CSV file, for the products screen: the
// preview's rows as a list model, then the import of the accepted rows with
// its progress, in the interface language of I18n. Interface thread; the reading, the verdicts and the writing
// run on the database worker.
//
//   preview(url)  -> phase Reading -> Previewed (previewReady) or Idle (fileRefused)
//   chooseEncoding(e) (Previewed) -> the same file read again in that encoding
//   importRows()  -> phase Importing, progress 0..1 -> Done (imported) or Previewed (importFailed)
//   saveRefused(url) (Done, refused rows) -> refusedSaved(message) or refusedNotSaved(message)
//   cancel()      -> Idle, rows cleared
class ProductImportState : public RecordListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(int newCount READ newCount NOTIFY countsChanged)
    Q_PROPERTY(int restockCount READ restockCount NOTIFY countsChanged)
    Q_PROPERTY(int refusedCount READ refusedCount NOTIFY countsChanged)
    Q_PROPERTY(bool canImport READ canImport NOTIFY countsChanged)
    Q_PROPERTY(QStringList ignoredColumns READ ignoredColumns NOTIFY countsChanged)
    // The encoding the file was read in, as an index of encodingNames.
    Q_PROPERTY(int encoding READ encoding NOTIFY countsChanged)
    Q_PROPERTY(QStringList encodingNames READ encodingNames NOTIFY languageTextsChanged)
    // "Will be added: 2 · Will be restocked: 1 · Will be refused: 0".
    Q_PROPERTY(QString countsText READ countsText NOTIFY languageTextsChanged)
    // "Showing 1000 of 25000 rows" when the preview shows only some; else empty.
    Q_PROPERTY(QString shownText READ shownText NOTIFY languageTextsChanged)
    Q_PROPERTY(bool canSaveRefused READ canSaveRefused NOTIFY phaseChanged)

public:
    enum class Phase { Idle, Reading, Previewed, Importing, Done };
    Q_ENUM(Phase)
    enum class Verdict {
        New = int(ProductImport::Verdict::New),
        Restock = int(ProductImport::Verdict::Restock),
        Refused = int(ProductImport::Verdict::Refused)
    };
    Q_ENUM(Verdict)
    enum class Refusal {
        None = int(ProductImport::Refusal::None),
        NoName = int(ProductImport::Refusal::NoName),
        PriceNotNumber = int(ProductImport::Refusal::PriceNotNumber),
        QuantityNotNumber = int(ProductImport::Refusal::QuantityNotNumber),
        NegativeQuantity = int(ProductImport::Refusal::NegativeQuantity),
        MissingCategory = int(ProductImport::Refusal::MissingCategory),
        UnknownCategory = int(ProductImport::Refusal::UnknownCategory),
        Duplicate = int(ProductImport::Refusal::Duplicate),
        QuantityTooLarge = int(ProductImport::Refusal::QuantityTooLarge),
        AmountTooLarge = int(ProductImport::Refusal::AmountTooLarge),
        StockTooLarge = int(ProductImport::Refusal::StockTooLarge),
        BarcodeAmbiguous = int(ProductImport::Refusal::BarcodeAmbiguous),
        BarcodeShortened = int(ProductImport::Refusal::BarcodeShortened),
    };
    Q_ENUM(Refusal)
    enum class FileProblem {
        Unreadable = int(ProductImport::FileError::Kind::Unreadable),
        NotCsv = int(ProductImport::FileError::Kind::NotCsv),
        Empty = int(ProductImport::FileError::Kind::Empty),
        MissingColumns = int(ProductImport::FileError::Kind::MissingColumns),
        OtherFormat = int(ProductImport::FileError::Kind::OtherFormat),
        UnclosedQuote = int(ProductImport::FileError::Kind::UnclosedQuote),
        Cancelled = int(ProductImport::FileError::Kind::Cancelled),
        Changed = int(ProductImport::FileError::Kind::Changed),
    };
    Q_ENUM(FileProblem)

    enum Role {
        RowNumberRole = Qt::UserRole + 1,
        VerdictRole,     // Verdict
        RefusalRole,     // Refusal
        VerdictTextRole, // the verdict in the interface language
        NameRole,
        CategoryRole,      // the key
        CategoryTextRole,  // its name in the interface language
        QuantityRole,      // units in the file
        PurchasePriceRole, // amount texts from the file
        SellingPriceRole,
        BarcodeRole,
        TitleRole, // "Row 3 · name · category", the name isolated from its neighbours
        ReadRole,  // "Read: quantity 3 · purchase 100.0 · selling 150.5"
    };
    Q_ENUM(Role)

    explicit ProductImportState(QObject *parent = nullptr);

    Phase phase() const { return m_phase; }
    double progress() const { return m_progress; }
    int newCount() const { return m_preview.newCount; }
    int restockCount() const { return m_preview.restockCount; }
    int refusedCount() const { return m_preview.refusedCount; }
    bool canImport() const { return m_phase == Phase::Previewed && newCount() + restockCount() > 0; }
    QStringList ignoredColumns() const { return m_preview.ignoredColumns; }
    const ProductImport::Preview &preview() const { return m_preview; }
    int encoding() const;
    QStringList encodingNames() const;
    QString countsText() const;
    QString shownText() const;
    bool canSaveRefused() const { return m_phase == Phase::Done && m_refusedRows && m_refusedCount > 0; }
    // The name the refused rows' file is offered under, in the owner's language.
    Q_INVOKABLE QString refusedFileName() const;

    Q_INVOKABLE void preview(const QUrl &file) { readPreview(file.toLocalFile()); }
    Q_INVOKABLE void chooseEncoding(int index);
    Q_INVOKABLE void importRows() { runImport(); }
    Q_INVOKABLE void saveRefused(const QUrl &file) { saveRefusedTo(file.toLocalFile()); }
    Q_INVOKABLE void cancel();

    // The flows, awaitable from C++. `encoding` forces how the file is read.
    QCoro::Task<> readPreview(QString path, std::optional<ProductImport::Encoding> encoding = std::nullopt);
    QCoro::Task<> runImport();
    // Writes the rows the last import refused to `path`; true when written.
    bool saveRefusedTo(const QString &path);

signals:
    void phaseChanged();
    void progressChanged();
    void countsChanged();
    void previewReady();
    // The file is not a product list; `text` is the owner's sentence.
    void fileRefused(ProductImportState::FileProblem problem, const QString &text);
    // The products screen reloads on this; `summary` is the short message.
    void imported(int added, int restocked, int refused, const QString &summary);
    // Nothing was written; `text` is the owner's sentence.
    void importFailed(const QString &text);
    void refusedSaved(const QString &text);
    void refusedNotSaved(const QString &text);
    void languageTextsChanged();

protected:
    int recordCount() const override { return int(m_preview.rows.size()); }
    QVariant roleData(int row, int role) const override;

private:
    void setPhase(Phase phase);
    void setProgress(double progress);
    void setPreview(ProductImport::Preview preview);

    Phase m_phase = Phase::Idle;
    double m_progress = 0;
    ProductImport::Preview m_preview;
    ProductImport::ProgressPtr m_writing;
    ProductImport::ProgressPtr m_reading; // the read in progress, cancelled by cancel()
    QString m_path;                       // the file previewed
    std::shared_ptr<QTemporaryFile> m_refusedRows; // the rows the last import refused, as CSV
    int m_refusedCount = 0;
    QTimer m_progressTimer; // reads m_writing while the worker writes
    quint64 m_ticket = 0;   // a newer preview or a cancel makes older answers stale
};
