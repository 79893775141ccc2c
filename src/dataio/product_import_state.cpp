#include "product_import_state.h"

#include "amount_format.h"
#include "data_io_words.h"
#include "data_manager.h"
#include "error_texts.h"
#include "i18n.h"
#include "privacy_mode.h"
#include "text_forms.h"
#include "translations.h"

#include <QCoroFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

ProductImportState::ProductImportState(QObject *parent) : RecordListModel(parent)
{
    m_progressTimer.setInterval(100);
    connect(&m_progressTimer, &QTimer::timeout, this, [this] {
        if (m_writing && m_writing->total > 0)
            setProgress(double(m_writing->done) / double(m_writing->total));
    });
    connect(PrivacyMode::instance(), &PrivacyMode::hideProfitsChanged, this, [this] {
        refreshRoles({VerdictTextRole, PurchasePriceRole});
    });
    connect(I18n::instance(), &I18n::languageChanged, this, [this] {
        refreshRoles({VerdictTextRole, CategoryTextRole, TitleRole});
    });
}

QVariant ProductImportState::roleData(int rowIndex, int role) const
{
    const ProductImport::Row &row = m_preview.rows[rowIndex];
    const QString language = I18n::current();
    // A restock's product is the stored one as it will be; the file's own
    // figures are shown as read.
    const Product &p = row.product;
    switch (role) {
    case RowNumberRole:
        return row.rowNumber;
    case VerdictRole:
        return QVariant::fromValue(Verdict(int(row.verdict)));
    case RefusalRole:
        return QVariant::fromValue(Refusal(int(row.refusal)));
    case VerdictTextRole:
        return DataIoWords::verdictText(row, language, !PrivacyMode::instance()->hideProfits());
    case NameRole:
        return p.name;
    case CategoryRole:
        return p.category;
    case CategoryTextRole:
        return p.category.isEmpty() ? QString() : getTranslation(p.category, language);
    case QuantityRole:
        return row.verdict == ProductImport::Verdict::Restock ? row.added : p.quantity;
    case PurchasePriceRole:
        if (PrivacyMode::instance()->hideProfits())
            return AmountFormat::cardMask;
        return row.verdict == ProductImport::Verdict::Refused ? QString() : TextForms::amountText(p.purchasePrice);
    case SellingPriceRole:
        return row.verdict == ProductImport::Verdict::Refused ? QString() : TextForms::amountText(p.sellingPrice);
    case BarcodeRole:
        return p.barcode.value_or(QString());
    case TitleRole: {
        // A name reads in its own direction (first strong isolate): an Arabic
        // name's digits stay with it in a French line, and the reverse.
        QString title = getTranslation(QStringLiteral("import_row"), language) + u' ' + QString::number(row.rowNumber) +
                        QStringLiteral(" · ") + QChar(0x2068) + (p.name.isEmpty() ? QStringLiteral("—") : p.name) +
                        QChar(0x2069);
        if (!p.category.isEmpty())
            title += QStringLiteral(" · ") + getTranslation(p.category, language);
        return title;
    }
    }
    return {};
}

void ProductImportState::setPhase(Phase phase)
{
    if (m_phase == phase)
        return;
    m_phase = phase;
    emit phaseChanged();
    emit countsChanged(); // canImport follows the phase
}

void ProductImportState::setProgress(double progress)
{
    if (qFuzzyCompare(m_progress + 1, progress + 1))
        return;
    m_progress = progress;
    emit progressChanged();
}

void ProductImportState::setPreview(ProductImport::Preview preview)
{
    beginResetModel();
    m_preview = std::move(preview);
    endResetModel();
    emit countsChanged();
}

void ProductImportState::cancel()
{
    if (m_phase == Phase::Importing)
        return; // the transaction runs to its end; its outcome is reported
    ++m_ticket;
    setPreview({});
    setProgress(0);
    setPhase(Phase::Idle);
}

QCoro::Task<> ProductImportState::readPreview(QString path)
{
    if (m_phase == Phase::Importing)
        co_return;
    QPointer<ProductImportState> self(this);
    const quint64 ticket = ++m_ticket;
    setPreview({});
    setProgress(0);
    setPhase(Phase::Reading);
    try {
        // Reading and decoding a long file is slow: not on this thread. The
        // verdicts need the stored products: on the database worker.
        // The future is a named local: GCC 12 destroys a lambda temporary
        // inside a co_await expression twice, freeing the captured path.
        QFuture<ProductImport::ProductList> reading =
            QtConcurrent::run(&ProductImport::readFile, path, DataIoWords::importWords());
        ProductImport::ProductList list = co_await reading;
        ProductImport::Preview preview = co_await DataManager::previewImport(std::move(list));
        if (!self || m_ticket != ticket)
            co_return;
        setPreview(std::move(preview));
        setPhase(Phase::Previewed);
        emit previewReady();
    } catch (const ProductImport::FileError &error) {
        if (!self || m_ticket != ticket)
            co_return;
        setPhase(Phase::Idle);
        const QString why = DataIoWords::fileErrorText(error.kind(), I18n::current());
        emit fileRefused(FileProblem(int(error.kind())), why);
        emit outcome(Outcome::Failure, why);
    } catch (const std::exception &error) {
        if (!self || m_ticket != ticket)
            co_return;
        setPhase(Phase::Idle);
        const QString why = errorText(error, I18n::current());
        emit fileRefused(FileProblem::Unreadable, why);
        emit outcome(Outcome::Failure, why);
    }
}

QCoro::Task<> ProductImportState::runImport()
{
    if (!canImport())
        co_return;
    QPointer<ProductImportState> self(this);
    m_writing = std::make_shared<ProductImport::Progress>();
    setProgress(0);
    setPhase(Phase::Importing);
    m_progressTimer.start();
    try {
        const ProductImport::Result result = co_await DataManager::importProducts(m_preview, m_writing);
        if (!self)
            co_return;
        m_progressTimer.stop();
        setProgress(1);
        setPhase(Phase::Done);
        const QString summary =
            getTranslation(QStringLiteral("import_added"), I18n::current()) + QString::number(result.added) +
            QStringLiteral(" · ") + getTranslation(QStringLiteral("import_restocked"), I18n::current()) +
            QString::number(result.restocked) + QStringLiteral(" · ") +
            getTranslation(QStringLiteral("import_refused_count"), I18n::current()) + QString::number(result.refused);
        emit imported(result.added, result.restocked, result.refused, summary);
        emit outcome(Outcome::Plain, summary);
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        m_progressTimer.stop();
        setProgress(0);
        setPhase(Phase::Previewed);
        const QString why =
            getTranslation(QStringLiteral("import_failed"), I18n::current()) + errorText(error, I18n::current());
        emit importFailed(why);
        emit outcome(Outcome::Failure, why);
    }
}
