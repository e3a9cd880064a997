// Stock requests: request lines proposed from last week's sales, and a
// stored request turned into a warehouse transfer.

#include "velmora/TvlVelmoraDataMod.h"

#include "core/Clock.h"
#include "records/DayNumber.h"
#include "records/FieldAccess.h"
#include "records/RecordStream.h"
#include "records/UploadStreams.h"

namespace vl::server {

void TvlVelmoraDataMod::createTalepFatura(qint32 DepoID, qint32 PersonelID, QByteArray& S)
{
    // The same weekday a week earlier; Sunday has no sales, so Saturday
    // looks back to Monday too.
    const int daysBack = vl::Clock::today().dayOfWeek() == Qt::Saturday ? 5 : 6;
    try {
        const QueryRows rows = openQ(
            QStringLiteral("SET DATEFORMAT DMY Select BIRIMID, STOKID, SUM(MIKTARI) AS MIKTAR  from TBLSATFATHAREKET"
                           " H  LEFT OUTER JOIN TBLSATFATBASLIK B WITH(INDEX=TBLSATFATBASLIK_KARTNO) ON B.KARTNO ="
                           " H.FATURAID  WHERE TARIH = CONVERT(VARCHAR, GETDATE() - %1, 104) AND H.DEPOID = %2"
                           " AND H.PERSONEL = %3 GROUP BY BIRIMID,  STOKID ")
                .arg(daysBack)
                .arg(DepoID)
                .arg(PersonelID));
        for (const QSqlRecord& row : rows) {
            auto rec = records::zeroed<records::TTalepSatirRecord>();
            rec.STOKID = row.value(QStringLiteral("STOKID")).toInt();
            rec.BIRIMID = row.value(QStringLiteral("BIRIMID")).toInt();
            rec.MIKTAR = row.value(QStringLiteral("MIKTAR")).toDouble();
            records::appendRecord(S, rec);
        }
    } catch (const std::exception&) {
        // Only a proposal: the device starts from what it got, or from nothing.
    }
}

void TvlVelmoraDataMod::talepToDepoHareket(qint32 ID)
{
    const QString baslik = extraTable(QStringLiteral("TBLTALEPBASLIK"), true, true);
    const QString detay = extraTable(QStringLiteral("TBLTALEPDETAY"), true, true);
    const QueryRows requests = openQ(
        QStringLiteral("Select  B.ID, B.TARIH, B.PLASIYER, P.DEPO AS DEPO,  (Select SUM(T.MIKTAR *"
                       " BX.SATISFIYATI1) from %1 T     LEFT OUTER JOIN TBLBIRIMLEREX BX ON BX.KARTNO = T.BIRIMID"
                       " WHERE T.BASLIKID = B.ID) AS TUTAR  from %2 B  LEFT OUTER JOIN TBLPERSONEL P ON P.KARTNO ="
                       " B.PLASIYER  WHERE B.ID = %3")
            .arg(detay, baslik, QString::number(ID)));
    if (requests.empty())
        return;
    const QSqlRecord& request = requests.front();
    const QDateTime now = vl::Clock::now();
    auto header = records::zeroed<records::TDepoHareketBaslikRecord>();
    // From the central warehouse to the salesperson's own.
    header.DEPOID = 1;
    header.GIRDEPOID = request.value(QStringLiteral("DEPO")).toInt();
    header.TARIH = records::dayNumberFromVariant(request.value(QStringLiteral("TARIH")));
    header.PERSONELID = request.value(QStringLiteral("PLASIYER")).toInt();
    header.AY = now.date().month();
    header.YIL = now.date().year();
    header.KAYITTARIHI = records::toDayNumber(now);
    header.VADE = records::toDayNumber(now.date());

    // The stock card comes from the unit: the request line's own STOKID
    // would make the column ambiguous.
    const QueryRows rows = openQ(QStringLiteral("Select T.BIRIMID, T.MIKTAR, B.STOKID AS STOKID  from %1 T  LEFT OUTER"
                                                " JOIN TBLBIRIMLEREX B ON B.KARTNO = T.BIRIMID  WHERE BASLIKID = %2")
                                     .arg(detay, QString::number(ID)));
    if (rows.empty())
        return;
    std::vector<records::TDepoHareketSatirRecord> lines;
    lines.reserve(rows.size());
    for (const QSqlRecord& row : rows) {
        auto line = records::zeroed<records::TDepoHareketSatirRecord>();
        line.STOKID = row.value(QStringLiteral("STOKID")).toInt();
        line.BIRIMID = row.value(QStringLiteral("BIRIMID")).toInt();
        line.MIKTARI = row.value(QStringLiteral("MIKTAR")).toDouble();
        lines.push_back(line);
    }
    ReadDepoHareket(TDepoHareketTip::dhtDepoHareket, records::writeDocument(header, lines));
}

} // namespace vl::server
