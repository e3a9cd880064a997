// What the Mikro imports' statements do on the double. The salesperson's
// code is read as it is; the duplicate log is the shared double's
// (DuplicateLogDouble), and the log row a document's batch ends with
// stands for the batch: SQLite triggers add the rows the batch writes in
// Mikro (a header row for collections and trade documents with one, an
// order row, a waybill's line row). A movement's batch writes one line row
// with its depots. The look-ups of checkVLBelgeExist are answered as their
// T-SQL reads.

#include "MikroWorld.h"

#include "DuplicateLogDouble.h"

#include <QRegularExpression>

namespace vl::test {

void MikroWorld::prepareImports()
{
    if (!m_server.isLive())
        addImportTriggers();
    insert(QStringLiteral("CARI_HESAPLAR"),
           {{"VLID", kCariVlid},
            {"cari_kod", QStringLiteral("120.01")},
            {"cari_Guid", QString()},
            {"cari_efatura_fl", 0}});
    insert(QStringLiteral("PERSONELLER"), {{"VLID", kPersonelVlid}, {"per_caripers_kodu", QStringLiteral("P17")}});
    insert(QStringLiteral("DEPOLAR"), {{"VLID", 1}, {"dep_no", 3}, {"dep_adi", QStringLiteral("Merkez")}});
    insert(QStringLiteral("DEPOLAR"), {{"VLID", 2}, {"dep_no", 5}, {"dep_adi", QStringLiteral("Araç")}});
    insert(QStringLiteral("KASALAR"), {{"VLID", 2}, {"kas_kod", QStringLiteral("K02")}});
    for (int plu : {3, 6})
        insert(QStringLiteral("STOKLAR"),
               {{"sto_plu_no", plu},
                {"sto_RECid_RECno", plu},
                {"sto_Guid", QStringLiteral("00000000-0000-0000-0000-00000000000%1").arg(plu)},
                {"sto_kod", QStringLiteral("S%1").arg(plu)},
                {"sto_isim", QStringLiteral("Stok %1").arg(plu)}});
}

// The rows a document's batch writes in Mikro, standing for the batch on
// the double. Only for import tests: they tie the log to CARI_HESAPLAR.VLID,
// which the connection tests take away.
void MikroWorld::addImportTriggers()
{
    exec(QStringLiteral(
        "CREATE TRIGGER VLT_HEADER AFTER INSERT ON TBLVLONLINEDATA WHEN NEW.MODUL IN (9, 12, 13, 14, 15) BEGIN"
        " INSERT INTO CARI_HESAP_HAREKETLERI (cha_kod, cha_create_date, cha_evrak_tip, cha_tip, cha_evrakno_seri,"
        " cha_meblag) VALUES ((SELECT cari_kod FROM CARI_HESAPLAR WHERE VLID = NEW.CARIID), NEW.TARIH,"
        " CASE NEW.MODUL WHEN 12 THEN 63 WHEN 9 THEN 1 ELSE 0 END, CASE NEW.MODUL WHEN 12 THEN 0 ELSE 1 END, 'VL',"
        " NEW.TUTAR); END"));
    exec(QStringLiteral("CREATE TRIGGER VLT_ORDER AFTER INSERT ON TBLVLONLINEDATA WHEN NEW.MODUL = 43 BEGIN"
                        " INSERT INTO SIPARISLER (sip_musteri_kod, sip_evrakno_seri, sip_tutar) VALUES ((SELECT"
                        " cari_kod FROM CARI_HESAPLAR WHERE VLID = NEW.CARIID), 'VL', NEW.TUTAR); END"));
    exec(QStringLiteral("CREATE TRIGGER VLT_WAYBILL AFTER INSERT ON TBLVLONLINEDATA WHEN NEW.MODUL IN (72, 73) BEGIN"
                        " INSERT INTO STOK_HAREKETLERI (sth_cari_kodu, sth_evrakno_seri) VALUES ((SELECT cari_kod"
                        " FROM CARI_HESAPLAR WHERE VLID = NEW.CARIID), 'VL'); END"));
}

int MikroWorld::count(vl::server::TvlUniversalDataMod& adapter, const QString& from)
{
    const vl::server::QueryRows rows = adapter.openQ(QStringLiteral("SELECT COUNT(*) AS N FROM ") + from);
    return rows.empty() ? -1 : rows.front().value(0).toInt();
}

void MikroWorld::addImportRules()
{
    ErpTestServer& s = m_server;
    const QString p = m_database;
    const auto re = [](const QString& pattern) { return QRegularExpression(pattern); };
    s.runAsIs(p, QStringLiteral("SELECT COUNT(*) AS N FROM "));
    s.runAsIs(p, QStringLiteral("Select per_caripers_kodu from PERSONELLER WHERE VLID = "));
    answerDuplicateLog(s, p);
    s.answer(p,
             re(QStringLiteral(R"(Set @CikisDepo = \(SELECT dep_no FROM DEPOLAR WHERE VLID = (?<cikis>-?\d+)\)\r\n)"
                               R"(Set @GirisDepo = \(SELECT dep_no FROM DEPOLAR WHERE VLID = (?<giris>-?\d+)\)\r\n)"
                               R"(Set @SeriNo = 'VL')")),
             QStringLiteral("INSERT INTO STOK_HAREKETLERI (sth_tip, sth_cins, sth_evrakno_seri, sth_cikis_depo_no,"
                            " sth_giris_depo_no) VALUES (2, 6, 'VL', (SELECT dep_no FROM DEPOLAR WHERE VLID = :cikis),"
                            " (SELECT dep_no FROM DEPOLAR WHERE VLID = :giris))"));
    const QString at = QStringLiteral(R"('(?<d>\d\d)\.(?<m>\d\d)\.(?<y>\d{4}) (?<hm>\d\d:\d\d))");
    const QString minute = QStringLiteral(":y || '-' || :m || '-' || :d || ' ' || :hm");
    s.answer(p,
             re(QStringLiteral("Set @KayitTarihi = ") + at
                + QStringLiteral(R"(:\d\d'\r\nSet @Cari = ISNULL\(\(Select cari_kod from CARI_HESAPLAR WHERE VLID =)"
                                 R"( (?<cari>-?\d+)\), ''\)\r\nSELECT COUNT\(\*\) FROM CARI_HESAP_HAREKETLERI .*)"
                                 R"(LEFT\(CONVERT\(VarChar, @KayitTarihi, 24\), 5\))"
                                 R"((?: AND cha_evrak_tip = (?<evrak>\d+) AND cha_tip = (?<tip>\d+))?$)")),
             QStringLiteral("SELECT COUNT(*) FROM CARI_HESAP_HAREKETLERI WHERE cha_kod = (SELECT cari_kod FROM"
                            " CARI_HESAPLAR WHERE VLID = :cari) AND substr(cha_create_date, 1, 16) = ")
                 + minute
                 + QStringLiteral(" AND (IFNULL(:evrak, '') = '' OR (cha_evrak_tip = :evrak AND cha_tip = :tip))"));
    s.answer(p,
             re(QStringLiteral("DECLARE @T DateTime = ") + at
                + QStringLiteral(R"('\r\nSELECT COUNT\(\*\) FROM TBLVLONLINEDATA WHERE MODUL = (?<modul>-?\d+) AND)"
                                 R"( PERSONEL = (?<personel>-?\d+) AND CARIID = (?<cari>-?\d+) AND TUTAR =)"
                                 R"( (?<tutar>-?[\d.]+) AND CONVERT)")),
             QStringLiteral("SELECT COUNT(*) FROM TBLVLONLINEDATA WHERE MODUL = :modul AND PERSONEL = :personel AND"
                            " CARIID = :cari AND abs(TUTAR - :tutar) < 0.00005 AND substr(TARIH, 1, 16) = ")
                 + minute);
}

} // namespace vl::test
