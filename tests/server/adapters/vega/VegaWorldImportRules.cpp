// What the imports' statements do on the double: the duplicate log (read,
// written by the flow or inside a transfer's batch; the shared rules), the look-ups the
// adapter makes before a batch, and of each batch the rows the tests and a
// resend's look-up need: a trade document's or a collection's header, a new
// customer with its key. Each rule reads its values out of the batch's text.

#include "VegaWorld.h"
#include "VegaWorldRuleText.h"

#include "DuplicateLogDouble.h"
#include "TsqlToSqlite.h"

#include <QRegularExpression>

namespace vl::test {

namespace {

const QString kAt = QStringLiteral(R"('(?<d>\d\d)\.(?<m>\d\d)\.(?<y>\d{4}) )");
const QString kMoment = QStringLiteral(":y || '-' || :m || '-' || :d || ' ' || :time");

} // namespace

void VegaWorld::addImportRules()
{
    ErpTestServer& s = m_server;
    const QString& db = m_database;
    answerDuplicateLog(s, db, QStringLiteral("F0012TBLVLONLINEDATA"));
    // A trade document's header: customer, amount, return flag and record time.
    for (const char* stem : {"SATFAT", "ALFAT", "SATIRS", "ALIRS", "ALSIP", "VERSIP", "STKCIK"}) {
        const QString table = QStringLiteral("F0012D0003TBL%1BASLIK").arg(QLatin1String(stem));
        s.answer(
            db,
            re(QStringLiteral(R"(Set @Iade = (?<iade>\d)\r\n.*?Set @CariID = (?<cari>-?\d+)\r\n)"
                              R"(.*?Set @KayitTarihi = )")
               + kAt
               + QStringLiteral(R"((?<time>\d\d:\d\d:\d\d)'\r\nSet @Tutar = (?<tutar>-?[\d.]+)\r\n)"
                                R"(.*?Set @BelgeNo = N'(?<belge>)")
               + kText + QStringLiteral(R"()'\r\n.*INSERT INTO )") + table + QStringLiteral(R"(\()")),
            QStringLiteral("INSERT INTO ") + table
                + QStringLiteral(" (FIRMANO, TUTAR, IADE, IPTAL, CREDATE, BELGENO) VALUES (:cari, :tutar, :iade, 0, ")
                + kMoment + QStringLiteral(", ") + undoubled("belge") + QLatin1Char(')'));
    }
    // A collection's header.
    s.answer(db,
             re(QStringLiteral(R"(Set @FirmaNo = (?<cari>-?\d+)\r\nSet @SiralamaTarihi = )") + kAt
                + QStringLiteral(R"((?<time>\d\d:\d\d:\d\d)'\r\n.*?Set @Tutar = (?<tutar>-?[\d.]+)\r\n)"
                                 R"(.*INSERT INTO F0012D0003TBLCARGIRBASLIK\()")),
             QStringLiteral("INSERT INTO F0012D0003TBLCARGIRBASLIK (FIRMANO, TUTAR, IPTAL, CREDATE) VALUES (:cari,"
                            " :tutar, 0, ")
                 + kMoment + QLatin1Char(')'));
    // A new customer, answered with the key its insert gave.
    const QString value = QStringLiteral(R"(  N'(?<%1>)") + kText + QStringLiteral(R"()',\r\n)");
    const QString skip = QStringLiteral(R"(  [^\r\n]*,\r\n)");
    s.answer(
        db,
        re(QStringLiteral(R"(INSERT INTO F0012TBLCARI\(\r\n.*?VALUES\(\r\n)") + skip.repeated(4)
           + value.arg(QStringLiteral("kod")) + value.arg(QStringLiteral("adi")) + value.arg(QStringLiteral("unvan"))
           + QStringLiteral(R"(.*  N'(?<sehir>)") + kText + QStringLiteral(R"()',\r\n  0,\r\n  0,\r\n  N'(?<il>)")
           + kText + QStringLiteral(R"()'\r\n\)\r\nSELECT CAST\(SCOPE_IDENTITY\(\) AS BIGINT\) AS IND)")),
        QStringLiteral("INSERT INTO F0012TBLCARI (FIRMAKODU, FIRMAADI, UNVAN, SEHIR, IL, STATUS, FIRMATIPI, ZIMFIYAT)"
                       " VALUES (")
            + undoubled("kod") + QStringLiteral(", ") + undoubled("adi") + QStringLiteral(", ") + undoubled("unvan")
            + QStringLiteral(", ") + undoubled("sehir") + QStringLiteral(", ") + undoubled("il")
            + QStringLiteral(", 1, 1, 1) RETURNING IND"));
    // Another operation's customer card, unless one of its code is there.
    s.answer(db,
             re(QStringLiteral(R"(IF NOT EXISTS \(SELECT 1 FROM F0012TBLCARI WHERE FIRMAKODU = N'(?<kod>)") + kText
                + QStringLiteral(R"()'\)\r\nINSERT INTO F0012TBLCARI\(\r\n.*?VALUES\(\r\n)") + skip.repeated(8)
                + value.arg(QStringLiteral("adi"))),
             QStringLiteral("INSERT INTO F0012TBLCARI (FIRMAKODU, FIRMAADI, STATUS, FIRMATIPI) SELECT ")
                 + undoubled("kod") + QStringLiteral(", ") + undoubled("adi")
                 + QStringLiteral(", 1, 1 WHERE NOT EXISTS (SELECT 1 FROM F0012TBLCARI WHERE FIRMAKODU = ")
                 + undoubled("kod") + QLatin1Char(')'));
    // The customer of a code and the e-invoice flag: plain SELECTs.
    s.runTranslated(db, re(QStringLiteral(R"(^SELECT IND FROM F0012TBLCARI WHERE ISNULL\(DELETED)")), tsqlToSqlite);
    s.runTranslated(db, re(QStringLiteral(R"(^SELECT CAST\(ISNULL\(EFATURAKULLANICISI)")), tsqlToSqlite);
    s.answer(db,
             re(QStringLiteral(R"(^Select TOP 1 KARTADI From F0012TBLBNKKARTANLASMAHAREKET WHERE BANKANO = \(Select)"
                               R"( TOP 1 IND From F0012TBLBANKALAR Where KOD = N'(?<kod>)")
                + kText + QStringLiteral(R"()' and MUSBANKA = 0\)$)")),
             QStringLiteral("SELECT H.KARTADI FROM F0012TBLBNKKARTANLASMAHAREKET H WHERE H.BANKANO = (SELECT B.IND"
                            " FROM F0012TBLBANKALAR B WHERE B.KOD = ")
                 + undoubled("kod")
                 + QStringLiteral(" AND B.MUSBANKA = 0 ORDER BY B.IND LIMIT 1) ORDER BY H.IND LIMIT 1"));
    // A stored request and its lines, as SQLite reads them too.
    s.runAsIs(db, QStringLiteral("AS TUTAR FROM F0012D0003TBLTALEPBASLIK B "));
    s.runAsIs(db, QStringLiteral("SELECT T.BIRIMID, T.MIKTAR, B.STOKNO AS STOKID FROM F0012D0003TBLTALEPDETAY T "));
    // The lines of an invoice still to be loaded on a vehicle.
    s.answer(db,
             re(QStringLiteral(R"(AS MIKTAR FROM F0012D0003TBLSATFATHAREKET H .* WHERE B\.BELGENO = N'(?<belge>)")
                + kText + QStringLiteral(R"()'\) AS A WHERE A\.MIKTAR > 0\.000$)")),
             QStringLiteral("SELECT * FROM (SELECT B.IND AS BASLIKID, H.IND AS DETAYID, C.FIRMAADI, H.STOKKODU,"
                            " H.MALINCINSI AS CINSI, BR.BIRIMADI, BR.BARCODE AS BARKOD, H.MIKTAR - IFNULL((SELECT"
                            " SUM(D.MIKTAR) FROM F0012D0003TBLARACYUKLEMEDETAY D WHERE D.EXTERNALID = H.IND), 0)"
                            " AS MIKTAR FROM F0012D0003TBLSATFATHAREKET H LEFT JOIN F0012D0003TBLSATFATBASLIK B"
                            " ON B.IND = H.EVRAKNO LEFT JOIN F0012TBLBIRIMLEREX BR ON BR.IND = H.BIRIMEX"
                            " LEFT JOIN F0012TBLCARI C ON C.IND = B.FIRMANO WHERE B.BELGENO = ")
                 + undoubled("belge") + QStringLiteral(" ORDER BY H.IND) AS A WHERE A.MIKTAR > 0.000"));
}

} // namespace vl::test
