// VEGA's operations that no part of the server calls: the list texts of a
// multi-branch set-up, a stored request turned into a transfer, and the
// invoice lines still to be loaded on a vehicle.

#include "vega/TvlVEGADataMod.h"

#include "vega/VegaListSql.h"
#include "vega/VegaSql.h"

#include "adapters/base/RecordsFromRows.h"
#include "core/Clock.h"
#include "records/DayNumber.h"
#include "records/UploadStreams.h"

namespace vl::server {

// Supplies SQL texts for listing branches, banks, cash boxes, requests and visits, and carries out
// two operations of its own. The list methods take a fresh VegaListSql from listSql(), so each
// text follows the settings and the connected firm and period at the time of the call; they return
// or append text and run nothing. talepToDepoHareket reads a stored request and feeds it to
// ReadDepoHareket as if a device had uploaded it. CreateFaturaStream reads an invoice and writes
// the quantities not yet loaded.
VegaListSql TvlVEGADataMod::listSql() const
{
    return VegaListSql(downloadSettings(), FSubeTableName);
}

QString TvlVEGADataMod::SelectBankaSQL()
{
    return listSql().selectBanka();
}

QString TvlVEGADataMod::SelectDepoSQL()
{
    return listSql().selectDepo();
}

QString TvlVEGADataMod::SelectKasaSQL()
{
    return listSql().selectKasa();
}

QString TvlVEGADataMod::SelectSubeSendKasaSQL()
{
    return listSql().selectSubeSendKasa();
}

QString TvlVEGADataMod::SelectSubeSendBankaSQL()
{
    return listSql().selectSubeSendBanka();
}

QString TvlVEGADataMod::SelectSubeSendPersonelSQL()
{
    return listSql().selectSubeSendPersonel();
}

QString TvlVEGADataMod::SelectSubePersonelSQL()
{
    return listSql().selectSubePersonel();
}

QString TvlVEGADataMod::SelectSubePersonelYetkiSQL(qint32 pID)
{
    return listSql().selectSubePersonelYetki(pID);
}

QString TvlVEGADataMod::subeSQL()
{
    return listSql().sube();
}

QString TvlVEGADataMod::SelectSubeSQL(qint32 ID)
{
    return listSql().selectSube(ID);
}

QString TvlVEGADataMod::SelectSubeStokSQL()
{
    return listSql().selectSubeStok();
}

QString TvlVEGADataMod::SelectSubeBirimSQL()
{
    return listSql().selectSubeBirim();
}

QString TvlVEGADataMod::SelectSubeCariSQL()
{
    return listSql().selectSubeCari();
}

QString TvlVEGADataMod::SelectSubeMuadilKodSQL()
{
    return listSql().selectSubeMuadilKod();
}

QString TvlVEGADataMod::kasaAdiSQL(qint32 ID)
{
    return listSql().kasaAdi(ID);
}

QString TvlVEGADataMod::kasaSubeAdiSQL(qint32 ID)
{
    return listSql().kasaSubeAdi(ID);
}

QString TvlVEGADataMod::KasaIslemlerSQL()
{
    return listSql().kasaIslemleri();
}

QString TvlVEGADataMod::talepBaslikSQL()
{
    return listSql().talepBaslik();
}

QString TvlVEGADataMod::talepDetaySQL()
{
    return listSql().talepDetay();
}

QString TvlVEGADataMod::GPSDataSQL()
{
    return listSql().gpsData();
}

QString TvlVEGADataMod::LOGDataSQL()
{
    return listSql().logData();
}

QString TvlVEGADataMod::ziyaretSQL()
{
    return listSql().ziyaret();
}

QString TvlVEGADataMod::listFaturaBaslikSQL(const QDateTime& T)
{
    return listSql().listFaturaBaslik(T);
}

QString TvlVEGADataMod::listFaturaDetaySQL(qint32 ID, qint32 kodID)
{
    return listSql().listFaturaDetay(ID, kodID);
}

QString TvlVEGADataMod::CreateAracYuklemeListSQL()
{
    return listSql().aracYuklemeList();
}

// Appends to FSQL, so texts already in the list stay in front.
void TvlVEGADataMod::addKoliListSQL(QStringList& FSQL, qint32 KN)
{
    FSQL << listSql().koliList(KN);
}

void TvlVEGADataMod::talepToDepoHareket(qint32 ID)
{
    const VegaTables t = tables();
    const QString id = QString::number(ID);
    // TUTAR values the request at each unit's first sale price: 3 units at 10 and 2 at 4.50 give
    // 39. A line whose unit has no price adds nothing to the sum, and a sum without any priced
    // line is NULL, which becomes 0 in the header.
    const QueryRows request = openQ(
        QStringLiteral("SELECT B.ID, B.TARIH, B.PLASIYER, P.DEPOIND AS DEPO, (SELECT SUM(T.MIKTAR * BX.SATISFIYATI1)"
                       " FROM %1 T LEFT OUTER JOIN %2 BX ON BX.IND = T.BIRIMID WHERE T.BASLIKID = B.ID) AS TUTAR"
                       " FROM %3 B LEFT OUTER JOIN %4 P ON P.IND = B.PLASIYER WHERE B.ID = %5")
            .arg(t.period("TBLTALEPDETAY"), t.firm("TBLBIRIMLEREX"), t.period("TBLTALEPBASLIK"), t.firm("TBLPERSONEL"),
                 id));
    if (request.empty())
        return;
    // A request line stores only its unit, so the stock key comes from the unit's row.
    const QueryRows lines = openQ(QStringLiteral("SELECT T.BIRIMID, T.MIKTAR, B.STOKNO AS STOKID FROM %1 T"
                                                 " LEFT OUTER JOIN %2 B ON B.IND = T.BIRIMID WHERE T.BASLIKID = %3")
                                      .arg(t.period("TBLTALEPDETAY"), t.firm("TBLBIRIMLEREX"), id));
    if (lines.empty())
        return;
    const QSqlRecord& r = request.front();
    // The clock is read once, so the record time, year, month and VADE agree even when the call
    // runs across midnight.
    const QDateTime now = vl::Clock::now();
    // Fields not set below, such as BELGENO, go out as zeros.
    auto header = records::zeroed<records::TDepoHareketBaslikRecord>();
    // From the central warehouse 1 to the salesperson's own.
    header.DEPOID = 1;
    header.GIRDEPOID = r.value(QStringLiteral("DEPO")).toInt();
    // TARIH keeps the request's own date, while the other dates come from now.
    header.TARIH = records::dayNumberFromVariant(r.value(QStringLiteral("TARIH")));
    header.TUTARI = r.value(QStringLiteral("TUTAR")).toDouble();
    header.PERSONELID = r.value(QStringLiteral("PLASIYER")).toInt();
    header.KAYITTARIHI = records::toDayNumber(now);
    header.YIL = now.date().year();
    header.AY = now.date().month();
    header.VADE = records::toDayNumber(now.date());
    std::vector<records::TDepoHareketSatirRecord> satirlar;
    for (const QSqlRecord& line : lines) {
        auto satir = records::zeroed<records::TDepoHareketSatirRecord>();
        satir.STOKID = line.value(QStringLiteral("STOKID")).toInt();
        satir.BIRIMID = line.value(QStringLiteral("BIRIMID")).toInt();
        satir.MIKTARI = line.value(QStringLiteral("MIKTAR")).toDouble();
        satirlar.push_back(satir);
    }
    // Written back into the byte form of an upload, so the transfer passes the same decoding,
    // duplicate log and script as one from a device.
    ReadDepoHareket(TDepoHareketTip::dhtDepoHareket, records::writeDocument(header, satirlar));
}

void TvlVEGADataMod::CreateFaturaStream(QByteArray& S, const QString& BelgeNo)
{
    const VegaTables t = tables();
    const QString lines = t.period("TBLSATFATHAREKET");
    const QString loaded = t.period("TBLARACYUKLEMEDETAY");
    // The inner query works out what is left of each line, and the outer one filters on it,
    // because a WHERE clause cannot use an alias of its own SELECT. A line of 10 with 4 and 3
    // already loaded is sent with 3; one with 10 loaded drops out, and one never loaded counts 0
    // through ISNULL. Both index hints name indexes that must exist, or SQL Server rejects the
    // query. All values go into one arg() call, so a "%1" inside BelgeNo is not replaced again.
    const QueryRows rows =
        openQ(QStringLiteral("SELECT * FROM (SELECT B.IND AS BASLIKID, H.IND AS DETAYID, C.FIRMAADI, H.STOKKODU,"
                             " H.MALINCINSI AS CINSI, BR.BIRIMADI, BR.BARCODE AS BARKOD, H.MIKTAR - ISNULL((SELECT"
                             " SUM(D.MIKTAR) FROM %1 D WITH (INDEX(%2)) WHERE D.EXTERNALID = H.IND), 0) AS MIKTAR"
                             " FROM %3 H WITH (INDEX(INDEVRAKNO)) LEFT OUTER JOIN %4 B ON B.IND = H.EVRAKNO"
                             " LEFT OUTER JOIN %5 BR ON BR.IND = H.BIRIMEX LEFT OUTER JOIN %6 C ON C.IND = B.FIRMANO"
                             " WHERE B.BELGENO = %7) AS A WHERE A.MIKTAR > 0.000")
                  .arg(loaded, loaded + QStringLiteral("_EXTERNALID"), lines, t.period("TBLSATFATBASLIK"),
                       t.firm("TBLBIRIMLEREX"), t.firm("TBLCARI"), VegaSql::text(BelgeNo)));
    if (rows.empty())
        return;
    // The rows carry the invoice's key and customer beside the line data, so the first row alone
    // gives the header block, which must precede the lines. An invoice with three open lines makes
    // 516 + 3 * 1296 = 4404 bytes.
    S.append(recordsFrom<records::TAracYuklemeBaslikRecord>(QueryRows{rows.front()}));
    S.append(recordsFrom<records::TAracYuklemeSatirRecord>(rows));
}

} // namespace vl::server
