// Writes the seed inputs of every fuzz corpus, each made by the programs'
// own writers (records, frames, zlib, settings files), so the fuzzer starts
// from streams the real peers send:
//   vl_fuzz_seeds <corpus folder>
// Inputs the fuzzer found are kept beside the seeds under other names.

#include "FuzzTargets.h"

#include "printjob/PrintCommands.h"
#include "printjob/PrintJobWire.h"
#include "records/FieldAccess.h"
#include "records/HeadPerCall.h"
#include "records/PrintBlocks.h"
#include "records/SmallAnswers.h"
#include "records/UploadStreams.h"
#include "records/Zlib.h"
#include "settings/IniFile.h"
#include "transport/FrameCodec.h"
#include "wire/MethodCatalogue.h"

#include "client/core/settings/ClientSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

namespace {

using namespace vl::records;

// Set once in main before the first seed is written; seed() builds its paths from it.
QDir g_root;

// Writes one input as target/seed-name below g_root, replacing an earlier one: tcp_frames with
// session gives tcp_frames/seed-session. The target has to be the name of a fuzz target, since the
// replay test looks up each corpus folder by its name.
void seed(const char* target, const QString& name, const QByteArray& bytes)
{
    // An existing folder is fine here, and one that cannot be made shows up as the failed open
    // below.
    g_root.mkpath(QLatin1String(target));
    QFile file(g_root.filePath(QLatin1String(target) + QStringLiteral("/seed-") + name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

// A record with every field set, as a device fills one: texts with Turkish
// letters, numbers that differ from field to field, dates in this century.
template <class Rec>
Rec sample(int n = 1)
{
    // Reserved fields are skipped in the switch, so they stay as zeroed left them.
    Rec rec = zeroed<Rec>();
    int i = n;
    for (const FieldDesc& f : RecordTraits<Rec>::fields) {
        // Counts before use and for each field whatever its type, so with n = 1 the first field
        // works from 2 and the second from 3; a Double in second place becomes 3.25.
        ++i;
        switch (f.type) {
        case FieldType::Int32: setFieldValue(&rec, f, i); break;
        case FieldType::Double:
        case FieldType::Single: setFieldValue(&rec, f, i + 0.25); break;
        case FieldType::Byte: setFieldValue(&rec, f, 1); break;
        case FieldType::DateTime: setFieldValue(&rec, f, 46000.5 + i); break;
        case FieldType::Text255:
        case FieldType::Text64: setFieldValue(&rec, f, QStringLiteral("Örnek ĞÜŞİ %1").arg(i)); break;
        case FieldType::Reserved: break;
        }
    }
    return rec;
}

// Appends count records one after another, adding no count or separator of its own. The steps of
// 100 keep neighbouring records apart: the first field works from 1 in the first record, 101 in
// the second and 201 in the third.
template <class Rec>
QByteArray records(int count)
{
    QByteArray out;
    for (int n = 0; n < count; ++n)
        appendRecord(out, sample<Rec>(n * 100));
    return out;
}

// One byte to put before a stream, in the form FuzzInput::choose reads: it takes the byte modulo
// the number of choices, so an index below that number comes back unchanged. Only the low eight
// bits are kept.
QByteArray byteOf(qsizetype index)
{
    return QByteArray(1, char(index));
}

// The index of a method among the catalogue's methods that match.
template <class Match>
qsizetype methodIndex(const char* name, Match match)
{
    // Counts matching methods only, so the result is not the position in the whole catalogue: when
    // the first and third entries match and the second does not, the third has index 1. A change
    // in catalogue order or in the matching set therefore moves the indexes, and the seeds have to
    // be written again.
    qsizetype i = 0;
    for (const vl::wire::MethodInfo& m : vl::wire::methodCatalogue()) {
        if (!match(m))
            continue;
        if (std::strcmp(m.name, name) == 0)
            return i;
        ++i;
    }
    // Reached for an unknown name and also for a catalogue method that match turns down. Ending
    // the program keeps a seed from being written with a byte that selects another method.
    std::fprintf(stderr, "no method %s\n", name);
    std::exit(1);
}

// Builds a collection with one item row for each of the five kinds and one row in each of the
// three detail lists. kItemNakit and kItemDiger get no detail row here.
CollectionStream sampleCollection()
{
    CollectionStream c{sample<TCariGirisRecord>(), {}, {}, {}, {}};
    for (const qint32 kind : {kItemNakit, kItemCek, kItemSenet, kItemKart, kItemDiger}) {
        auto item = sample<TCariGirisSatirRecord>(kind);
        // The sample filled every field from its running counter, so the kind has to be put in
        // afterwards or the row would carry an arbitrary number.
        item.ISLEM = kind;
        c.items.push_back(item);
    }
    c.cekler.push_back(sample<TCekGirisRecord>());
    c.senetler.push_back(sample<TSenetGirisRecord>());
    c.kartlar.push_back(sample<TVisaGirisRecord>());
    return c;
}

// A head followed by two lines. The second line is sampled from 2 instead of 1, so its numbers are
// one higher than those of the first.
template <class Head, class Line>
QByteArray sampleDocument()
{
    return writeDocument(sample<Head>(), std::vector<Line>{sample<Line>(1), sample<Line>(2)});
}

void uploadSeeds()
{
    // The method name serves twice, as the seed's file name and to find the leading byte, which is
    // its index among the methods that take a stream. The stream itself follows unchanged.
    const auto upload = [](const char* method, const QByteArray& stream) {
        seed("upload_streams", QLatin1String(method),
             byteOf(methodIndex(method, [](const vl::wire::MethodInfo& m) { return m.takesStream; })) + stream);
    };
    upload("ReadCariIslem", writeCollection(sampleCollection()));
    upload("ReadDepoHareket", sampleDocument<TDepoHareketBaslikRecord, TDepoHareketSatirRecord>());
    upload("ReadFatura", sampleDocument<TFaturaBaslikRecord, TFaturaSatirRecord>());
    upload("ReadSayim", records<TSayimRecord>(3));
    upload("ReadTalep", sampleDocument<TTalepBaslikRecord, TTalepSatirRecord>());
    upload("ReadZiyaret", records<TZiyaretRecord>(1));
    upload("ReadMendilSiparis", records<TMendilSiparisRecord>(1));
    upload("ReadGPSData", records<TGPSDataRecord>(1));
    upload("ReadLOG", records<TLogRecord>(1));
    upload("readYeniStok", records<TYeniStokRecord>(1));
    upload("readYeniCari", records<TYeniCariRecord>(1));
    upload("stokFiyatDegistir", records<TStokFiyatRecord>(1));
    upload("gunSonu", records<TGunSonuRecord>(3));
    // Only the method byte, with an empty stream behind it.
    upload("readSevkiyat", QByteArray());
}

void transportSeeds()
{
    // The body is one TLogRecord while its length is spelled out in the header, so a change to the
    // size of that record has to be followed in Content-Length.
    const QByteArray post = "POST /datasnap/rest/TvlServerMethods/%22ReadLOG%22 HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                            "Authorization: Bearer k\r\nContent-Type: application/octet-stream\r\n"
                            "Content-Length: 56\r\n\r\n"
        + records<TLogRecord>(1);
    const QByteArray get =
        "GET /datasnap/rest/TvlServerMethods/CreateCariStream/-1 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    // These three bytes lead each framer seed, ahead of the HTTP text.
    const QByteArray limits("\x40\x20\x03", 3);
    // Three requests back to back, with a lone line feed before the last one, so the framer has to
    // find the end of each request by itself.
    seed("http_request_framer", QStringLiteral("requests"), limits + post + get + "\n" + post);
    // The header lines end in a bare line feed while the chunks use CRLF. The chunk announces 5
    // bytes, the length of hello, and the chunk of size 0 ends the body.
    seed("http_request_framer", QStringLiteral("chunked"),
         limits + "POST /x HTTP/1.1\nTransfer-Encoding: chunked\n\n5\r\nhello\r\n0\r\n\r\n");
    // Announces a body of 9999 bytes and sends none of it.
    seed("http_request_framer", QStringLiteral("too-large"),
         limits + "POST /x HTTP/1.1\r\nContent-Length: 9999\r\n\r\n");

    using vl::server::FrameCodec;
    // Both directions of a connection in one stream: the AUTH frame, a request without arguments,
    // a request with one argument, and a refusing reply.
    const QByteArray frames = FrameCodec::encodeFrame("AUTH\tfuzz-key-7f3a")
        + FrameCodec::encodeFrame(FrameCodec::encodeRequest(QStringLiteral("ReadLOG"), {}, records<TLogRecord>(1)))
        + FrameCodec::encodeFrame(FrameCodec::encodeRequest(QStringLiteral("ReadFatura"), {QStringLiteral("1")},
                                                            sampleDocument<TFaturaBaslikRecord, TFaturaSatirRecord>()))
        + FrameCodec::encodeFrame(FrameCodec::encodeReply(false, "missing or wrong API key"));
    seed("tcp_frames", QStringLiteral("session"), QByteArray("\xff\x05", 2) + frames);

    // Repetitive text, so a short input inflates to a much longer output: the phrase is 14 bytes
    // in UTF-8, as Ö takes two, and 40 copies make 560 bytes.
    const QByteArray text = QStringLiteral("Örnek metin, ").repeated(40).toUtf8();
    seed("zlib_inflate", QStringLiteral("text"), QByteArray(1, '\x04') + compressZlib(text));
    seed("zlib_inflate", QStringLiteral("records"), QByteArray(1, '\x40') + compressZlib(records<TStokRecord>(2)));
    seed("zlib_inflate", QStringLiteral("empty"), QByteArray(1, '\x01') + compressZlib(QByteArray()));
}

// Packs a body the way the catalogue says the server sends it, the reverse of clientPayload. Zlib
// compresses even an empty body, ZlibWhenNotEmpty leaves an empty one empty, and other kinds go
// out as they are. The method must be in the catalogue.
QByteArray asReply(const char* method, const QByteArray& body)
{
    const vl::wire::MethodInfo* m = vl::wire::findMethod(QString::fromLatin1(method));
    const bool zlib =
        m->reply == vl::wire::ReplyKind::Zlib || (m->reply == vl::wire::ReplyKind::ZlibWhenNotEmpty && !body.isEmpty());
    return zlib ? compressZlib(body) : body;
}

void clientReplySeeds()
{
    // Paired by position with bodies below, and the position is also the byte written before the
    // reply. Index 3, for example, joins CreateMuadilKodStream, the TMuadilKodRecord body and byte
    // 3. A new method therefore needs its body at the same place in the other list.
    const char* const downloads[] = {"CreateDovizStream",
                                     "CreateStokStream",
                                     "CreateBirimStream",
                                     "CreateMuadilKodStream",
                                     "CreateCariStream",
                                     "CreateCariSubelerStream",
                                     "CreateDepoStream",
                                     "CreatePersonelStream",
                                     "CreateBayrakKodStream",
                                     "CreateDizaynStream",
                                     "CreateBankalarStream",
                                     "CreateKasalarStream",
                                     "CreateKartAnlasmalariStream",
                                     "createUrunKisitlamaStream",
                                     "createBekleyenSiparis",
                                     "CreateEnvanterStream",
                                     "CreateBorcVadesiStream"};
    const QByteArray bodies[] = {
        records<TDovizRecord>(2),       records<TStokRecord>(2),          records<TStokBirimRecord>(2),
        records<TMuadilKodRecord>(2),   records<TCariRecord>(2),          records<TCariSubeRecord>(2),
        records<TDepoRecord>(2),        records<TPersonelRecord>(1),      records<TKodAdRecord>(3),
        records<TDizaynRecord>(1),      records<TBankaRecord>(1),         records<TKasaRecord>(2),
        records<TKartAnlasmaRecord>(2), records<TUrunKisitlamaRecord>(2), records<TBekleyenSiparisRecord>(2),
        records<TEnvanterRecord>(3),    records<TBorcVadesiRecord>(3)};
    // Runs over the length of downloads, so bodies must hold at least as many entries.
    for (qsizetype i = 0; i < qsizetype(std::size(downloads)); ++i)
        seed("download_pages", QLatin1String(downloads[i]), byteOf(i) + asReply(downloads[i], bodies[i]));

    // The leading byte tells the two page kinds apart, 0 for a region and 1 for a protocol. The
    // pages are written as they are, without going through asReply.
    RegionPage region{sample<TBolgeRecord>(), {sample<TBolgeCariRecord>(1), sample<TBolgeCariRecord>(2)}};
    seed("head_per_call", QStringLiteral("region"), byteOf(0) + writeRegionPage(region));
    ProtocolPage protocol{sample<TProtokolRecord>(),
                          {sample<TProtokolCariRecord>()},
                          {sample<TProtokolStokRecord>(1), sample<TProtokolStokRecord>(2)},
                          {sample<TProtokolKampanyaRecord>()}};
    seed("head_per_call", QStringLiteral("protocol"), byteOf(1) + writeProtocolPage(protocol));
    // The protocol byte with no page after it, which is an empty reply.
    seed("head_per_call", QStringLiteral("end"), byteOf(1));

    const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d4948445200000001000000010806000000");
    seed("picture_stream", QStringLiteral("picture"), asReply("CreatePictureStream", writePicture(17, png)));
    // A key with no picture bytes behind it.
    seed("picture_stream", QStringLiteral("key-only"), asReply("CreatePictureStream", writePicture(18, {})));

    // The leading byte, 0 to 5, tells which kind of answer follows. Byte 0 has two seeds, one
    // answer with a key and one without, so both outcomes of a new customer are covered.
    seed("key_answers", QStringLiteral("customer"), byteOf(0) + newCustomerKeyAnswer(4021));
    seed("key_answers", QStringLiteral("no-key"), byteOf(0) + noKeyAnswer());
    seed("key_answers", QStringLiteral("stock"), byteOf(1) + newStockKeyAnswer(311, 312));
    seed("key_answers", QStringLiteral("send-data"), byteOf(2) + records<TSendData>(1));
    seed("key_answers", QStringLiteral("gun-sonu"), byteOf(3) + records<TGunSonuRecord>(2));
    seed("key_answers", QStringLiteral("label"), byteOf(4) + QByteArray("^XA\r\n^FO50,50^FD[BARKOD]^FS\r\n^XZ\r\n"));
    seed("key_answers", QStringLiteral("layouts"), byteOf(5) + records<TDizaynRecord>(2));
}

// Reads a whole file or ends the program, so a missing file cannot turn into an empty seed.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    return f.readAll();
}

// The settings classes work on a path, so each file is saved in the scratch folder first and its
// bytes are then read back as the seed.
void settingsSeeds(const QString& scratch)
{
    const QString clientPath = scratch + QStringLiteral("/client.xml");
    vl::client::ClientSettings client(clientPath);
    client.setValue(QStringLiteral("PORT"), QStringLiteral("8080"));
    client.setValue(QStringLiteral("PRINTSERVERIP"), QStringLiteral("192.168.1.20"));
    client.setValue(QStringLiteral("ADMINUSER"), QStringLiteral("yönetici"));
    client.setValue(QStringLiteral("SIFRE"), QStringLiteral("açık metin"));
    // Has to come before fileBytes, which reads the file on disk and not the values held in the
    // object.
    client.save();
    seed("client_settings", QStringLiteral("settings"), fileBytes(clientPath));

    const QString serverPath = scratch + QStringLiteral("/server.ini");
    vl::IniFile ini(serverPath);
    ini.setValue(QStringLiteral("GENEL"), QStringLiteral("ERP"), QStringLiteral("LOGO"));
    ini.setValue(QStringLiteral("GENEL"), QStringLiteral("MAXSENDRECORD"), QStringLiteral("256"));
    ini.setValue(QStringLiteral("GENEL"), QStringLiteral("ALLOWEDCLIENTS"), QStringLiteral("127.0.0.1, 10.0.0.0/8"));
    ini.setValue(QStringLiteral("GENEL"), QStringLiteral("MAXBLOCKMB"), QStringLiteral("8"));
    ini.setValue(QStringLiteral("DATABASE"), QStringLiteral("SERVER"), QStringLiteral("localhost"));
    ini.setValue(QStringLiteral("DATABASE"), QStringLiteral("PASSWORD"), QStringLiteral("gizli"));
    ini.setValue(QStringLiteral("CARIFILTRE"), QStringLiteral("OP"), QStringLiteral("LIKE"));
    // The quote and the percent sign both have a meaning of their own in an SQL LIKE condition, so
    // this value exercises more than plain letters would.
    ini.setValue(QStringLiteral("CARIFILTRE"), QStringLiteral("VALUE"), QStringLiteral("A'%"));
    ini.setValue(QStringLiteral("CARIFILTRE"), QStringLiteral("FIELD"), QStringLiteral("1"));
    ini.setValue(QStringLiteral("ETIKET"), QStringLiteral("DOSYAADI"), QStringLiteral("Etiket.Fr3"));
    ini.setValue(QStringLiteral("SERVER"), QStringLiteral("APIKEY"), QStringLiteral("açık anahtar"));
    ini.save();
    seed("server_settings", QStringLiteral("settings"), fileBytes(serverPath));
}

// The leading byte picks the kind of file: 0 for bayrakkod, 1 for kartlar, 2 for the Fr3
// templates. The templates path must end with a slash, because file names are appended to it
// directly.
void adminSeeds(const QString& templates)
{
    seed("admin_text_files", QStringLiteral("bayrakkod"), byteOf(0) + "1\r\n2\r\n3\r\n");
    // The second line is a word where the seed above has a number.
    seed("admin_text_files", QStringLiteral("bayrakkod-bad"), byteOf(0) + "1\r\nbir\r\n");
    seed("admin_text_files", QStringLiteral("kartlar"), byteOf(1) + QStringLiteral("VISA\r\nBONUS ÇİFT\r\n").toUtf8());
    // Windows-1254: "ÇİĞ" as a Turkish Windows editor saves it.
    seed("admin_text_files", QStringLiteral("kartlar-1254"), byteOf(1) + QByteArray("\xc7\xdd\xd0\r\n"));
    for (const char* name : {"Etiket.Fr3", "DepoHareket.Fr3"})
        seed("admin_text_files", QLatin1String(name), byteOf(2) + fileBytes(templates + QLatin1String(name)));
}

void printJobSeeds()
{
    using namespace vl::print;
    const QByteArray crlf("\r\n");
    // Lays out one job: the command name on a line, any extra lines, the block size in decimal on
    // a line, then the block itself. The extra text must bring its own line ends, because none is
    // added after it.
    const auto job = [&](PrintCommandId id, const QByteArray& extra, const QByteArray& block) {
        const PrintCommand& c = printCommand(id);
        return QByteArray(c.name.data(), c.name.size()) + crlf + extra + QByteArray::number(block.size()) + crlf
            + block;
    };
    // Two bytes that lead each print_job seed, before the first command.
    const QByteArray limits("\xf0\x07", 2);
    seed("print_job", QStringLiteral("etiket"), limits + job(PrintCommandId::PrintEtiket, {}, records<TFiyatGor>(2)));
    // Three extra lines, each closed by its own CRLF. The first two go through asciiLine, while
    // the last keeps its Turkish letters as UTF-8.
    const QByteArray lines = asciiLine(QStringLiteral("MERKEZ")) + crlf + asciiLine(QStringLiteral("ARAÇ 1")) + crlf
        + QStringLiteral("Ayşe Çelik").toUtf8() + crlf;
    seed("print_job", QStringLiteral("depo-hareket"),
         limits + job(PrintCommandId::PrintDepoHareket, lines, records<TSDepoHareketDetay>(2)));
    FaturaPrintStream doc;
    doc.cari = sample<TSCariKart>();
    doc.fatura = sample<TSFatura>();
    doc.kdvMatrahlari = {sample<TSKDVMatrahlari>(1), sample<TSKDVMatrahlari>(2)};
    doc.satirlar = {sample<TSFaturaDetay>(1), sample<TSFaturaDetay>(2)};
    // A second job follows the first, with a block size of 0 and so no block. It is found only if
    // the reader stops exactly at the end of the first block.
    seed("print_job", QStringLiteral("fatura"),
         limits + job(PrintCommandId::PrintFatura, {}, doc.toBytes()) + "PRINTSATISIADE\r\n0\r\n");
}

} // namespace

// Returns 2 for a wrong call, while a failure inside a helper ends the program with 1.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vl_fuzz_seeds <corpus folder>\n");
        return 2;
    }
    // Must be set before the seed functions below, which write through it.
    g_root = QDir(QString::fromLocal8Bit(argv[1]));
    // Lives until main returns, so the folder is there while settingsSeeds saves and reads its
    // files, and is removed afterwards.
    const QTemporaryDir scratch;
    uploadSeeds();
    transportSeeds();
    clientReplySeeds();
    settingsSeeds(scratch.path());
    adminSeeds(QStringLiteral(VL_TEMPLATES_DIR "/"));
    printJobSeeds();
    return 0;
}
