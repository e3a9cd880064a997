// The imports of the Velmora back office: trade documents, warehouse
// movements and collections, each one T-SQL script run through the import
// flow, and the look-up that tells a resend from a new document.

#include "velmora/TvlVelmoraDataMod.h"

#include "velmora/VelmoraDepoHareketScript.h"
#include "velmora/VelmoraFaturaScript.h"
#include "velmora/VelmoraSql.h"
#include "velmora/VelmoraTahsilatScript.h"

#include "adapters/base/SqlScript.h"
#include "adapters/base/SqlText.h"
#include "records/DayNumber.h"
#include "records/TextFields.h"
#include "records/UploadStreams.h"

namespace vl::server {

namespace {

// Whether the back office keeps the device's document number in the
// module's header table: trade documents and collections do, warehouse
// movements are numbered by their own script.
bool keepsDeviceNumber(qint32 modul)
{
    // A module not listed here is looked up without its number, so checkVLDataExist then tells a
    // resend by customer, person, minute and amount.
    switch (modul) {
    case 9:
    case 12:
    case 13:
    case 14:
    case 15:
    case 43:
    case 44:
    case 72:
    case 73: return true;
    default: return false;
    }
}

} // namespace

// The key is reserved before it is handed out, and the reservation carries the call that releases
// it again. That call captures this, so a KartNoReservation must not outlive the data module.
KartNoReservation TvlVelmoraDataMod::takeKartNo(qint32 modul, const QString& headerTable)
{
    const qint32 key = nextKartNo(modul, headerTable);
    reserveKartNo(modul, key);
    return KartNoReservation(modul, key, [this](qint32 m, qint32 k) { releaseKartNo(m, k); });
}

// ---- trade documents ----

void TvlVelmoraDataMod::ReadFatura(TFaturaTip tip, const QByteArray& S)
{
    importFatura(tip, S);
}

// Gives the key the document was built with, or nothing for an empty stream or a resend that the
// import flow reports as Duplicate. The look-ups for price group, orders and units run first,
// because their results go into the script text.
std::optional<qint32> TvlVelmoraDataMod::importFatura(TFaturaTip tip, const QByteArray& S)
{
    if (S.isEmpty())
        return std::nullopt;
    const VelmoraFaturaKind& kind = VelmoraFaturaKind::of(tip);
    const auto doc = records::readDocument<records::TFaturaBaslikRecord, records::TFaturaSatirRecord>(S);
    const records::TFaturaBaslikRecord& h = doc.header;
    // The script text contains this key, so it has to be taken before build. The reservation lives
    // to the end of the method and so spans importDocument as well.
    const KartNoReservation key = takeKartNo(kind.modul, kind.headerTable());

    const QString personel = QString::number(h.PERSONELID);
    const QString premium = VelmoraFaturaScript::premiumText(kind, FPrimType, h.PERSONELID);
    // ISNULL turns a NULL FIATGRUBU into group 1; the 1 given to GetDBValue is the fallback for a
    // person with no row.
    const int priceGroup = VelmoraSql::priceGroup(
        GetDBValue(QStringLiteral("Select ISNULL(FIATGRUBU, 1) From TBLPERSONEL WHERE KARTNO = ") + personel, 1)
            .toInt());
    std::vector<VelmoraFaturaScript::Line> lines;
    lines.reserve(doc.lines.size());
    for (const records::TFaturaSatirRecord& record : doc.lines) {
        VelmoraFaturaScript::Line line{record, 0};
        if (kind.pendingOrderView) {
            // Takes the lowest SIPARISID that matches customer, item, RENKID and DESENID. MIN over
            // no rows still gives one row, holding NULL, and toInt turns that into 0, the same
            // value the line starts with.
            line.siparisId = GetDBValue(QStringLiteral("SELECT MIN(SIPARISID) FROM %1 WHERE CARIID = %2 AND STOKID = %3"
                                                       " AND RENKID = %4 AND DESENID = %5")
                                            .arg(QLatin1String(kind.pendingOrderView))
                                            .arg(h.CARIID)
                                            .arg(record.STOKID)
                                            .arg(record.RENKID)
                                            .arg(record.DESENID),
                                        0)
                                 .toInt();
        }
        // Changes the line's own copy of the record, not the one in doc. It follows the order
        // look-up, which therefore uses the ids as they came in the stream.
        if (FBirimDonustur)
            toMainUnit(line.record);
        lines.push_back(line);
    }
    const QString script = VelmoraFaturaScript::build(kind, h, lines, key.kartNo(), premium, priceGroup);

    ImportScript import;
    import.document = VLDataEntry{kind.modul, h.PERSONELID,
                                  h.CARIID,   records::fromDayNumber(h.KAYITTARIHI),
                                  h.TUTARI,   records::WideArrayToStr(h.BELGENO)};
    import.istiyor = h.ISTIYOR;
    import.script = script;
    import.duplicateSuffix = QStringLiteral("_MUKERRER_FATURA.SQL");
    // On a duplicate the key taken above is not handed out, so the caller gets no key for a
    // document this call did not store.
    if (importDocument(import) == ImportOutcome::Duplicate)
        return std::nullopt;
    return key.kartNo();
}

// Reads the item, the factor of the line's unit, the main unit and its factor, and leaves the
// arithmetic to VelmoraFaturaScript::toMainUnit. It runs three queries, so a document costs three
// per line while FBirimDonustur is set.
void TvlVelmoraDataMod::toMainUnit(records::TFaturaSatirRecord& line)
{
    qint32 stok = line.STOKID;
    double lineCarpan = 1;
    const QueryRows unit =
        openQ(QStringLiteral("SELECT STOKID, CARPAN FROM TBLBIRIMLEREX WHERE KARTNO = %1").arg(line.BIRIMID));
    // A unit without a row keeps the line's own STOKID and the factor 1; a NULL in either column
    // keeps just that one default.
    if (!unit.empty()) {
        if (!unit.front().value(0).isNull())
            stok = unit.front().value(0).toInt();
        if (!unit.front().value(1).isNull())
            lineCarpan = unit.front().value(1).toDouble();
    }
    const qint32 main =
        GetDBValue(QStringLiteral("SELECT ANABIRIM FROM TBLSTOKLAR WHERE KARTNO = %1").arg(stok), stok).toInt();
    const double mainCarpan =
        GetDBValue(QStringLiteral("SELECT CARPAN FROM TBLBIRIMLEREX WHERE KARTNO = %1").arg(main), 1).toDouble();
    VelmoraFaturaScript::toMainUnit(line, lineCarpan, main, mainCarpan);
}

// ---- warehouse movements ----

void TvlVelmoraDataMod::ReadDepoHareket(TDepoHareketTip tip, const QByteArray& S)
{
    if (S.isEmpty())
        return;
    const qint32 modul = depoHareketModul(tip);
    const auto doc = records::readDocument<records::TDepoHareketBaslikRecord, records::TDepoHareketSatirRecord>(S);
    const records::TDepoHareketBaslikRecord& h = doc.header;

    // A movement has no customer or amount to compare, so both are entered as 0. No key is
    // reserved here either: the script is built without one.
    ImportScript import;
    import.document = VLDataEntry{
        modul, h.PERSONELID, 0, records::fromDayNumber(h.KAYITTARIHI), 0, records::WideArrayToStr(h.BELGENO)};
    import.script = VelmoraDepoHareketScript::build(tip, modul, h, doc.lines);
    import.duplicateSuffix = QStringLiteral("_MUKERRER_DEPOHAREKET.SQL");
    // Movements are not covered by the day-end check, so they are always
    // checked for a resend, whatever CHECKBELGE says.
    import.checkAlways = true;
    importDocument(import);
}

// ---- collections ----

void TvlVelmoraDataMod::ReadCariIslem(qint32, const QByteArray& S)
{
    if (S.isEmpty())
        return;
    const records::CollectionStream c = records::readCollection(S);
    // An amount of zero or less ends the import quietly, before a key is reserved for it.
    if (c.header.TUTARI <= 0)
        return;
    const QString premium = VelmoraTahsilatScript::premiumText(FPrimType, c.header.PERSONELID);
    // Has to stay in scope until importCollection returns, because the script refers to the
    // reserved key.
    const KartNoReservation key = takeKartNo(FTahsilatModulID, QStringLiteral("TBLCARIGIRIS"));
    ImportScript import;
    import.document = VLDataEntry{FTahsilatModulID, c.header.PERSONELID,
                                  c.header.CARIID,  records::fromDayNumber(c.header.KAYITTARIHI),
                                  c.header.TUTARI,  records::WideArrayToStr(c.header.BELGENO)};
    import.script = VelmoraTahsilatScript::build(c, key.kartNo(), premium);
    import.duplicateSuffix = QStringLiteral("_MUKERRER_TAHSILAT.SQL");
    importCollection(import);
}

// ---- the ERP look-up ----

bool TvlVelmoraDataMod::checkVLDataExist(const VLDataEntry& d, VLTimeMatch match, bool checkFromVLData)
{
    // With checkFromVLData the base class answers; otherwise the module's header table is asked.
    // The second way takes no notice of match: its time window is one minute in any case.
    if (checkFromVLData)
        return TvlUniversalDataMod::checkVLDataExist(d, match, true);
    return belgeExists(d, keepsDeviceNumber(d.modul) ? d.belgeNo : QString());
}

// The caller has no document number here, so the match rests on customer, person, minute and
// amount.
bool TvlVelmoraDataMod::checkVLBelgeExist(qint32 modul, qint32 personel, qint32 Cari, const QDateTime& Tarih,
                                          double Tutar)
{
    return belgeExists(VLDataEntry{modul, personel, Cari, Tarih, Tutar, QString()}, QString());
}

bool TvlVelmoraDataMod::belgeExists(const VLDataEntry& d, const QString& belgeNo)
{
    const QString table = moduleHeaderTable(d.modul);
    // A module without a header table is reported as existing, with no query run.
    if (table.isEmpty())
        return true;
    const QTime t = d.tarih.time();
    // Seconds are dropped to get the start of the window: 14:07:52 becomes 14:07:00, and a header
    // from 14:07:00 up to but not including 14:08:00 matches.
    const QDateTime minute(d.tarih.date(), QTime(t.hour(), t.minute()), d.tarih.timeSpec());
    // The header keeps the document's number cut to the 32 characters of
    // the script's @BelgeNo; it is compared the same way.
    const QString number = belgeNo.isEmpty()
        ? QString()
        : QStringLiteral(" AND BELGENO = CAST(") + tsqlText(belgeNo) + QStringLiteral(" AS nVarChar(32))");
    // DATEFORMAT has to be set before the date literal is read. Headers marked DELETED do not
    // count, so a deleted document does not block a new import of it. Amounts match within half a
    // hundredth: 125.50 finds 125.504 but not 125.51.
    const QString sql = QStringLiteral("SET DATEFORMAT DMY") + kScriptLineBreak
        + QStringLiteral("DECLARE @T DateTime = ")
        + dateTimeLiteral(ErpDialect::SqlServer, minute, TimePrecision::Minute) + kScriptLineBreak
        + QStringLiteral("SELECT COUNT(*) FROM ") + table
        + QStringLiteral(" WHERE ISNULL(DELETED, 0) = 0 AND CARIID = ") + QString::number(d.cari)
        + QStringLiteral(" AND PERSONELID = ") + QString::number(d.personel)
        + QStringLiteral(" AND KAYITTARIHI >= @T AND KAYITTARIHI < DATEADD(MINUTE, 1, @T)"
                         " AND ABS(ISNULL(TUTARI, 0) - ")
        + fixedSql(d.tutar, 4) + QStringLiteral(") < 0.005") + number;
    return GetDBValue(sql, 0).toInt() > 0;
}

} // namespace vl::server
