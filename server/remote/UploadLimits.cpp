#include "remote/UploadLimits.h"

#include "remote/UploadTooLargeError.h"

#include "records/RecordLayouts.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>

namespace vl::server {

namespace {

namespace rec = records;

// How an upload's records are laid out, as far as the checks need it.
struct Shape {
    const char* method;
    qsizetype head;   // bytes before the records (a header)
    qsizetype record; // bytes of one record
    qint64 most;      // records one upload may carry
    const char* noun; // what the records are, for the message
    // Where the record count is announced in the header (collections); -1:
    // as many records as whole ones follow the header.
    qsizetype countAt = -1;
    // Where a line's stock key is, when every line must name a stock card; -1: nowhere.
    qsizetype stockAt = -1;
    // The largest record that may follow each record (a collection item's cheque, note or card).
    qsizetype detail = 0;
};

// No ceiling of its own: the body limit alone bounds the records.
constexpr qint64 kCeilingIsBodyLimit = std::numeric_limits<qint64>::max();

template <class Head, class Line>
constexpr Shape document(const char* method, qint64 most, const char* noun, qsizetype stockAt)
{
    return {method, sizeof(Head), sizeof(Line), most, noun, -1, stockAt};
}

template <class Rec>
constexpr Shape plainRecords(const char* method, qint64 most, const char* noun)
{
    return {method, 0, sizeof(Rec), most, noun};
}

constexpr Shape collectionShape(const char* method, qint64 most, const char* noun)
{
    return {method,
            sizeof(rec::TCariGirisRecord),
            sizeof(rec::TCariGirisSatirRecord),
            most,
            noun,
            offsetof(rec::TCariGirisRecord, HAREKETSAYISI),
            -1,
            qsizetype(std::max(
                {sizeof(rec::TCekGirisRecord), sizeof(rec::TSenetGirisRecord), sizeof(rec::TVisaGirisRecord)}))};
}

constexpr qint64 kOne = 1;

// readSevkiyat is not here: no adapter reads its stream, so it has no records.
const Shape kShapes[] = {
    document<rec::TFaturaBaslikRecord, rec::TFaturaSatirRecord>("ReadFatura", UploadLimits::kMostLines, "lines",
                                                                offsetof(rec::TFaturaSatirRecord, STOKID)),
    document<rec::TDepoHareketBaslikRecord, rec::TDepoHareketSatirRecord>(
        "ReadDepoHareket", UploadLimits::kMostLines, "lines", offsetof(rec::TDepoHareketSatirRecord, STOKID)),
    document<rec::TTalepBaslikRecord, rec::TTalepSatirRecord>("ReadTalep", UploadLimits::kMostLines, "lines",
                                                              offsetof(rec::TTalepSatirRecord, STOKID)),
    collectionShape("ReadCariIslem", UploadLimits::kMostLines, "items"),
    // A real count of a large warehouse must never be refused on every pass.
    plainRecords<rec::TSayimRecord>("ReadSayim", kCeilingIsBodyLimit, "lines"),
    plainRecords<rec::TGunSonuRecord>("gunSonu", UploadLimits::kMostLines, "rows"),
    plainRecords<rec::TZiyaretRecord>("ReadZiyaret", kOne, "records"),
    plainRecords<rec::TGPSDataRecord>("ReadGPSData", kOne, "records"),
    plainRecords<rec::TLogRecord>("ReadLOG", kOne, "records"),
    plainRecords<rec::TMendilSiparisRecord>("ReadMendilSiparis", kOne, "records"),
    plainRecords<rec::TYeniStokRecord>("readYeniStok", kOne, "records"),
    plainRecords<rec::TYeniCariRecord>("readYeniCari", kOne, "records"),
    plainRecords<rec::TStokFiyatRecord>("stokFiyatDegistir", kOne, "records"),
};

const Shape* shapeOf(const wire::MethodInfo& method)
{
    for (const Shape& shape : kShapes)
        if (std::strcmp(shape.method, method.name) == 0)
            return &shape;
    return nullptr;
}

qint64 largestStreamOf(const Shape* shape, qint64 bodyLimit)
{
    if (!shape || shape->most == kCeilingIsBodyLimit)
        return bodyLimit;
    return std::min(bodyLimit, shape->head + shape->most * (shape->record + shape->detail));
}

qint32 int32At(const QByteArray& stream, qsizetype offset)
{
    qint32 value = 0;
    std::memcpy(&value, stream.constData() + offset, sizeof value);
    return value;
}

} // namespace

void UploadLimits::check(const wire::MethodInfo& method, const QByteArray& stream)
{
    const Shape* shape = shapeOf(method);
    if (!shape || stream.size() < shape->head)
        return;
    const qint64 count =
        shape->countAt >= 0 ? int32At(stream, shape->countAt) : (stream.size() - shape->head) / shape->record;
    if (count > shape->most)
        throw UploadTooLargeError(QStringLiteral("%1 carries %2 %3; one upload takes at most %4")
                                      .arg(method.qName())
                                      .arg(count)
                                      .arg(QLatin1String(shape->noun))
                                      .arg(shape->most));
    if (shape->stockAt < 0)
        return;
    for (qint64 i = 0; i < count; ++i) {
        if (int32At(stream, shape->head + i * shape->record + shape->stockAt) == 0)
            throw records::WireError(QStringLiteral("%1 line %2 names no stock card (STOKID 0); nothing was written")
                                         .arg(method.qName())
                                         .arg(i + 1));
    }
}

qint64 UploadLimits::largestStream(const wire::MethodInfo& method, qint64 bodyLimit)
{
    return largestStreamOf(shapeOf(method), bodyLimit);
}

qint64 UploadLimits::largestStream(QStringView methodName, qint64 bodyLimit)
{
    const wire::MethodInfo* method = wire::findMethod(methodName);
    return method ? largestStream(*method, bodyLimit) : bodyLimit;
}

} // namespace vl::server
