// The Mikro downloads: one SELECT per call (MikroDownloadSql), one record
// per row, and the counts of StartSend.

#include "mikro/TvlMikroDataMod.h"

#include "mikro/MikroDownloadSql.h"

#include "adapters/base/BaseFunctions.h"
#include "adapters/base/RecordsFromRows.h"
#include "adapters/base/SalespersonPasswordHashes.h"
#include "core/Clock.h"
#include "records/RecordStream.h"
#include "records/TextFields.h"

namespace vl::server {

void TvlMikroDataMod::CreateStokStream(QByteArray& S, qint32 uS)
{
    S.append(
        recordsFrom<records::TStokRecord>(openQ(MikroDownloadSql::stokPage(MAXSENDRECCOUNT, uS, vl::Clock::now()))));
}

void TvlMikroDataMod::CreateBirimStream(QByteArray& S, qint32 uS)
{
    S.append(recordsFrom<records::TStokBirimRecord>(openQ(MikroDownloadSql::birimlerAfter(uS, vl::Clock::now()))));
}

void TvlMikroDataMod::CreateCariStream(QByteArray& S, qint32 uS)
{
    S.append(
        recordsFrom<records::TCariRecord>(openQ(MikroDownloadSql::cariPage(MAXSENDRECCOUNT, uS, vl::Clock::now()))));
}

void TvlMikroDataMod::CreateDepoStream(QByteArray& S)
{
    S.append(recordsFrom<records::TDepoRecord>(openQ(MikroDownloadSql::depolar(vl::Clock::now()))));
}

void TvlMikroDataMod::CreatePersonelStream(QByteArray& S)
{
    const QString helper = extraTable(QStringLiteral("TBLPERSONELHELPER"), false, false);
    std::vector<records::TPersonelRecord> people =
        recordsOf<records::TPersonelRecord>(openQ(MikroDownloadSql::personeller(helper, vl::Clock::now())));
    SalespersonPasswordHashes(exeDir()).hidePasswords(people);
    for (const auto& rec : people)
        records::appendRecord(S, rec);
}

void TvlMikroDataMod::CreateBayrakKodStream(QByteArray& S)
{
    for (const qint32 kod : {27, 28, 29}) {
        auto rec = records::zeroed<records::TKodAdRecord>();
        rec.KOD = kod;
        records::StrToWideArray(QStringLiteral("ADET"), rec.BIRIMADI);
        records::appendRecord(S, rec);
    }
}

void TvlMikroDataMod::CreateKasalarStream(QByteArray& S)
{
    S.append(recordsFrom<records::TKasaRecord>(openQ(MikroDownloadSql::kasalar(vl::Clock::now()))));
}

void TvlMikroDataMod::CreateBankalarStream(QByteArray& S)
{
    S.append(recordsFrom<records::TBankaRecord>(openQ(MikroDownloadSql::bankalar(vl::Clock::now()))));
}

void TvlMikroDataMod::CreateEnvanterStream(QByteArray& S)
{
    S.append(recordsFrom<records::TEnvanterRecord>(openQ(MikroDownloadSql::envanter(vl::Clock::today()))));
}

void TvlMikroDataMod::CreateEkstreStream(qint32 CariID, QByteArray& S)
{
    S.append(recordsFrom<records::TEkstreRecord>(openQ(MikroDownloadSql::ekstre(CariID))));
}

void TvlMikroDataMod::StartSend(QByteArray& S)
{
    auto rec = sendCounts(openQ(MikroDownloadSql::counts()));
    // No customers or stock cards are taken from devices (FYeniKayit 0).
    // The overdue-debt options come from the settings like everywhere;
    // Mikro sends no debt due dates, so the devices' check sees only the
    // documents they hold themselves.
    setDeviceOptions(rec, creditCardCommission(FKrediKartKomisyon));
    records::appendRecord(S, rec);
}

} // namespace vl::server
