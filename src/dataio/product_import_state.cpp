/*
 * Runs the import of a product file, from reading it to keeping the refused rows for saving.
 * readPreview() reads on a Qt pool thread, has DataManager judge the rows and fills m_preview,
 * which roleData() serves as a list; runImport() then writes that preview. The phase goes Idle,
 * Reading, Previewed, Importing, Done, and falls back to Idle after a failed read and to Previewed
 * after a failed import. cancel() and each new read raise m_ticket, so a read that resumes late
 * finds itself outdated and leaves the state alone.
 */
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
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

ProductImportState::ProductImportState(QObject *parent) : RecordListModel(parent)
{
    // The import shares a Progress object with this class, and the timer polls it ten times a
    // second. With 250 of 1000 done it reports 0.25; a total of zero is skipped, as it would
    // divide by zero.
    m_progressTimer.setInterval(100);
    connect(&m_progressTimer, &QTimer::timeout, this, [this] {
        if (m_writing && m_writing->total > 0)
            setProgress(double(m_writing->done) / double(m_writing->total));
    });
    connect(PrivacyMode::instance(), &PrivacyMode::hideProfitsChanged, this, [this] {
        refreshRoles({VerdictTextRole, PurchasePriceRole});
    });
    connect(I18n::instance(), &I18n::languageChanged, this, [this] {
        // These four roles hold translated text; a new role that does must be added here, or rows
        // already shown keep the old language.
        refreshRoles({VerdictTextRole, CategoryTextRole, TitleRole, ReadRole});
        emit languageTextsChanged();
    });
    connect(this, &ProductImportState::countsChanged, this, &ProductImportState::languageTextsChanged);
}

namespace
{
// The encodings the owner may choose, in the order of encodingNames.
const QList<ProductImport::Encoding> encodingChoices = {ProductImport::Encoding::Utf8,
                                                        ProductImport::Encoding::Utf16WithBom,
                                                        ProductImport::Encoding::Windows1256,
                                                        ProductImport::Encoding::Windows1252};
} // namespace

int ProductImportState::encoding() const
{
    // The list of choices holds UTF-8 once, so the form with a byte order mark is shown as plain
    // UTF-8; without this step indexOf() would not find it and return -1.
    const ProductImport::Encoding e = m_preview.list.encoding == ProductImport::Encoding::Utf8WithBom
                                          ? ProductImport::Encoding::Utf8
                                          : m_preview.list.encoding;
    return int(encodingChoices.indexOf(e));
}

QStringList ProductImportState::encodingNames() const
{
    // Positions in this list are the numbers that encoding() returns and chooseEncoding() takes.
    QStringList names;
    for (const ProductImport::Encoding e : encodingChoices)
        names.append(DataIoWords::encodingName(e, I18n::current()));
    return names;
}

QString ProductImportState::countsText() const
{
    const QString language = I18n::current();
    // Before the import: what it will do; after it, what it did.
    const bool done = m_phase == Phase::Done;
    // After the import the refused count is the one the import returned, not the preview's.
    return getTranslation(done ? QStringLiteral("import_added") : QStringLiteral("import_will_add"), language) +
           QString::number(newCount()) + QStringLiteral(" · ") +
           getTranslation(done ? QStringLiteral("import_restocked") : QStringLiteral("import_will_restock"), language) +
           QString::number(restockCount()) + QStringLiteral(" · ") +
           getTranslation(done ? QStringLiteral("import_refused_count") : QStringLiteral("import_will_refuse"),
                          language) +
           QString::number(done ? m_refusedCount : refusedCount());
}

QString ProductImportState::shownText() const
{
    const int total = newCount() + restockCount() + refusedCount();
    // The preview can hold fewer rows than were counted: with 200 held of 5000 the sentence names
    // both numbers, and with all held it is empty.
    if (m_preview.rows.size() >= total)
        return {};
    return getTranslation(QStringLiteral("import_shown_rows"), I18n::current())
        .arg(QString::number(m_preview.rows.size()), QString::number(total));
}

QString ProductImportState::refusedFileName() const
{
    return getTranslation(QStringLiteral("import_refused_file"), I18n::current());
}

