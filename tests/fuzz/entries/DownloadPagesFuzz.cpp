// Download replies as a server could send them: the first byte picks the
// method, the rest is the reply body. The client unpacks it as the method
// says, reads its whole records and turns each into the values of its local
// table's row.

#include "ClientReplies.h"
#include "FuzzFailure.h"
#include "FuzzInput.h"
#include "FuzzTargets.h"
#include "RecordFields.h"

#include "client/core/download/MasterRecords.h"
#include "client/core/remote/RemoteError.h"
#include "records/Paging.h"
#include "records/RecordStream.h"

#include <iterator>

namespace vl::fuzz {

namespace {

using namespace vl::records;
using vl::client::MasterRecords;
using vl::client::RowWriter;

// Reads the payload as records laid end to end and puts each through the row writer of its local
// table. An incomplete record at the end is tolerated, because the division rounds down: with
// records of 100 bytes, a payload of 250 must give 2 records, and the other 50 bytes are no
// failure.
template <class Rec>
void rows(const QByteArray& payload, const RowWriter& writer)
{
    const std::vector<Rec> recs = readRecords<Rec>(payload);
    expect(qsizetype(recs.size()) == payload.size() / qsizetype(sizeof(Rec)), "whole records were left unread");
    for (const Rec& rec : recs) {
        readEveryField(rec);
        // Values and columns are separate lists, so a differing count would leave a column without
        // its value or a value without its column.
        expect(writer.valuesOf(rec).size() == writer.columns().size(), "a row with another number of values");
    }
}

// For downloads fetched page by page; Rec must have a KARTNO. After the plain row checks it reads
// the payload again and carries the paging key from record to record, starting at kFirstPageKey.
template <class Rec>
void pagedRows(const QByteArray& payload, const RowWriter& writer)
{
    rows<Rec>(payload, writer);
    qint32 key = kFirstPageKey;
    for (const Rec& rec : readRecords<Rec>(payload)) {
        const qint32 next = nextPageKey(key, rec.KARTNO);
        // The key must rise with each record, whatever KARTNO the reply holds, or a client paging
        // by it could ask for the same page again. The largest qint32 is exempt, since no greater
        // key exists.
        expect(next > key || key == std::numeric_limits<qint32>::max(), "the paging key went back");
        key = next;
    }
}

struct DownloadReading {
    const char* method;
    void (*read)(const QByteArray& payload);
};

// The input picks an entry by its position, so inserting or reordering entries changes which
// reader a stored corpus input reaches. The lambdas capture nothing, which lets them convert to
// the plain function pointer.
const DownloadReading kReadings[] = {
    {"CreateDovizStream", [](const QByteArray& p) { rows<TDovizRecord>(p, MasterRecords::doviz()); }},
    {"CreateStokStream", [](const QByteArray& p) { pagedRows<TStokRecord>(p, MasterRecords::stok()); }},
    {"CreateBirimStream", [](const QByteArray& p) { pagedRows<TStokBirimRecord>(p, MasterRecords::stokBirim()); }},
    {"CreateMuadilKodStream", [](const QByteArray& p) { rows<TMuadilKodRecord>(p, MasterRecords::muadilKod()); }},
    {"CreateCariStream", [](const QByteArray& p) { pagedRows<TCariRecord>(p, MasterRecords::cari()); }},
    {"CreateCariSubelerStream", [](const QByteArray& p) { rows<TCariSubeRecord>(p, MasterRecords::cariSube()); }},
    {"CreateDepoStream", [](const QByteArray& p) { rows<TDepoRecord>(p, MasterRecords::depo()); }},
    {"CreatePersonelStream", [](const QByteArray& p) { rows<TPersonelRecord>(p, MasterRecords::personel()); }},
    {"CreateBayrakKodStream", [](const QByteArray& p) { rows<TKodAdRecord>(p, MasterRecords::kodAd()); }},
    {"CreateDizaynStream", [](const QByteArray& p) { rows<TDizaynRecord>(p, MasterRecords::dizayn()); }},
    {"CreateBankalarStream", [](const QByteArray& p) { rows<TBankaRecord>(p, MasterRecords::banka()); }},
    {"CreateKasalarStream", [](const QByteArray& p) { rows<TKasaRecord>(p, MasterRecords::kasa()); }},
    {"CreateKartAnlasmalariStream",
     [](const QByteArray& p) { rows<TKartAnlasmaRecord>(p, MasterRecords::kartAnlasma()); }},
    {"createUrunKisitlamaStream",
     [](const QByteArray& p) { rows<TUrunKisitlamaRecord>(p, MasterRecords::urunKisitlama()); }},
    {"createBekleyenSiparis",
     [](const QByteArray& p) { rows<TBekleyenSiparisRecord>(p, MasterRecords::bekleyenSiparis()); }},
    {"CreateEnvanterStream", [](const QByteArray& p) { rows<TEnvanterRecord>(p, MasterRecords::envanter()); }},
    {"CreateBorcVadesiStream", [](const QByteArray& p) { rows<TBorcVadesiRecord>(p, MasterRecords::borcVadesi()); }},
};

} // namespace

void fuzzDownloadPages(const QByteArray& input)
{
    FuzzInput in(input);
    // The choice must be taken before rest(), which hands over what remains as the reply body.
    const DownloadReading& reading = kReadings[in.choose(qsizetype(std::size(kReadings)))];
    try {
        reading.read(clientPayload(reading.method, in.rest()));
    } catch (const client::RemoteError& e) {
        // Only a BadReply counts as a proper refusal of the bytes. Exceptions of types other than
        // RemoteError, a FuzzFailure from the row checks included, pass through to the caller.
        expect(e.kind() == client::RemoteError::Kind::BadReply, "an unpacking failure of another kind");
    }
}

} // namespace vl::fuzz
