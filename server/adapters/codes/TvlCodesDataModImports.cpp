// The imports of the Codes back office: trade documents, transfers and
// collections, each one T-SQL script carrying its own duplicate-log row,
// run through the import flow.

#include "codes/TvlCodesDataMod.h"

#include "codes/CodesBelgeTipi.h"
#include "codes/CodesDepoHareketScript.h"
#include "codes/CodesFaturaScript.h"
#include "codes/CodesTahsilatScript.h"

#include "core/Clock.h"
#include "records/DayNumber.h"
#include "records/FieldAccess.h"
#include "records/TextFields.h"
#include "records/UploadStreams.h"

namespace vl::server {

// Reads the document from the stream, settles its special code, builds the script with the log row
// inside and hands both to importDocument.
void TvlCodesDataMod::ReadFatura(TFaturaTip tip, const QByteArray& S)
{
    if (S.isEmpty())
        return;
    const auto doc = records::readDocument<records::TFaturaBaslikRecord, records::TFaturaSatirRecord>(S);
    const records::TFaturaBaslikRecord& h = doc.header;
    // The same type goes into the log entry and into the script, so the log and the document agree
    // on it.
    const qint32 belgeTipi = CodesBelgeTipi::of(tip);
    QString ozelKod1 = records::WideArrayToStr(h.OZELKOD1);
    if (ozelKod1.isEmpty()) {
        // The left join keeps a salesperson without a branch in the result, with a NULL code,
        // which toString turns into an empty text.
        ozelKod1 = GetDBValue(QStringLiteral("Select S.Kodu AS SUBE from Personel P LEFT OUTER JOIN %1 S"
                                             " ON S.ID = P.SubeId WHERE P.Id = %2")
                                  .arg(target().masterTable("Subeler"))
                                  .arg(h.PERSONELID),
                              QString())
                       .toString();
    }
    // The log entry must be complete before the script is built, because vlDataInsert turns it
    // into the log row that the script carries. ISTIYOR is set first for the same reason.
    ImportScript import;
    import.document = VLDataEntry{belgeTipi, h.PERSONELID,
                                  h.CARIID,  records::fromDayNumber(h.KAYITTARIHI),
                                  h.TUTARI,  records::WideArrayToStr(h.BELGENO)};
    import.istiyor = h.ISTIYOR;
    import.script = CodesFaturaScript::build(target(), belgeTipi, h, doc.lines, ozelKod1,
                                             vlDataInsert(import.document, import.istiyor));
    import.duplicateSuffix = QStringLiteral("_MUKERRER_FATURA.SQL");
    import.rule = DuplicateRule::LogInScript;
    import.checkAlways = true;
    importDocument(import);
}

void TvlCodesDataMod::ReadDepoHareket(TDepoHareketTip, const QByteArray& S)
{
    if (S.isEmpty())
        return;
    const auto doc = records::readDocument<records::TDepoHareketBaslikRecord, records::TDepoHareketSatirRecord>(S);
    const records::TDepoHareketBaslikRecord& h = doc.header;
    // A transfer has no customer, so the receiving warehouse GIRDEPOID stands in the place where
    // trade documents and collections put CARIID. The request flag of the log row is 0.
    ImportScript import;
    import.document = VLDataEntry{
        CodesBelgeTipi::kTransfer,         h.PERSONELID, h.GIRDEPOID, records::fromDayNumber(h.KAYITTARIHI), h.TUTARI,
        records::WideArrayToStr(h.BELGENO)};
    import.script = CodesDepoHareketScript::build(target(), FCodesUser, h, doc.lines, vlDataInsert(import.document, 0));
    import.duplicateSuffix = QStringLiteral("_MUKERRER_DEPOHAREKET.SQL");
    import.rule = DuplicateRule::LogInScript;
    import.checkAlways = true;
    importDocument(import);
}

// Follows the same steps as the other imports but ends in importCollection. Head, items, cheques,
// notes and cards come from one stream and become one script.
void TvlCodesDataMod::ReadCariIslem(qint32, const QByteArray& S)
{
    if (S.isEmpty())
        return;
    const records::CollectionStream c = records::readCollection(S);
    // Stops before a script exists, so an ignored collection leaves no log row either.
    if (c.header.TUTARI <= 0)
        return;
    // The log entry uses kTahsilatModul, while the payment head in the script is written under
    // kTahsilat. A search in the log has to use the first, a search in OdemeBaslik the second.
    ImportScript import;
    import.document = VLDataEntry{CodesBelgeTipi::kTahsilatModul,
                                  c.header.PERSONELID,
                                  c.header.CARIID,
                                  records::fromDayNumber(c.header.KAYITTARIHI),
                                  c.header.TUTARI,
                                  records::WideArrayToStr(c.header.BELGENO)};
    import.script = CodesTahsilatScript::build(target(), c, vlDataInsert(import.document, 0));
    import.duplicateSuffix = QStringLiteral("_MUKERRER_TAHSILAT.SQL");
    import.rule = DuplicateRule::LogInScript;
    import.checkAlways = true;
    importCollection(import);
}

// Turns a stored request into the same bytes a device would send for a transfer, so that the log
// check and the script of ReadDepoHareket apply without a second copy of them.
void TvlCodesDataMod::talepToDepoHareket(qint32 ID)
{
    // TUTAR is the sum of quantity times the unit's first price: lines of 2 at 10 and 3 at 5 give
    // 35. A line whose unit is not found has a NULL product, which SUM passes over.
    const QueryRows head = openQ(QStringLiteral("SELECT B.ID, B.TARIH, B.PLASIYER, P.SubeId AS DEPO,"
                                                " (SELECT SUM(D.MIKTAR * U.Fiyat1) FROM TBLTALEPDETAY D"
                                                " LEFT JOIN Birimler U ON U.Id = D.BIRIMID WHERE D.BASLIKID = B.ID)"
                                                " AS TUTAR FROM TBLTALEPBASLIK B LEFT JOIN Personel P"
                                                " ON P.Id = B.PLASIYER WHERE B.ID = %1")
                                     .arg(ID));
    if (head.empty())
        return;
    const QueryRows lines =
        openQ(QStringLiteral("SELECT STOKID, BIRIMID, MIKTAR FROM TBLTALEPDETAY WHERE BASLIKID = %1").arg(ID));
    if (lines.empty())
        return;
    const QSqlRecord& b = head.front();
    const QDateTime now = vl::Clock::now();
    // Zeroed first, so the fields not set below go into the stream as zero or empty.
    auto h = records::zeroed<records::TDepoHareketBaslikRecord>();
    h.DEPOID = FTalepDepo;
    h.GIRDEPOID = b.value(QStringLiteral("DEPO")).toInt();
    // The transfer keeps the date of the request, while registration time, year, month and due
    // date come from the clock. A request of December converted in January therefore has AY 1.
    h.TARIH = records::dayNumberFromVariant(b.value(QStringLiteral("TARIH")));
    h.TUTARI = b.value(QStringLiteral("TUTAR")).toDouble();
    h.PERSONELID = b.value(QStringLiteral("PLASIYER")).toInt();
    h.KAYITTARIHI = records::toDayNumber(now);
    h.YIL = now.date().year();
    h.AY = now.date().month();
    h.VADE = records::toDayNumber(QDateTime(now.date(), QTime(0, 0)));
    std::vector<records::TDepoHareketSatirRecord> out;
    for (const QSqlRecord& row : lines) {
        // Lines carry only item, unit and quantity; the value of the transfer stands in the head
        // alone.
        auto l = records::zeroed<records::TDepoHareketSatirRecord>();
        l.STOKID = row.value(QStringLiteral("STOKID")).toInt();
        l.BIRIMID = row.value(QStringLiteral("BIRIMID")).toInt();
        l.MIKTARI = row.value(QStringLiteral("MIKTAR")).toDouble();
        out.push_back(l);
    }
    // Serialised and read back on purpose: ReadDepoHareket accepts only a stream, and its type
    // argument is not used.
    ReadDepoHareket(TDepoHareketTip::dhtDepoHareket, records::writeDocument(h, out));
}

} // namespace vl::server
