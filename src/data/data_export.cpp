/*
 * Supplies the column names for product, sale and repair tables, turns a failed write into a
 * DataError that names the folder concerned, and recognises a workbook carrying this program's
 * mark. The failure path goes from cheap checks of the folder and disk to creating a real file,
 * and the first cause that fits wins. The workbook path loads the zip into memory, unpacks one
 * member through the central directory and searches its XML as plain bytes. No state is kept
 * between calls.
 */
#include "data_export.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <QtEndian>
#include <zlib.h>

namespace DataExport
{

QStringList productColumns()
{
    return {QStringLiteral("product_name"),   QStringLiteral("quantity"), QStringLiteral("purchase_price"),
            QStringLiteral("selling_price"), QStringLiteral("barcode"),  QStringLiteral("category")};
}

QStringList saleColumns()
{
    return {QStringLiteral("date"),          QStringLiteral("product_name"), QStringLiteral("quantity"),
            QStringLiteral("purchase_price"), QStringLiteral("selling_price"), QStringLiteral("profit"),
            QStringLiteral("for_repair")};
}

QStringList repairColumns()
{
    return {QStringLiteral("date"),         QStringLiteral("customer_name"),   QStringLiteral("customer_phone"),
            QStringLiteral("phone_type"),   QStringLiteral("repair_reason"),   QStringLiteral("notes"),
            QStringLiteral("repair_price"), QStringLiteral("paid_amount"),     QStringLiteral("remaining_amount"),
            QStringLiteral("status")};
}

namespace
{
// A disk with less room than this is full for a writer that stopped on it.
constexpr qint64 nearlyFull = 64 * 1024;

// An empty folder name or a volume whose free space is unknown (a negative count) counts as not
// full, so a caller without a scratch folder can pass an empty string.
bool isNearlyFull(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QStorageInfo storage(folder);
    return storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < nearlyFull;
}
} // namespace

DataError writeFailure(const QString &path, const QString &detail, bool noSpace, const QString &scratchFolder)
{
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    // Tested first because a missing folder would also fail the writability test below and be
    // reported as FolderNotWritable.
    if (!QFileInfo(folder).isDir())
        return DataError(DataError::Kind::FolderMissing, detail, folder);
    // The scratch folder may lie on another disk, so it is the one reported when it is nearly
    // full; otherwise the target's folder is, even if only noSpace was set.
    if (noSpace || isNearlyFull(folder) || isNearlyFull(scratchFolder))
        return DataError(DataError::Kind::DiskFull, detail, isNearlyFull(scratchFolder) ? scratchFolder : folder);
    if (!QFileInfo(folder).isWritable() || (target.exists() && !target.isWritable()))
        return DataError(DataError::Kind::FolderNotWritable, detail, folder);
    // A folder that says it is writable and still refuses (a read-only
    // mount, an immutable folder) is found by trying.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".tellivan-probe-XXXXXX")));
    if (!probe.open())
        return DataError(DataError::Kind::FolderNotWritable, detail, folder);
    // The probe could be created, so neither space nor permission explains the failure. The probe
    // file is removed when it goes out of scope.
    return DataError(DataError::Kind::Storage, detail, folder);
}

namespace
{

// The uncompressed bytes of one member of a zip file, or nothing.
std::optional<QByteArray> zipMember(const QByteArray &zip, const QByteArray &name)
{
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(zip.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(zip.constData() + at); };
    // The end of the central directory lies in the last 64 KiB.
    const qsizetype end = zip.lastIndexOf(QByteArrayView("PK\x05\x06", 4));
    if (end < 0 || end + 22 > zip.size())
        return std::nullopt;
    qsizetype at = u32(end + 16);
    for (int i = 0, n = u16(end + 10); i < n; ++i) {
        // Each directory entry has 46 fixed bytes, then its name, extra field and comment; a wrong
        // signature ends the search.
        if (at + 46 > zip.size() || u32(at) != 0x02014b50)
            return std::nullopt;
        const quint16 method = u16(at + 10);
        const quint32 packed = u32(at + 20), size = u32(at + 24);
        const quint16 nameSize = u16(at + 28), extra = u16(at + 30), comment = u16(at + 32);
        const quint32 local = u32(at + 42);
        // The length is capped at the bytes left, since sliced() must stay within the array.
        if (zip.sliced(at + 46, std::min<qsizetype>(nameSize, zip.size() - at - 46)) == name) {
            if (local + 30 > quint32(zip.size()))
                return std::nullopt;
            // The local header repeats the name and has an extra field of its own length, so its
            // own sizes are used. With local 0, a 19-byte name and no extra field, the data starts
            // at 49.
            const qsizetype data = local + 30 + u16(local + 26) + u16(local + 28);
            // The size comes from the file, so it is limited to 16 MiB before a buffer of that
            // size is allocated.
            if (data + packed > zip.size() || size > 16 * 1024 * 1024)
                return std::nullopt;
            if (method == 0)
                return zip.sliced(data, packed);
            if (method != 8)
                return std::nullopt;
            QByteArray out(qsizetype(size), Qt::Uninitialized);
            z_stream z{};
            // Negative window bits select raw deflate, as zip members have no zlib header.
            if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
                return std::nullopt;
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zip.constData() + data));
            z.avail_in = packed;
            z.next_out = reinterpret_cast<Bytef *>(out.data());
            z.avail_out = size;
            // All input and the full output buffer are given at once, so anything but Z_STREAM_END
            // means damaged data or a wrong size.
            const int rc = inflate(&z, Z_FINISH);
            inflateEnd(&z);
            if (rc != Z_STREAM_END)
                return std::nullopt;
            return out;
        }
        at += 46 + nameSize + extra + comment;
    }
    return std::nullopt;
}

} // namespace

bool isMarkedWorkbook(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > 512 * 1024 * 1024)
        return false;
    const QByteArray zip = file.readAll();
    const std::optional<QByteArray> custom = zipMember(zip, "docProps/custom.xml");
    if (!custom)
        return false;
    const QByteArray mark = QByteArray("name=\"") + workbookMarkName + "\"";
    const qsizetype at = custom->indexOf(mark);
    // The value is searched from the mark onwards, so the same value earlier in the XML does not
    // count.
    return at >= 0 && custom->indexOf(QByteArray(">") + workbookMarkValue + "<", at) > at;
}

} // namespace DataExport
