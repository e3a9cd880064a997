/*
 * Composes one batch that stores a warehouse movement: it works out the header key and document
 * number, inserts the header, then inserts all lines with a single INSERT fed by SELECTs joined
 * with UNION ALL. stem picks the table pair for the kind, and build uses it for every table name
 * of the movement. A stock movement goes further: it reads its definition's direction into @Giris
 * before the inserts and adjusts the stock totals after them. @KartNo ties the lines to the
 * header, so the order of the statements matters.
 */
#include "velmora/VelmoraDepoHareketScript.h"

#include "adapters/base/SqlInsert.h"
#include "adapters/base/SqlScript.h"
#include "adapters/base/SqlText.h"
#include "adapters/base/TsqlValues.h"
#include "store/AdapterError.h"

#include <QStringList>

namespace vl::server {

QString VelmoraDepoHareketScript::stem(TDepoHareketTip tip)
{
    // There is no default branch, so a compiler that checks switches can point out a newly added
    // kind. Only a value outside the three enumerators, such as 7 cast from a device's number,
    // gets past the switch to the throw.
    switch (tip) {
    case TDepoHareketTip::dhtDepoHareket: return QStringLiteral("DEPOHAREKET");
    case TDepoHareketTip::dhtDepoKabul: return QStringLiteral("DEPOKABUL");
    case TDepoHareketTip::dhtStokHareket: return QStringLiteral("STOKHAREKET");
    }
    throw AdapterError(QStringLiteral("warehouse-movement kind %1 is not 0 to 2").arg(static_cast<qint32>(tip)));
}

QString VelmoraDepoHareketScript::build(TDepoHareketTip tip, qint32 modul,
                                        const records::TDepoHareketBaslikRecord& header,
                                        const std::vector<records::TDepoHareketSatirRecord>& lines)
{
    // Resolved first, so an unknown kind throws before any SQL is put together.
    const QString st = stem(tip);
    const QString baslik = QStringLiteral("TBL") + st + QStringLiteral("BASLIK");
    const bool stokHareket = tip == TDepoHareketTip::dhtStokHareket;
    // A stock movement's definition travels in the header's first field.
    const QString islemTipi = sqlInteger(header.CARIID);

    // The key is one above the larger of two maxima: with 120 in the header table and 125 reserved
    // for the module, @KartNo is 126. MAX skips NULL, so an empty side does no harm, and two empty
    // sides give 1. @BelgeNo is text, so Len counts digits: a highest number of 41 becomes 42,
    // gets six zeros and ends as B00000042. DateFormat DMY makes the server read date texts in
    // this batch day first.
    QStringList s{
        QStringLiteral("Set DateFormat DMY"),
        QStringLiteral("Declare @BelgeNo nVarChar(32), @KartNo Int, @Giris Int"),
        QString(),
        QStringLiteral("Set @KartNo = ISNULL((SELECT MAX(K) FROM (SELECT MAX(KARTNO) AS K FROM ") + baslik
            + QStringLiteral(" UNION ALL SELECT MAX(KARTNO) FROM IDRESERV WHERE MODULID = ") + sqlInteger(modul)
            + QStringLiteral(") AS A), 0) + 1"),
        QStringLiteral("Set @BelgeNo = (Select ISNULL(")
            + TsqlValues::maxNumberAfter(QStringLiteral("BELGENO"), QStringLiteral("1")) + QStringLiteral(", 0) + 1"),
        QStringLiteral("   From ") + baslik + QStringLiteral(" WHERE BELGENO LIKE 'B%')"),
        QStringLiteral("Set @BelgeNo = 'B' + Replicate('0', 8 - Len(@BelgeNo)) + @BelgeNo"),
        QString(),
    };
    // Read once, ahead of the inserts, and tested by the stock updates at the end of the batch.
    // For the other kinds @Giris stays declared but unset, and nothing refers to it.
    if (stokHareket)
        s << QStringLiteral("Set @Giris = (SELECT GIRIS FROM TBLSTOKHAREKETTANIMLAR WHERE ID = ") + islemTipi
                + QLatin1Char(')');

    // CARIID is stored as 0 for every kind, because in a stock movement that header field holds
    // the definition, which goes to ISLEMTIPI instead. Amounts, discounts and special codes are
    // fixed values, not the device's.
    SqlInsert::Row row{
        {"CARIID", QStringLiteral("0")},
        {"TUTARI", QStringLiteral("0.0")},
        {"BELGENO", QStringLiteral("@BelgeNo")},
        {"ACIKLAMA", tsqlText(QString())},
        {"TARIH", TsqlValues::date(header.TARIH)},
        {"ISKONTOTIP", sqlInteger(header.ISKONTOTIP)},
        {"ALTISKONTO1Y", QStringLiteral("0")},
        {"ALTISKONTO2Y", QStringLiteral("0")},
        {"ALTISKONTO1", QStringLiteral("0")},
        {"ALTISKONTO2", QStringLiteral("0")},
        {"SATIRISKONTOSU", QStringLiteral("0")},
        {"OZELKOD1", tsqlText(QString())},
        {"OZELKOD2", tsqlText(QString())},
        {"OZELKOD3", tsqlText(QString())},
        {"OZELKOD4", tsqlText(QString())},
        {"OZELKOD5", tsqlText(QString())},
        {"DOVIZID", QStringLiteral("0")},
        {"KUR", QStringLiteral("1")},
        {"DEPOID", sqlInteger(header.DEPOID)},
        {"GIRDEPOID", sqlInteger(header.GIRDEPOID)},
        {"PERSONELID", sqlInteger(header.PERSONELID)},
        {"CARIDOVIZTUTARI", QStringLiteral("0")},
        {"KDV", QStringLiteral("0")},
        {"AY", sqlInteger(header.AY)},
        {"YIL", sqlInteger(header.YIL)},
        {"DELETED", QStringLiteral("0")},
        {"KAYITTARIHI", TsqlValues::dateTime(header.KAYITTARIHI)},
        {"KARTNO", QStringLiteral("@KartNo")},
        {"VADE", TsqlValues::date(header.VADE)},
        {"MASRAF", QStringLiteral("0")},
        {"KAPANDI", QStringLiteral("0")},
        {"ENTEGRE", QStringLiteral("0")},
    };
    // Only the stock movement's insert names ISLEMTIPI; the other two kinds are written without
    // it.
    if (stokHareket)
        row.emplace_back("ISLEMTIPI", islemTipi);
    s << SqlInsert(baslik, row).lines() << QString();

    // The line values further down match these columns by position alone, so both lists must
    // change together. They hold 20 entries each.
    const QStringList lineColumns{QStringLiteral("FATURAID"),     QStringLiteral("STOKID"),
                                  QStringLiteral("BIRIMID"),      QStringLiteral("MIKTARI"),
                                  QStringLiteral("KDV"),          QStringLiteral("KDVTUTARI"),
                                  QStringLiteral("ISKONTO1"),     QStringLiteral("ISKONTO2"),
                                  QStringLiteral("ISKONTO3"),     QStringLiteral("ISKONTO4"),
                                  QStringLiteral("FIYATI"),       QStringLiteral("DOVIZID"),
                                  QStringLiteral("KUR"),          QStringLiteral("ISKONTOTOPLAMI"),
                                  QStringLiteral("SIRANO"),       QStringLiteral("SERINO"),
                                  QStringLiteral("TESLIMALINAN"), QStringLiteral("RENKID"),
                                  QStringLiteral("DESEN"),        QStringLiteral("BEDENID")};
    // The INSERT has no rows of its own; they come from the SELECTs added in the loop. The caller
    // therefore has to pass at least one line.
    s << QStringLiteral("INSERT INTO TBL") + st + QStringLiteral("HAREKET(")
      << SqlInsert::listLines(lineColumns, QStringLiteral(")"));
    QStringList stock;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const records::TDepoHareketSatirRecord& l = lines[i];
        const QString stok = sqlInteger(l.STOKID);
        // The same four-decimal text serves the line and the stock total, so the two cannot differ
        // by rounding.
        const QString miktar = fixedSql(l.MIKTARI, 4);
        // UNION ALL goes between SELECTs only, never before the first. Unlike plain UNION it also
        // keeps identical rows.
        if (i > 0)
            s << QStringLiteral("UNION ALL");
        // SIRANO is the index in the vector and so starts at 0. The VAT and price subqueries yield
        // NULL when the card or unit key does not exist.
        const QStringList v{QStringLiteral("@KartNo"),
                            stok,
                            sqlInteger(l.BIRIMID),
                            miktar,
                            QStringLiteral("(SELECT KDV FROM TBLSTOKLAR WHERE KARTNO = ") + stok + QLatin1Char(')'),
                            QStringLiteral("0"),
                            QStringLiteral("0"),
                            QStringLiteral("0"),
                            QStringLiteral("0"),
                            QStringLiteral("0"),
                            QStringLiteral("(SELECT SATISFIYATI1 FROM TBLBIRIMLEREX WHERE KARTNO = ")
                                + sqlInteger(l.BIRIMID) + QLatin1Char(')'),
                            QStringLiteral("0"),
                            QStringLiteral("1"),
                            QStringLiteral("0"),
                            sqlInteger(static_cast<qint64>(i)),
                            tsqlText(QString()),
                            QStringLiteral("0"),
                            sqlInteger(l.RENKID),
                            sqlInteger(l.DESENID),
                            sqlInteger(l.BEDENID)};
        s << QStringLiteral("  SELECT ") + v.join(QStringLiteral(", "));
        // Collected apart, because an IF cannot stand inside the running INSERT. For a quantity of
        // 5, @Giris = 1 adds 5 to GIREN; any other value, NULL included, takes the ELSE and adds 5
        // to CIKAN. ISNULL lets a total that is still NULL start from 0.
        if (stokHareket)
            stock << QStringLiteral("IF @Giris = 1 UPDATE TBLSTOKLAR SET GIREN = ISNULL(GIREN, 0) + ") + miktar
                    + QStringLiteral(" WHERE KARTNO = ") + stok
                    + QStringLiteral(" ELSE UPDATE TBLSTOKLAR SET CIKAN = ISNULL(CIKAN, 0) + ") + miktar
                    + QStringLiteral(" WHERE KARTNO = ") + stok;
    }
    s << stock;
    return s.join(kScriptLineBreak);
}

} // namespace vl::server
