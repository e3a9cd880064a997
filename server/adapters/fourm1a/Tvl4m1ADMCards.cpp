// Cards made on a device (customers, stock cards with their unit) and new
// sale prices of a unit, written into 4M1A.

#include "Tvl4m1ADM.h"

#include "FourM1aKartSql.h"
#include "FourM1aTransaction.h"

#include "adapters/base/SqlScript.h"
#include "core/Clock.h"
#include "records/RecordStream.h"
#include "records/SmallAnswers.h"

namespace vl::server {

void Tvl4m1ADM::ReadYeniCari(const QByteArray& S, QByteArray& OStream)
{
    if (S.isEmpty())
        return;
    const auto cari = records::readSingleRecord<records::TYeniCariRecord>(S);
    const qint64 key = nextKey("FIRMALAR_GEN");
    ExecQuery(FourM1aKartSql::firma(cari, key, vl::Clock::now()), false);
    OStream = records::newCustomerKeyAnswer(key);
}

void Tvl4m1ADM::ReadYeniStok(const QByteArray& S, QByteArray& OStream)
{
    if (S.isEmpty())
        return;
    const auto stok = records::readSingleRecord<records::TYeniStokRecord>(S);
    const qint64 stokKey = nextKey("STOKLAR_GEN");
    const qint64 birimKey = nextKey("STOKBIRIMLERI_GEN");
    const QDateTime now = vl::Clock::now();
    // The card and its unit go in together: a card without a unit cannot be sold.
    ExecQuery(FourM1aKartSql::stok(stok, stokKey, now) + QLatin1Char(';') + kScriptLineBreak
                  + FourM1aKartSql::birim(stok, birimKey, stokKey, now) + QLatin1Char(';'),
              false);
    OStream = records::newStockKeyAnswer(stokKey, birimKey);
}

void Tvl4m1ADM::stokFiyatDegistir(qint32 StokID, qint32 BirimID, const QByteArray& OStream)
{
    if (OStream.isEmpty())
        return;
    const auto fiyat = records::readSingleRecord<records::TStokFiyatRecord>(OStream);
    const QStringList statements = FourM1aKartSql::fiyatDegistir(StokID, BirimID, fiyat);
    FourM1aTransaction transaction(conn());
    for (const QString& statement : statements)
        conn().query(statement);
    transaction.commit();
}

} // namespace vl::server
