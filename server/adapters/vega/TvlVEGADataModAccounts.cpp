// The reference and account downloads of VEGA: alternative barcodes,
// currencies, banks, cash boxes, card agreements, stock on hand, statements,
// document lines, past prices and the proposal of a stock request.

#include "vega/TvlVEGADataMod.h"

#include "vega/VegaAccountSql.h"

#include "adapters/base/RecordsFromRows.h"
#include "core/Clock.h"

namespace vl::server {

void TvlVEGADataMod::CreateMuadilKodStream(QByteArray& S)
{
    S.append(recordsFrom<records::TMuadilKodRecord>(openQ(VegaAccountSql(downloadSettings()).muadilKod())));
}

void TvlVEGADataMod::CreateDovizStream(QByteArray& S)
{
    if (!FSendDoviz)
        return;
    const QDate tomorrow = vl::Clock::today().addDays(1);
    S.append(recordsFrom<records::TDovizRecord>(openQ(VegaAccountSql(downloadSettings()).doviz(tomorrow))));
}

void TvlVEGADataMod::CreateBankalarStream(QByteArray& S)
{
    S.append(recordsFrom<records::TBankaRecord>(openQ(VegaAccountSql(downloadSettings()).bankalar())));
}

void TvlVEGADataMod::CreateKasalarStream(QByteArray& S)
{
    S.append(recordsFrom<records::TKasaRecord>(openQ(VegaAccountSql(downloadSettings()).kasalar())));
}

void TvlVEGADataMod::CreateVISAKartStream(QByteArray& S)
{
    if (!haveKartAnlasma())
        return;
    S.append(recordsFrom<records::TKartAnlasmaRecord>(openQ(VegaAccountSql(downloadSettings()).kartAnlasma())));
}

void TvlVEGADataMod::CreateEnvanterStream(QByteArray& S)
{
    S.append(recordsFrom<records::TEnvanterRecord>(openQ(VegaAccountSql(downloadSettings()).envanter())));
}

void TvlVEGADataMod::CreateEkstreStream(qint32 CariID, QByteArray& S)
{
    S.append(recordsFrom<records::TEkstreRecord>(openQ(VegaAccountSql(downloadSettings()).ekstre(CariID))));
}

void TvlVEGADataMod::CreateDetayEkstreStream(qint32 CariID, QByteArray& S)
{
    S.append(recordsFrom<records::TDetayEkstreRecord>(openQ(VegaAccountSql(downloadSettings()).detayEkstre(CariID))));
}

void TvlVEGADataMod::CreateFaturaDetayStream(qint32 T, qint32 IslemNo, QByteArray& S)
{
    const QString sql = VegaAccountSql(downloadSettings()).faturaDetay(T, IslemNo);
    S.append(recordsFrom<records::TFaturaDetayRecord>(openQ(sql)));
}

void TvlVEGADataMod::createStokSatisFiyatlariStream(qint32 CariID, qint32 BirimID, QByteArray& S)
{
    S.append(recordsFrom<records::TStokSatisFiyatRecord>(
        openQ(VegaAccountSql(downloadSettings()).stokSatisFiyatlari(CariID, BirimID))));
}

void TvlVEGADataMod::createTalepFatura(qint32 DepoID, qint32 PersonelID, QByteArray& S)
{
    // A week back from the salesperson's working day: 5 days on a Saturday, else 6.
    const QDate today = vl::Clock::today();
    const QDate day = today.addDays(today.dayOfWeek() == Qt::Saturday ? -5 : -6);
    // The devices take whatever arrives as the proposal, so an error ends
    // the reading and the lines read so far are the answer.
    try {
        const QueryRows rows = openQ(VegaAccountSql(downloadSettings()).talepFatura(day, DepoID, PersonelID));
        for (const QSqlRecord& row : rows)
            S.append(recordsFrom<records::TTalepSatirRecord>(QueryRows{row}));
    } catch (const std::exception&) {
        return;
    }
}

} // namespace vl::server