void ProductImportState::chooseEncoding(int index)
{
    // Naming the encoding already in use does nothing, so repeating a choice does not read the
    // file a second time.
    if (m_phase != Phase::Previewed || index < 0 || index >= encodingChoices.size() || index == encoding())
        return;
    readPreview(m_path, encodingChoices[index]);
}

bool ProductImportState::saveRefusedTo(const QString &path)
{
    const QString language = I18n::current();
    if (!canSaveRefused() || path.isEmpty())
        return false;
    // Written whole through a save file: an existing file stays until the copy is complete.
    QSaveFile out(path);
    // The temporary file is opened a second time by name; it stays on disk as long as
    // m_refusedRows holds it.
    QFile in(m_refusedRows->fileName());
    bool written = out.open(QIODevice::WriteOnly) && in.open(QIODevice::ReadOnly);
    while (written && !in.atEnd()) {
        // Copied in pieces of 1 MiB, so a long file is not held in memory whole. An empty piece
        // before the end means a read error; counting it as a failure also keeps the loop from
        // running forever.
        const QByteArray some = in.read(1 << 20);
        written = !some.isEmpty() && out.write(some) == some.size();
    }
    // Without commit() the save file discards what it wrote, so a failed copy leaves the target
    // untouched.
    written = written && out.commit();
    if (!written) {
        const QString why = getTranslation(QStringLiteral("export_failed"), language) +
                            errorText(DataExport::writeFailure(path, out.errorString(),
                                                               out.error() == QFileDevice::ResourceError),
                                      language) +
                            QStringLiteral(": ") + AmountFormat::isolated(QFileInfo(path).absolutePath());
        emit refusedNotSaved(why);
        emit outcome(Outcome::Failure, why);
        return false;
    }
    const QString done = getTranslation(QStringLiteral("import_refused_saved"), language) + AmountFormat::isolated(path);
    emit refusedSaved(done);
    emit outcome(Outcome::Plain, done);
    return true;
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
        // Cast by number, here and for the refusal: the enums of this class must keep the order of
        // those in ProductImport.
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
        // Tested before the verdict, so in privacy mode the mask stands on refused rows as well.
        if (PrivacyMode::instance()->hideProfits())
            return AmountFormat::cardMask;
        // A refused row may hold no price that could be read, so its cell stays empty rather than
        // showing a figure.
        return row.verdict == ProductImport::Verdict::Refused ? QString() : TextForms::amountText(p.purchasePrice);
    case SellingPriceRole:
        return row.verdict == ProductImport::Verdict::Refused ? QString() : TextForms::amountText(p.sellingPrice);
    case BarcodeRole:
        return p.barcode.value_or(QString());
    case ReadRole:
        return DataIoWords::readValuesText(row, language, !PrivacyMode::instance()->hideProfits());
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
    // qFuzzyCompare() compares relative to the values and is of no use when one is 0; adding 1 to
    // both sides gives it a scale.
    if (qFuzzyCompare(m_progress + 1, progress + 1))
        return;
    m_progress = progress;
    emit progressChanged();
}

void ProductImportState::setPreview(ProductImport::Preview preview)
{
    // The whole list is replaced, so views must drop their indexes: the assignment has to stay
    // between the two reset calls. The counts are announced afterwards, when the new rows are in
    // place.
    beginResetModel();
    m_preview = std::move(preview);
    endResetModel();
    emit countsChanged();
}

void ProductImportState::cancel()
{
    if (m_phase == Phase::Importing)
        return; // the transaction runs to its end; its outcome is reported
    // Outdates a running readPreview(): when it resumes it sees another number and ends without a
    // signal.
    ++m_ticket;
    // The read stops at its next slice and frees what it took.
    if (m_reading)
        m_reading->cancelled = true;
    m_reading.reset();
    setPreview({});
    setProgress(0);
    setPhase(Phase::Idle);
}

