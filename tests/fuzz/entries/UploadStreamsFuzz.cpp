// Every upload method of the catalogue with the stream a device could send:
// the first byte picks the method, the rest is the request body. The body
// goes through the reader the server uses for that method; a stream it
// accepts must be read whole, each record exactly as its bytes stand.

#include "FuzzFailure.h"
#include "FuzzInput.h"
#include "FuzzTargets.h"
#include "StreamWalk.h"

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

// Reads a stream and checks what it read; throws WireError to refuse.
using UploadReader = void (*)(const QByteArray& stream);

template <class Head, class Line>
void document(const QByteArray& stream)
{
    const DocumentStream<Head, Line> doc = readDocument<Head, Line>(stream);
    StreamWalk walk(stream);
    walk.next(doc.header);
    walk.all(doc.lines);
    walk.end();
}

void collection(const QByteArray& stream)
{
    const CollectionStream c = readCollection(stream);
    StreamWalk walk(stream);
    walk.next(c.header);
    walk.all(c.items);
    walk.all(c.cekler);
    walk.all(c.senetler);
    walk.all(c.kartlar);
    walk.end();
}

template <class Rec>
void single(const QByteArray& stream)
{
    StreamWalk walk(stream);
    walk.next(readSingleRecord<Rec>(stream));
    walk.end();
}

template <class Rec>
void exactRun(const QByteArray& stream)
{
    StreamWalk walk(stream);
    walk.all(readRecordsExact<Rec>(stream));
    walk.end();
}

// No ERP adapter reads the shipment stream: every body is accepted as it is.
void unread(const QByteArray&)
{
}

struct UploadReading {
    const char* method;
    UploadReader read;
};

// The reader of each upload, as the adapters call them. An empty body
// carries nothing for the single-record uploads, the stock count, the
// day-end check, the requests and the collections: the adapters return
// before reading it.
constexpr UploadReading kUploadReadings[] = {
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
    {"gunSonu", exactRun<TGunSonuRecord>},
    {"readSevkiyat", unread},
};

UploadReader readerOf(const wire::MethodInfo& method)
{
    for (const UploadReading& r : kUploadReadings)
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
        readerOf(method)(stream);
    } catch (const WireError& e) {
        expect(!e.message().isEmpty(), std::string(method.name) + ": a refusal without a message");
    }
}

} // namespace vl::fuzz
