/*
 * Writes both halves of a warehouse transfer line through one routine, so that entry and exit
 * cannot differ by accident. The direction decides the quantity member, the description, the
 * status flag and the warehouse; all else is the same in both. Prices, unit names and the barcode
 * are sub-selects that the database resolves at the moment of the insert. Both halves need the
 * same transferNo, which is what ties them together.
 */
#include "FourM1aDepoHareketSql.h"

#include "FourM1aStokHareket.h"
#include "FourM1aValues.h"

#include "records/DayNumber.h"
#include "records/TextFields.h"

namespace vl::server {

namespace {

using V = FourM1aValues;

enum class Direction { Giris, Cikis };

// The COALESCE matters because the name is joined with || in the description: one NULL would turn
// the whole description into NULL. An unknown warehouse leaves an empty name instead.
QString depoAdi(qint32 depo)
{
    return QStringLiteral("COALESCE((SELECT DEPOADI FROM DEPO WHERE IDDEPO = %1), '')").arg(depo);
}

// For 5 units moved from DEPOID 1 to GIRDEPOID 2, Giris sets giren to 5 in warehouse 2 and names
// warehouse 1, while Cikis sets cikan to 5 in warehouse 1 and names warehouse 2.
QString row(const records::TDepoHareketBaslikRecord& h, const records::TDepoHareketSatirRecord& line, qint64 transferNo,
            Direction direction)
{
    const bool giris = direction == Direction::Giris;
    const QString stok = V::key(line.STOKID);
    // Shared tail of the sub-selects, so the unit name and the purchase price come from the same
    // unit row.
    const QString birimRow = QStringLiteral("FROM STOKBIRIMLERI WHERE IDSTOKBIRIMLERI = %1").arg(line.BIRIMID);
    const QString alisFiyati = QStringLiteral("(SELECT ALISFIYATI %1)").arg(birimRow);

    FourM1aStokHareket s;
    // The generator advances when the statement runs, so running the same text twice inserts two
    // rows with different keys. A rollback does not give the number back.
    s.idStokHareket = QStringLiteral("GEN_ID(STOKHAREKET_GEN, 1)");
    s.idStok = stok;
    (giris ? s.giren : s.cikan) = V::amount(line.MIKTARI);
    s.birim = QStringLiteral("(SELECT BIRIM %1)").arg(birimRow);
    s.birimFiyati = alisFiyati;
    s.aciklama = giris ? QStringLiteral("'( ' || %1 || ' ) Depodan Transfer Gelen Miktar'").arg(depoAdi(h.DEPOID))
                       : QStringLiteral("'( ' || %1 || ' ) Depoya Transfer Edilen Miktar'").arg(depoAdi(h.GIRDEPOID));
    s.kdv = V::amount(line.KDV);
    s.alisSatisDurumu = giris ? 0 : 1;
    s.idDepo = V::key(giris ? h.GIRDEPOID : h.DEPOID);
    s.tarih = V::date(records::fromDayNumber(h.TARIH));
    s.depoTransferNo = V::key(transferNo);
    s.idPlasiyer = V::key(h.PERSONELID);
    s.iskonto1 = V::amount(line.ISKONTO1);
    s.iskonto2 = V::amount(line.ISKONTO2);
    s.iskonto3 = V::amount(line.ISKONTO3);
    s.iskonto4 = V::amount(line.ISKONTO4);
    s.idSatisSiraNo = QStringLiteral("GEN_ID(HIZLISATIS_GEN, 1)");
    s.birim2 = QStringLiteral("(SELECT FIRST 1 BIRIMI FROM STOKLAR WHERE IDSTOK = %1)").arg(stok);
    // The multiplier belongs to the card's own unit, found by name, and not to the unit of the
    // line. FIRST 1 keeps the sub-select to one row; Firebird raises an error when a scalar
    // sub-select returns several.
    s.birim2Carpan = QStringLiteral("(SELECT FIRST 1 B.CARPANI FROM STOKBIRIMLERI B JOIN STOKLAR S "
                                    "ON S.IDSTOK = B.IDSTOK AND B.BIRIM = S.BIRIMI WHERE S.IDSTOK = %1)")
                         .arg(stok);
    // Matched by the unit name the device sent, not by BIRIMID. Both values go into one arg()
    // call, so a percent sign in the name is not taken for a place marker.
    s.barkodAgirlik = QStringLiteral("(SELECT FIRST 1 BARKOD FROM STOKBARKOD WHERE IDSTOK = %1 AND BIRIMI = %2)")
                          .arg(stok, V::text(records::ShortWideArrayToStr(line.BIRIMADI)));
    s.takipAlisFiyati = alisFiyati;
    return s.insert();
}

} // namespace

QString FourM1aDepoHareketSql::giris(const records::TDepoHareketBaslikRecord& header,
                                     const records::TDepoHareketSatirRecord& line, qint64 transferNo)
{
    return row(header, line, transferNo, Direction::Giris);
}

QString FourM1aDepoHareketSql::cikis(const records::TDepoHareketBaslikRecord& header,
                                     const records::TDepoHareketSatirRecord& line, qint64 transferNo)
{
    return row(header, line, transferNo, Direction::Cikis);
}

} // namespace vl::server