QCoro::Task<> ProductImportState::readPreview(QString path, std::optional<ProductImport::Encoding> encoding)
{
    if (m_phase == Phase::Importing)
        co_return;
    QPointer<ProductImportState> self(this);
    // Each read remembers its number. If the first takes 7 and a second pick raises the member to
    // 8 meanwhile, the first resumes, finds 7 against 8 and stops, and the second fills the list.
    const quint64 ticket = ++m_ticket;
    m_path = path;
    m_refusedRows.reset();
    m_refusedCount = 0;
    setPreview({});
    setProgress(0);
    setPhase(Phase::Reading);
    try {
        // Reading and decoding a long file is slow: not on this thread. The
        // verdicts need the stored products: on the database worker.
        // The future is a named local: GCC 12 destroys a lambda temporary
        // inside a co_await expression twice, freeing the captured path.
        if (m_reading)
            m_reading->cancelled = true; // a new pick replaces a read still going
        // A new object for each read, since a raised `cancelled` in the old one must stay raised
        // for the worker that still holds it.
        m_reading = std::make_shared<ProductImport::Progress>();
        QFuture<ProductImport::ProductList> reading = QtConcurrent::run(
            &ProductImport::readFile, path, DataIoWords::importWords(), m_reading, encoding);
        ProductImport::ProductList list = co_await reading;
        // Tested after each await, `self` first: m_ticket belongs to the object, which may be
        // gone.
        if (!self || m_ticket != ticket)
            co_return; // cancelled
        const ProductImport::ProgressPtr judging = m_reading;
        ProductImport::Preview preview = co_await DataManager::previewImport(std::move(list), judging);
        if (!self || m_ticket != ticket)
            co_return;
        // The rows come before the phase, so a view that reacts to Previewed finds them in place.
        setPreview(std::move(preview));
        setPhase(Phase::Previewed);
        emit previewReady();
    } catch (const ProductImport::FileError &error) {
        // FileError is caught ahead of std::exception to keep its kind and line; a failure of an
        // outdated read is dropped just as its result would be.
        if (!self || m_ticket != ticket)
            co_return;
        setPhase(Phase::Idle);
        const QString why = DataIoWords::fileErrorText(error, I18n::current());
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
    // From here on cancel(), readPreview() and chooseEncoding() return early on the phase, so
    // m_preview stays as it was judged until the import ends.
    setPhase(Phase::Importing);
    m_progressTimer.start();
    // The refused rows go to a file of their own, for the owner to save.
    auto refusedRows = std::make_shared<QTemporaryFile>();
    std::shared_ptr<ProductImport::RefusedRowsOut> refused;
    // If the temporary file cannot be opened the import still runs; `refused` stays null and there
    // are no refused rows to save afterwards.
    if (refusedRows->open()) {
        refused = std::make_shared<ProductImport::RefusedRowsOut>();
        refused->path = refusedRows->fileName();
        const QString language = I18n::current();
        const bool withPurchasePrice = !PrivacyMode::instance()->hideProfits();
        refused->reasonHeader = getTranslation(QStringLiteral("import_refused_reason"), language);
        // Captures copies instead of `this`, so the function depends neither on this object's life
        // nor on a language or privacy switch made while the import runs.
        refused->reason = [language, withPurchasePrice](const ProductImport::Row &row) {
            return DataIoWords::verdictText(row, language, withPurchasePrice);
        };
    }
    try {
        const ProductImport::Result result = co_await DataManager::importProducts(m_preview, m_writing, refused);
        if (!self)
            co_return;
        // Stopped first, or a later tick could put a lower figure over the final 1.
        m_progressTimer.stop();
        setProgress(1);
        // Keeping the pointer keeps the file on disk for saveRefusedTo(). After a failed import
        // this member is not set, and the file goes with its last holder.
        m_refusedRows = refused ? refusedRows : nullptr;
        m_refusedCount = result.refused;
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
        // The preview is still in place, so the owner can try again without reading the file anew.
        setPhase(Phase::Previewed);
        const auto *fileError = dynamic_cast<const ProductImport::FileError *>(&error);
        const QString why = getTranslation(QStringLiteral("import_failed"), I18n::current()) +
                            (fileError ? DataIoWords::fileErrorText(*fileError, I18n::current())
                                       : errorText(error, I18n::current()));
        emit importFailed(why);
        emit outcome(Outcome::Failure, why);
    }
}
