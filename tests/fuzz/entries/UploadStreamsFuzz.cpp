// Every upload method of the catalogue with the stream a device could send:
// the first byte picks the method, the rest is the request body. The body
// goes through the reader the server uses for that method; a stream it
// accepts must write back to exactly the same bytes (nothing ignored,
// nothing invented), and every field of its records must be readable.

#include "FuzzFailure.h"
#include "FuzzInput.h"
#include "FuzzTargets.h"
#include "RecordFields.h"

#include "records/RecordStream.h"
#include "records/UploadStreams.h"
#include "records/WireError.h"
#include "wire/MethodCatalogue.h"

#include <cstring>
#include <string>
#include <vector>

namespace vl::fuzz {

namespace {

using namespace vl::records;

// Reads a stream and returns it written again; throws WireError to refuse.
using UploadReader = QByteArray (*)(const QByteArray& stream);

template <class Head, class Line>
QByteArray document(const QByteArray& stream)
{
    const DocumentStream<Head, Line> doc = readDocument<Head, Line>(stream);
    readEveryField(doc.header);
    readEveryRecord(doc.lines);
    return writeDocument(doc.header, doc.lines);
}

QByteArray collection(const QByteArray& stream)
{
    const CollectionStream c = readCollection(stream);
    readEveryField(c.header);
    readEveryRecord(c.items);
    readEveryRecord(c.cekler);
    readEveryRecord(c.senetler);
    readEveryRecord(c.kartlar);
    return writeCollection(c);
}

template <class Rec>
QByteArray single(const QByteArray& stream)
{
    const Rec rec = readSingleRecord<Rec>(stream);
    readEveryField(rec);
    QByteArray out;
    appendRecord(out, rec);
    return out;
}

template <class Rec>
QByteArray exactRun(const QByteArray& stream)
{
    const std::vector<Rec> recs = readRecordsExact<Rec>(stream);
    readEveryRecord(recs);
    QByteArray out;
    for (const Rec& r : recs)
        appendRecord(out, r);
    return out;
}

// The day-end query answers with the rows it was sent that the ERP lacks; it
// reads the whole records and leaves a shorter tail unread.
QByteArray gunSonu(const QByteArray& stream)
{
    const std::vector<TGunSonuRecord> recs = readRecords<TGunSonuRecord>(stream);
    readEveryRecord(recs);
    QByteArray out;
    for (const TGunSonuRecord& r : recs)
        appendRecord(out, r);
    return out + stream.sliced(out.size());
}

// No ERP adapter reads the shipment stream: every body is accepted as it is.
QByteArray unread(const QByteArray& stream)
{
    return stream;
}

struct UploadReading {
    const char* method;
    UploadReader read;
};

// The reader of each upload, as the adapters call them. An empty body
// carries nothing for the single-record uploads, the stock count, the
// requests and the collections: the adapters return before reading it.
constexpr UploadReading kReadings[] = {
    {"ReadCariIslem", collection},
    {"ReadDepoHareket", document<TDepoHareketBaslikRecord, TDepoHareketSatirRecord>},
    {"ReadFatura", document<TFaturaBaslikRecord, TFaturaSatirRecord>},
    {"ReadSayim", exactRun<TSayimRecord>},
    {"ReadTalep", document<TTalepBaslikRecord, TTalepSatirRecord>},
    {"ReadZiyaret", single<TZiyaretRecord>},
    {"ReadMendilSiparis", single<TMendilSiparisRecord>},
    {"ReadGPSData", single<TGPSDataRecord>},
    {"ReadLOG", single<TLogRecord>},
    {"readYeniStok", single<TYeniStokRecord>},
    {"readYeniCari", single<TYeniCariRecord>},
    {"stokFiyatDegistir", single<TStokFiyatRecord>},
    {"gunSonu", gunSonu},
    {"readSevkiyat", unread},
};

UploadReader readerOf(const wire::MethodInfo& method)
{
    for (const UploadReading& r : kReadings)
        if (std::strcmp(r.method, method.name) == 0)
            return r.read;
    throw FuzzFailure(std::string("the upload ") + method.name + " has no reader in the fuzz table");
}

std::vector<const wire::MethodInfo*> uploads()
{
    std::vector<const wire::MethodInfo*> out;
    for (const wire::MethodInfo& m : wire::methodCatalogue())
        if (m.takesStream)
            out.push_back(&m);
    return out;
}

} // namespace

void fuzzUploadStreams(const QByteArray& input)
{
    static const std::vector<const wire::MethodInfo*> methods = uploads();
    FuzzInput in(input);
    const wire::MethodInfo& method = *methods.at(std::size_t(in.choose(qsizetype(methods.size()))));
    const QByteArray stream = in.rest();
    try {
        const QByteArray again = readerOf(method)(stream);
        expect(again == stream, std::string(method.name) + ": an accepted stream does not write back the same");
    } catch (const WireError& e) {
        expect(!e.message().isEmpty(), std::string(method.name) + ": a refusal without a message");
    }
}

} // namespace vl::fuzz
