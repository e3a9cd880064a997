// The downloads of the Codes back office: one query per call, one record per
// row by the shared fillers, completed in C++ where no set logic is needed.

#include "codes/TvlCodesDataMod.h"

#include "codes/CodesDownloadSql.h"
#include "codes/CodesEkstre.h"

#include "adapters/base/AdminTextFile.h"
#include "adapters/base/BaseFunctions.h"
#include "adapters/base/RecordsFromRows.h"
#include "adapters/base/SalespersonPasswordHashes.h"
#include "core/Clock.h"
#include "records/DayNumber.h"
#include "records/RecordStream.h"
#include "records/TextFields.h"

namespace vl::server {

namespace {

// The current moment as the day number the records store.
double now()
{
    return records::toDayNumber(vl::Clock::now());
}

// Midnight of the current day as a day number, for records stamped with a date and no time of day.
double today()
{
    return records::toDayNumber(QDateTime(vl::Clock::today(), QTime(0, 0)));
}

} // namespace

void TvlCodesDataMod::CreateStokStream(QByteArray& S, qint32 uS)
{
    // Read once before the query, so the rows of one download carry the same time stamp.
    const double t = now();
    S.append(recordsFrom<records::TStokRecord>(
        openQ(CodesDownloadSql::stoklar(MAXSENDRECCOUNT, uS)), [t](const QSqlRecord& row, records::TStokRecord& r) {
            // The net quantity in the main unit: what came in, or a negative what went out.
            const double h = row.value(QStringLiteral("H")).toDouble();
            // An H of 12 gives GIREN 12 and CIKAN 0; an H of -3 gives GIREN 0 and CIKAN -3, with
            // the sign kept.
            r.GIREN = h > 0 ? h : 0;
            r.CIKAN = h < 0 ? h : 0;
            r.KAYITTARIHI = r.SATF1DTARIH = r.SATF2DTARIH = r.SATF3DTARIH = r.SATF4DTARIH = t;
        }));
}

void TvlCodesDataMod::CreateBirimStream(QByteArray& S, qint32 uS)
{
    const double t = now();
    S.append(recordsFrom<records::TStokBirimRecord>(
        openQ(CodesDownloadSql::birimler(MAXSENDRECCOUNT, uS)),
        [t](const QSqlRecord& row, records::TStokBirimRecord& r) {
            // Set ahead of the early return below, so rows whose prices need no conversion are
            // stamped too.
            r.KAYITTARIHI = t;
            // Prices always leave without VAT.
            const double oran = row.value(QStringLiteral("ORANI")).toDouble();
            // A price without VAT, or with a rate of 0, is already net and stays as the query gave
            // it.
            if (row.value(QStringLiteral("KDVDAHIL")).toInt() == 0 || oran == 0)
                return;
            // A price of 118 at a rate of 18 becomes 118 * 100 / 118 = 100. The loop goes over
            // pointers so that the record's own fields are changed.
            for (double* fiyat : {&r.SATISFIYATI1, &r.SATISFIYATI2, &r.SATISFIYATI3, &r.SATISFIYATI4})
                *fiyat = *fiyat * 100 / (100 + oran);
        }));
}

void TvlCodesDataMod::CreateCariStream(QByteArray& S, qint32 uS)
{
    const double t = now();
    S.append(recordsFrom<records::TCariRecord>(openQ(CodesDownloadSql::cariler(MAXSENDRECCOUNT, uS)),
                                               [t](const QSqlRecord&, records::TCariRecord& r) {
                                                   // Customer type and price group are the same fixed
                                                   // values for every customer; they are not taken from
                                                   // the row.
                                                   r.FIRMATIPI = 2;
                                                   r.FIYATGRUBU = 1;
                                                   r.KAYITTARIHI = t;
                                               }));
}

void TvlCodesDataMod::CreateDepoStream(QByteArray& S)
{
    const double t = now();
    S.append(recordsFrom<records::TDepoRecord>(openQ(CodesDownloadSql::depolar(target())),
                                               [t](const QSqlRecord&, records::TDepoRecord& r) { r.KAYITTARIHI = t; }));
}

// Collects the people in a vector instead of appending them directly, because the passwords must
// be replaced before a record reaches S.
void TvlCodesDataMod::CreatePersonelStream(QByteArray& S)
{
    const double t = now();
    std::vector<records::TPersonelRecord> people = recordsOf<records::TPersonelRecord>(
        openQ(CodesDownloadSql::personeller(target())), [t](const QSqlRecord&, records::TPersonelRecord& r) {
            // The personal details below are fixed values, and the dates, birth and hiring
            // included, are the moment of the download. They must not be read as facts about the
            // person.
            records::StrToWideArray(QStringLiteral("TC"), r.UYRUGU);
            records::StrToWideArray(QStringLiteral("İSLAM"), r.DINI);
            r.ASKERLIKYAPTI = r.AKTIF = r.FIATGRUBU = 1;
            records::StrToShortWideArray(QStringLiteral("B"), r.BELGEBASLIK);
            r.ISEGIRISTARIHI = r.ISTENCIKISTARIHI = r.DOGUMTARIHI = r.VERTARIH = r.KAYITTARIHI = t;
            // Codes has no sales limit: none.
            r.SATISLIMITI = 0;
        });
    // Has to come before the loop: appendRecord writes the record as it stands, and the records
    // still hold the passwords from the query.
    SalespersonPasswordHashes(exeDir()).hidePasswords(people);
    for (const auto& r : people)
        records::appendRecord(S, r);
}

void TvlCodesDataMod::CreatePictureStream(QByteArray& S, qint32 uS)
{
    // Returns before the query, so S stays as it was.
    if (FMarket)
        return;
    S.append(pictureFrom(openQ(CodesDownloadSql::resim(uS)), QStringLiteral("KARTNO")));
}

void TvlCodesDataMod::CreateBankalarStream(QByteArray& S)
{
    const double t = now();
    S.append(
        recordsFrom<records::TBankaRecord>(openQ(CodesDownloadSql::bankalar(target())),
                                           [t](const QSqlRecord&, records::TBankaRecord& r) { r.KAYITTARIHI = t; }));
}

void TvlCodesDataMod::CreateKasalarStream(QByteArray& S)
{
    // Cash boxes, like card agreements, are stamped with midnight of today, not with the moment of
    // the download.
    const double d = today();
    S.append(recordsFrom<records::TKasaRecord>(
        openQ(CodesDownloadSql::kasalar(target())), [d](const QSqlRecord& row, records::TKasaRecord& r) {
            // The device shows one name, so code and name are joined: KODU 01 and ADI MERKEZ give
            // "01 - MERKEZ".
            records::StrToWideArray(row.value(QStringLiteral("KODU")).toString() + QStringLiteral(" - ")
                                        + row.value(QStringLiteral("ADI")).toString(),
                                    r.KASAADI);
            r.KAYITTARIHI = d;
        }));
}

void TvlCodesDataMod::CreateVISAKartStream(QByteArray& S)
{
    const double d = today();
    S.append(recordsFrom<records::TKartAnlasmaRecord>(
        openQ(CodesDownloadSql::kartAnlasmalari(target())),
        [d](const QSqlRecord&, records::TKartAnlasmaRecord& r) { r.KAYITTARIHI = d; }));
}

void TvlCodesDataMod::CreateEnvanterStream(QByteArray& S)
{
    S.append(recordsFrom<records::TEnvanterRecord>(openQ(CodesDownloadSql::envanter())));
}

// Builds the account statement from two queries, activities and transfers. Each row is named by
// its own CodesEkstre function while it is read, and the two lists are merged before anything is
// written to S.
void TvlCodesDataMod::CreateEkstreStream(qint32 CariID, QByteArray& S)
{
    std::vector<records::TEkstreRecord> activities =
        recordsOf<records::TEkstreRecord>(openQ(CodesDownloadSql::faaliyetler(CariID)), CodesEkstre::nameActivity);
    const std::vector<records::TEkstreRecord> transfers =
        recordsOf<records::TEkstreRecord>(openQ(CodesDownloadSql::havaleler(CariID)), CodesEkstre::nameTransfer);
    // The activities are moved into the merge, so the vector must not be used after this line.
    for (const auto& r : CodesEkstre::merged(std::move(activities), transfers))
        records::appendRecord(S, r);
}

void TvlCodesDataMod::CreateFaturaDetayStream(qint32, qint32 IslemNo, QByteArray& S)
{
    // The line total is computed from the quantity and price already filled from the row: 3 at 2.5
    // gives 7.5.
    S.append(recordsFrom<records::TFaturaDetayRecord>(
        openQ(CodesDownloadSql::faturaDetay(IslemNo)),
        [](const QSqlRecord&, records::TFaturaDetayRecord& r) { r.TUTARI = r.MIKTARI * r.FIYATI; }));
}

// Sends one record with the row counts of the downloads and a few settings. The counts come from a
// single query; flag and printer design counts are added from the adapter's own side.
void TvlCodesDataMod::StartSend(QByteArray& S)
{
    // Converted before the query, so a commission that is not a number fails the call without
    // asking the database.
    const double commission = creditCardCommission(FKrediKartKomisyon);
    const QueryRows rows = openQ(CodesDownloadSql::counts(target()));
    // The code below reads the first row without a further check, so an empty result has to stop
    // here.
    if (rows.empty())
        throw AdapterError(QStringLiteral("the Codes database returned no counts"));
    auto rec = sendCounts(rows);
    // The card agreement count is taken from the same row here, apart from the counts sendCounts
    // fills in.
    rec.FKartAnlasma = rows.front().value(QStringLiteral("KARTANLASMA")).toInt();
    rec.FBayrak = bayrakKodCount(FExeDir);
    rec.FDizayn = PrinterDesignCount();
    // Codes takes no cards made on devices, and has no source for the
    // card-payment options or the debt due days: all 0.
    rec.FKredKartKomisyonu = commission;
    records::appendRecord(S, rec);
}

} // namespace vl::server
