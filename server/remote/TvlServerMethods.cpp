/*
 * Answers one remote method call: takes the checked arguments and the uploaded stream and returns
 * the reply bytes in the form the method's reply kind asks for. Store methods are answered first,
 * since they need no adapter. Paged downloads then go to SharedPageReads, other read-only
 * downloads to a read shared through SharedReads, and the rest to the adapter one job per call. A
 * table ties each adapter method's name to its operation, and a smaller one names the paged
 * downloads, whose reads are built from the first.
 */
#include "remote/TvlServerMethods.h"

#include "remote/AdapterHost.h"
#include "remote/CompressedReplies.h"
#include "remote/NoAdapterError.h"
#include "remote/SharedPageReads.h"
#include "remote/SharedReads.h"
#include "remote/UploadLimits.h"

#include "records/Paging.h"
#include "records/RecordLayouts.h"
#include "records/Zlib.h"
#include "store/StoreDownloads.h"

#include <cstring>

namespace vl::server {

namespace {

using wire::ReplyKind;

// One adapter operation per remote method: in = the checked arguments and
// the uploaded stream, out = the stream the adapter writes.
using Operation = void (*)(TvlUniversalDataMod& a, const RemoteArgs& in, const QByteArray& s, QByteArray& out);

// A method's name need not match the adapter call behind it: CreateKartAnlasmalariStream runs
// CreateVISAKartStream. An entry that leaves out readsOnly gets false and goes through
// AdapterHost::run, with no sharing between callers.
struct Route {
    const char* method;
    Operation operation;
    // A download that only reads the ERP: answered on a read connection
    // beside the adapter queue (AdapterHost::read).
    bool readsOnly = false;
};

// The index is not checked here, so a route may ask only for integers that RemoteArgs holds.
qint32 arg(const RemoteArgs& in, int i)
{
    return in.integers[static_cast<size_t>(i)];
}

// Listed in the catalogue's order; the three store-served downloads are not here.
constexpr Route kRoutes[] = {
    {"CreateCariStream", [](auto& a, auto& in, auto&, auto& out) { a.CreateCariStream(out, arg(in, 0)); }, true},
    {"CreateEkstreStream", [](auto& a, auto& in, auto&, auto& out) { a.CreateEkstreStream(arg(in, 0), out); }, true},
    {"CreateDetayEkstreStream", [](auto& a, auto& in, auto&, auto& out) { a.CreateDetayEkstreStream(arg(in, 0), out); },
     true},
    {"CreateStokStream", [](auto& a, auto& in, auto&, auto& out) { a.CreateStokStream(out, arg(in, 0)); }, true},
    {"CreateBirimStream", [](auto& a, auto& in, auto&, auto& out) { a.CreateBirimStream(out, arg(in, 0)); }, true},
    {"CreateMuadilKodStream", [](auto& a, auto&, auto&, auto& out) { a.CreateMuadilKodStream(out); }, true},
    {"CreatePictureStream", [](auto& a, auto& in, auto&, auto& out) { a.CreatePictureStream(out, arg(in, 0)); }, true},
    {"CreateDepoStream", [](auto& a, auto&, auto&, auto& out) { a.CreateDepoStream(out); }, true},
    {"CreatePersonelStream", [](auto& a, auto&, auto&, auto& out) { a.CreatePersonelStream(out); }, true},
    {"CreateBayrakKodStream", [](auto& a, auto&, auto&, auto& out) { a.CreateBayrakKodStream(out); }, true},
    {"CreateBankalarStream", [](auto& a, auto&, auto&, auto& out) { a.CreateBankalarStream(out); }, true},
    {"CreateKasalarStream", [](auto& a, auto&, auto&, auto& out) { a.CreateKasalarStream(out); }, true},
    {"CreateKartAnlasmalariStream", [](auto& a, auto&, auto&, auto& out) { a.CreateVISAKartStream(out); }, true},
    {"CreateDovizStream", [](auto& a, auto&, auto&, auto& out) { a.CreateDovizStream(out); }, true},
    {"CreateCariSubelerStream", [](auto& a, auto&, auto&, auto& out) { a.CreateCariSubelerStream(out); }, true},
    {"CreateEnvanterStream", [](auto& a, auto&, auto&, auto& out) { a.CreateEnvanterStream(out); }, true},
    {"CreateBorcVadesiStream", [](auto& a, auto&, auto&, auto& out) { a.CreateBorcVadesiStream(out); }, true},
    {"ReadCariIslem", [](auto& a, auto& in, auto& s, auto&) { a.ReadCariIslem(arg(in, 0), s); }},
    {"ReadDepoHareket",
     [](auto& a, auto& in, auto& s, auto&) { a.ReadDepoHareket(static_cast<TDepoHareketTip>(arg(in, 0)), s); }},
    {"ReadFatura", [](auto& a, auto& in, auto& s, auto&) { a.ReadFatura(static_cast<TFaturaTip>(arg(in, 0)), s); }},
    {"ReadSayim", [](auto& a, auto& in, auto& s, auto&) { a.ReadSayim(in.text, s); }},
    {"ReadTalep", [](auto& a, auto&, auto& s, auto&) { a.ReadTalep(s); }},
    {"ReadZiyaret", [](auto& a, auto&, auto& s, auto&) { a.ReadZiyaret(s); }},
    {"ReadMendilSiparis", [](auto& a, auto&, auto& s, auto&) { a.ReadMendilSiparis(s); }},
    {"ReadGPSData", [](auto& a, auto&, auto& s, auto&) { a.ReadGPSData(s); }},
    {"ReadLOG", [](auto& a, auto&, auto& s, auto&) { a.ReadLOG(s); }},
    {"readYeniStok", [](auto& a, auto&, auto& s, auto& out) { a.ReadYeniStok(s, out); }},
    {"readYeniCari", [](auto& a, auto&, auto& s, auto& out) { a.ReadYeniCari(s, out); }},
    {"stokFiyatDegistir", [](auto& a, auto& in, auto& s, auto&) { a.stokFiyatDegistir(arg(in, 0), arg(in, 1), s); }},
    {"gunSonu", [](auto& a, auto& in, auto& s, auto& out) { a.createGunSonu(arg(in, 0), s, out); }},
    {"CreateFaturaDetayStream",
     [](auto& a, auto& in, auto&, auto& out) { a.CreateFaturaDetayStream(arg(in, 0), arg(in, 1), out); }, true},
    {"createVadesiGecenFaturaStream",
     [](auto& a, auto& in, auto&, auto& out) { a.createVadesiGecenFaturaStream(arg(in, 0), out); }, true},
    {"createUrunKisitlamaStream", [](auto& a, auto&, auto&, auto& out) { a.CreateUrunKisitlamaStream(out); }, true},
    {"StartSend", [](auto& a, auto&, auto&, auto& out) { a.StartSend(out); }, true},
    {"StartRead", [](auto& a, auto&, auto&, auto&) { a.StartRead(); }},
    {"createTalepFatura", [](auto& a, auto& in, auto&, auto& out) { a.createTalepFatura(arg(in, 0), arg(in, 1), out); },
     true},
    {"createBarkodPrint", [](auto& a, auto& in, auto&, auto& out) { a.createBarkodPrintStream(arg(in, 0), out); },
     true},
    {"createDizaynLogo", [](auto& a, auto&, auto&, auto& out) { a.createDizaynImageStream(out); }, true},
    {"createStokSatisFiyatlariStream",
     [](auto& a, auto& in, auto&, auto& out) { a.createStokSatisFiyatlariStream(arg(in, 0), arg(in, 1), out); }, true},
    {"createBekleyenSiparis", [](auto& a, auto&, auto&, auto& out) { a.createBekleyenSiparis(out); }, true},
    {"readSevkiyat", [](auto& a, auto&, auto& s, auto&) { a.readSevkiyat(s); }},
};

// Compares the names' characters, case included, so readYeniStok is found only in that spelling.
// The reference points into the constant table and stays valid while the program runs. A name
// without an entry throws, as a store download would; call() therefore turns those away before it
// gets here.
const Route& routeOf(const wire::MethodInfo& method)
{
    for (const Route& route : kRoutes)
        if (std::strcmp(route.method, method.name) == 0)
            return route;
    throw AdapterError(QStringLiteral("%1 has no adapter operation").arg(method.qName()));
}

// The downloads a device pages through by key, each page compressed whole.
struct PagedDownload {
    const char* method;
    std::optional<qint32> (*keyAfter)(const QByteArray& page, qint32 key);
};

// Each name here must also be in the wire catalogue and in kRoutes, because pagedMethods() looks
// it up in both. The record type must be the one the page is written with, since the next key is
// worked out from the page's records.
constexpr PagedDownload kPagedDownloads[] = {
    {"CreateCariStream", records::keyAfterPage<records::TCariRecord>},
    {"CreateStokStream", records::keyAfterPage<records::TStokRecord>},
    {"CreateBirimStream", records::keyAfterPage<records::TStokBirimRecord>},
};

std::map<QString, SharedPageReads::Method> pagedMethods()
{
    std::map<QString, SharedPageReads::Method> methods;
    for (const PagedDownload& paged : kPagedDownloads) {
        // The plain function pointer is taken out of the route so that the lambda can hold it by
        // value, beyond this loop.
        const Operation operation = routeOf(*wire::findMethod(QString::fromLatin1(paged.method))).operation;
        methods.emplace(QLatin1String(paged.method),
                        SharedPageReads::Method{[operation](TvlUniversalDataMod& a, qint32 key) {
                                                    // Only the first integer is filled and the stream is
                                                    // empty, which is enough for the paged operations:
                                                    // for key 500, CreateStokStream is called with 500.
                                                    // A paged method that read more arguments would get
                                                    // only defaults here.
                                                    RemoteArgs args;
                                                    args.integers[0] = key;
                                                    QByteArray page;
                                                    operation(a, args, {}, page);
                                                    return page;
                                                },
                                                paged.keyAfter});
    }
    return methods;
}

// Compressed whole downloads kept for the devices that read them anew.
constexpr qsizetype kWholeRepliesKept = qsizetype(16) * 1024 * 1024;

// An empty reply is where the two compressed kinds differ: Zlib still sends it through the
// compressor, while ZlibWhenNotEmpty answers with no bytes at all. None drops whatever the adapter
// wrote.
QByteArray shaped(ReplyKind kind, QByteArray raw)
{
    switch (kind) {
    case ReplyKind::None: return {};
    case ReplyKind::Plain: return raw;
    case ReplyKind::Zlib: return records::compressZlib(raw);
    case ReplyKind::ZlibWhenNotEmpty: return raw.isEmpty() ? QByteArray() : records::compressZlib(raw);
    }
    return raw;
}

} // namespace

// The adapter may be null; m_pageReads then stays null too, and call() tests for both. A given
// adapter must outlive this object, because the page reads keep using it.
TvlServerMethods::TvlServerMethods(AdapterHost* adapter, QString storeFile)
    : m_adapter(adapter)
    , m_storeFile(std::move(storeFile))
    , m_wholeReplies(std::make_unique<CompressedReplies>(records::compressZlib, kWholeRepliesKept))
    , m_sharedReads(std::make_unique<SharedReads>())
{
    // Pages are compressed several at once, each on one thread.
    if (m_adapter)
        m_pageReads = std::make_unique<SharedPageReads>(*m_adapter, pagedMethods(), records::compressZlibHere);
}

// Deleting what the unique_ptr members hold needs the complete types, which this file includes.
TvlServerMethods::~TvlServerMethods() = default;

QByteArray TvlServerMethods::call(const wire::MethodInfo& method, const RemoteArgs& args,
                                  const QByteArray& stream) const
{
    if (method.source == wire::MethodSource::Store)
        return callStore(method, args);
    if (!m_adapter) {
        // Without an adapter an upload must fail, or the device would take its data as stored. A
        // download gets zero bytes, not passed through shaped(), so even a Zlib method answers
        // with nothing compressed.
        if (method.isUpload())
            throw NoAdapterError();
        return {};
    }
    // Checked before the job is handed over, so an upload refused here never reaches the adapter.
    if (method.isUpload())
        UploadLimits::check(method, stream);
    // These pages come back already compressed, so they must not go through shaped() as well.
    if (m_pageReads && m_pageReads->follows(method.qName()))
        return m_pageReads->page(method.qName(), args.integers[0]);
    const Route& route = routeOf(method);
    QByteArray raw;
    // The job holds references to this call's locals and fills raw, so run() and read() must not
    // return before it has ended.
    const auto job = [&](TvlUniversalDataMod& adapter) { route.operation(adapter, args, stream, raw); };
    // Uploads end here and are never shared: the key built below leaves out the stream, so two
    // devices' different uploads with equal arguments would count as one.
    if (!route.readsOnly) {
        m_adapter->run(job);
        return shaped(method.reply, std::move(raw));
    }
    // The reply depends on nothing but the method, its arguments and the
    // database: devices asking at once share one read.
    const QString key =
        QStringLiteral("%1|%2|%3|%4").arg(method.qName()).arg(args.integers[0]).arg(args.integers[1]).arg(args.text);
    // For CreateFaturaDetayStream with 12 and 3 the key is "CreateFaturaDetayStream|12|3|". A
    // read-only route that used the stream or a further integer would need it in the key, or
    // callers would get each other's replies. Only the caller that does the read runs this lambda
    // and fills its raw; the others receive the finished bytes, or the exception it threw.
    return m_sharedReads->reply(key, [&] {
        m_adapter->read(job);
        const bool compressed = method.reply == ReplyKind::Zlib || method.reply == ReplyKind::ZlibWhenNotEmpty;
        // Empty replies go to shaped(), which knows how the two compressed kinds treat them.
        if (!compressed || raw.isEmpty())
            return shaped(method.reply, std::move(raw));
        return m_wholeReplies->compressed(method.qName(), args.integers[0], raw);
    });
}

// A new store download needs a branch here as well as its source in the catalogue, otherwise it
// ends in the throw. Each call reads and compresses anew, with no sharing between devices.
QByteArray TvlServerMethods::callStore(const wire::MethodInfo& method, const RemoteArgs& args) const
{
    const QLatin1String name(method.name);
    QByteArray raw;
    if (name == QLatin1String("CreateDizaynStream"))
        raw = CreateDizaynStream(m_storeFile);
    else if (name == QLatin1String("CreateBolgeCarilerStream"))
        raw = CreateBolgeCarilerStream(m_storeFile, args.integers[0]);
    else if (name == QLatin1String("CreateProtokolStream"))
        raw = CreateProtokolStream(m_storeFile, args.integers[0]);
    else
        throw AdapterError(QStringLiteral("%1 is not served by the store").arg(method.qName()));
    return shaped(method.reply, std::move(raw));
}

} // namespace vl::server
