// The imports of the LOGO back office: trade documents, orders, warehouse
// transfers and collections, each one batch built from the upload and the
// look-ups it needs, run through the import flow with LOGO's module numbers.

#include "logo/TvlLOGODataMod.h"

#include "logo/LogoBelgeNo.h"
#include "logo/LogoDepoHareketScript.h"
#include "logo/LogoFaturaKind.h"
#include "logo/LogoFaturaScript.h"
#include "logo/LogoSiparisScript.h"
#include "logo/LogoTahsilatScript.h"

#include "adapters/base/RecordsFromRows.h"
#include "core/Clock.h"
#include "records/DayNumber.h"
#include "records/TextFields.h"
#include "records/UploadStreams.h"

namespace vl::server {

namespace {

// LOGO's pause after a trade document or a collection, so imports of one
// device do not follow each other too closely.
constexpr int kPauseMs = 500;

} // namespace

// Runs the import and waits on both ways out. The exception is rethrown only after the pause, so a
// refused document holds back the next one just as a successful one does.
void TvlLOGODataMod::importPaused(const ImportScript& import)
{
    try {
        importDocument(import);
    } catch (...) {
        m_sleep(kPauseMs);
        throw;
    }
    m_sleep(kPauseMs);
}

// Gives the number to write into the table: the device's own, trimmed, or the next one of a
// pattern derived from it. LogoBelgeNo decides which, from the device's number and the BELGENO
// setting.
QString TvlLOGODataMod::documentNumber(const QString& table, const QString& belgeNo)
{
    if (!LogoBelgeNo::generated(belgeNo, FAutoBelgeNo))
        return belgeNo.trimmed();
    const QString pattern = LogoBelgeNo::pattern(belgeNo);
    // The default 1 starts the numbering when the query finds no earlier number for the pattern.
    return LogoBelgeNo::number(pattern, GetDBValue(LogoBelgeNo::nextQuery(table, pattern), 1).toLongLong());
}

// Reads the upload, prepares its lines, looks up what the script needs from LOGO and hands the
// finished batch to importPaused. The look-ups run before the batch, so an error in one of them
// ends the call without the import or its pause.
void TvlLOGODataMod::ReadFatura(TFaturaTip tip, const QByteArray& S)
{
    // Orders leave here before anything is parsed. ReadSiparis makes its own check for an empty
    // stream and imports without the pause.
    if (tip == TFaturaTip::ftAlinanSiparis || tip == TFaturaTip::ftVerilenSiparis) {
        ReadSiparis(tip, S);
        return;
    }
    if (S.isEmpty())
        return;
    const auto document = records::readDocument<records::TFaturaBaslikRecord, records::TFaturaSatirRecord>(S);
    const LogoTables t = tables();
    const LogoFaturaKind kind = LogoFaturaKind::of(tip, document.header.CARIID);
    LogoFaturaScript::Input in = LogoFaturaScript::prepare(document, FKDVDahilFiyatlar);
    // Refers to the header inside the prepared input, not to the one in document, so the log entry
    // below and the script work from the same values. It stays valid as long as in does.
    const records::TFaturaBaslikRecord& h = in.header;
    // The flag is 1 when the customer card has ACCEPTEINV = 1 and 2 otherwise, also when the card
    // is not found. For LOGO GO 2 and for kinds that are no invoice the query is skipped and the
    // flag keeps its value from prepare.
    if (!FLogoGO2 && kind.invoice)
        in.eFaturaFlag = GetDBValue(QStringLiteral("SELECT ACCEPTEINV FROM %1 WHERE LOGICALREF = %2")
                                        .arg(t.firm(QStringLiteral("CLCARD")))
                                        .arg(h.CARIID),
                                    0)
                             .toInt()
                == 1
            ? 1
            : 2;
    const QString belgeNo = records::WideArrayToStr(h.BELGENO);
    in.faturaNo = documentNumber(t.period(QStringLiteral("INVOICE")), belgeNo);
    // The fiche number starts from the invoice number just found, not from the device's, but is
    // looked up in STFICHE. The two can therefore differ when numbers are generated, because each
    // table has its own next number.
    in.fisNo = documentNumber(t.period(QStringLiteral("STFICHE")), in.faturaNo);
    const QString script = LogoFaturaScript::build(t, tip, in, {FLogoGO2, FKDVDahilFiyatlar, FEFatura, FSigara});
    // The log entry carries belgeNo as the device sent it, even when faturaNo was generated. The
    // script was built from the generated numbers.
    ImportScript import;
    import.document = {kind.modul, h.PERSONELID, h.CARIID, records::fromDayNumber(h.KAYITTARIHI), h.TUTARI, belgeNo};
    import.istiyor = h.ISTIYOR;
    import.script = script;
    import.duplicateSuffix = QStringLiteral("_MUKERRER_FATURA.SQL");
    importPaused(import);
}

// An order uses the same upload layout as a trade document but goes straight to LogoSiparisScript,
// with no e-invoice look-up and no number from documentNumber.
void TvlLOGODataMod::ReadSiparis(TFaturaTip tip, const QByteArray& S)
{
    if (S.isEmpty())
        return;
    const auto order = records::readDocument<records::TFaturaBaslikRecord, records::TFaturaSatirRecord>(S);
    const records::TFaturaBaslikRecord& h = order.header;
    // The module numbers agree with GunSOnuToModul, which gives 6 for index 7 and 7 for index 8; a
    // change in one place needs the other.
    ImportScript import;
    // Logged under the day-end's module numbers: 6 received, 7 given.
    import.document = {tip == TFaturaTip::ftAlinanSiparis ? 6 : 7, h.PERSONELID, h.CARIID,
                       records::fromDayNumber(h.KAYITTARIHI),      h.TUTARI,     records::WideArrayToStr(h.BELGENO)};
    import.istiyor = h.ISTIYOR;
    import.script = LogoSiparisScript::build(tables(), order);
    import.duplicateSuffix = QStringLiteral("_MUKERRER_SIPARIS.SQL");
    importDocument(import);
}

// Answers with the order lines that still have something to ship. O is emptied first, so a caller
// gets no old content even when the setting is off.
void TvlLOGODataMod::createBekleyenSiparis(QByteArray& O)
{
    O.clear();
    if (!FSendSevkSiparis)
        return;
    const LogoTables t = tables();
    // The price goes out without VAT, rounded to four decimals: 118 with VATINC 1 and VAT 18
    // becomes 100.0000, while a NULL VATINC leaves the price as it is. The customer and unit are
    // outer joins, so an order line stays in the answer even if one of these cards is gone.
    const QueryRows rows = openQ(
        QStringLiteral(
            "SELECT ORFIC.LOGICALREF AS SIPARISID, CLNTC.LOGICALREF AS MUSTERIID, ORFIC.DATE_ AS TARIH,"
            " ORFIC.FICHENO AS BELGENO, OTRNS.LOGICALREF AS SATIRID, OTRNS.STOCKREF AS STOKID,"
            " ROUND(CASE ISNULL(OTRNS.VATINC, 0) WHEN 0 THEN OTRNS.PRICE ELSE OTRNS.PRICE / ((100.00 + OTRNS.VAT)"
            " / 100.00) END, 4) AS FIYAT, OTRNS.AMOUNT AS MIKTAR, OTRNS.SHIPPEDAMOUNT AS GIDEN, OTRNS.VAT AS KDV,"
            " OTRNS.UOMREF AS BIRIMID FROM %1 ORFIC, %2 ITMSC, %3 OTRNS"
            " LEFT OUTER JOIN %4 CLNTC WITH(NOLOCK) ON OTRNS.CLIENTREF = CLNTC.LOGICALREF"
            " LEFT OUTER JOIN %5 USLINE WITH(NOLOCK) ON OTRNS.UOMREF = USLINE.LOGICALREF"
            " WHERE ITMSC.CARDTYPE <> 22 AND OTRNS.ORDFICHEREF = ORFIC.LOGICALREF AND OTRNS.STOCKREF = ITMSC.LOGICALREF"
            " AND OTRNS.DETLINE <> 1 AND OTRNS.CPSTFLAG <> 1 AND OTRNS.STATUS = 4 AND ORFIC.WITHPAYTRANS IN (1, 0)"
            " AND ORFIC.BRANCH IN (0) AND OTRNS.SOURCEINDEX IN (0, 1) AND ORFIC.TRCODE IN (1)"
            " AND OTRNS.LINETYPE NOT IN (2, 3, 4) AND OTRNS.CLOSED = 0")
            .arg(t.period(QStringLiteral("ORFICHE")), t.firm(QStringLiteral("ITEMS")),
                 t.period(QStringLiteral("ORFLINE")), t.firm(QStringLiteral("CLCARD")),
                 t.firm(QStringLiteral("UNITSETL"))));
    // Lines shipped in full or beyond the order are dropped: 10 ordered and 4 shipped stays, 10
    // and 10 does not.
    QueryRows open;
    for (const QSqlRecord& row : rows)
        if (row.value(QStringLiteral("MIKTAR")).toDouble() - row.value(QStringLiteral("GIDEN")).toDouble() > 0)
            open.push_back(row);
    O.append(recordsFrom<records::TBekleyenSiparisRecord>(
        open, [](const QSqlRecord& row, records::TBekleyenSiparisRecord& rec) {
            // Replaces the ordered quantity with the rest, so 10 ordered and 4 shipped goes out as
            // 6.
            rec.MIKTAR = row.value(QStringLiteral("MIKTAR")).toDouble() - row.value(QStringLiteral("GIDEN")).toDouble();
        }));
}

// Used for uploads from devices and for the documents talepToDepoHareket builds, so both go
// through the same duplicate check and log.
void TvlLOGODataMod::ReadDepoHareket(TDepoHareketTip, const QByteArray& S)
{
    if (S.isEmpty())
        return;
    const auto transfer = records::readDocument<records::TDepoHareketBaslikRecord, records::TDepoHareketSatirRecord>(S);
    const records::TDepoHareketBaslikRecord& h = transfer.header;
    // A transfer has no customer, so 0 stands in its place. The module comes from the fixed type
    // dhtDepoHareket, whatever type the caller passed.
    ImportScript import;
    import.document = {depoHareketModul(TDepoHareketTip::dhtDepoHareket),
                       h.PERSONELID,
                       0,
                       records::fromDayNumber(h.KAYITTARIHI),
                       h.TUTARI,
                       records::WideArrayToStr(h.BELGENO)};
    import.script = LogoDepoHareketScript::build(tables(), transfer);
    import.duplicateSuffix = QStringLiteral("_MUKERRER_DEPOHAREKET.SQL");
    import.runSuffix = QStringLiteral("_DEPOHAREKET.SQL");
    // No day-end covers transfers, so a resend is always looked for.
    import.checkAlways = true;
    importDocument(import);
}

// Rebuilds a stored request as the upload a device would send and passes it to ReadDepoHareket. It
// only reads the request tables itself; what is written to LOGO comes from the transfer script.
void TvlLOGODataMod::talepToDepoHareket(qint32 ID)
{
    const LogoTables t = tables();
    const QString baslik = extraTable(QStringLiteral("TBLTALEPBASLIK"), true, true);
    const QString detay = extraTable(QStringLiteral("TBLTALEPDETAY"), true, true);
    // SUM skips lines whose stock has no matching price, so they add nothing to TUTAR; if no line
    // has one, the total is NULL and becomes 0 below. The table names fill %1 to %6 in one call
    // and the integer ID then fills %7.
    const QueryRows head = openQ(
        QStringLiteral("SELECT B.ID, B.TARIH, B.PLASIYER, P.DEPO AS DEPO, (SELECT SUM(T.MIKTAR * Fiat1.PRICE) FROM %1 T"
                       " LEFT OUTER JOIN %2 Stok ON Stok.LOGICALREF = T.STOKID LEFT OUTER JOIN %3 BX ON"
                       " BX.UNITSETREF = Stok.UNITSETREF AND BX.MAINUNIT = 1 LEFT OUTER JOIN %4 Fiat1 ON"
                       " Fiat1.CARDREF = Stok.LOGICALREF AND Fiat1.UOMREF = BX.LOGICALREF AND Fiat1.PTYPE = 2"
                       " AND Fiat1.PRIORITY = 0 WHERE T.BASLIKID = B.ID) AS TUTAR FROM %5 B LEFT OUTER JOIN %6 P ON"
                       " P.PERSONEL = B.PLASIYER WHERE B.ID = %7")
            .arg(detay, t.firm(QStringLiteral("ITEMS")), t.firm(QStringLiteral("UNITSETL")),
                 t.firm(QStringLiteral("PRCLIST")), baslik, extraTable(QStringLiteral("TBLPERSONELHELPER"), true, true))
            .arg(ID));
    // An ID that is not in the request table ends the call quietly, as a request without lines
    // does.
    if (head.empty())
        return;
    const QueryRows rows = openQ(QStringLiteral("SELECT T.* FROM %1 T WHERE T.BASLIKID = %2").arg(detay).arg(ID));
    // A request without lines makes no transfer.
    if (rows.empty())
        return;
    const QSqlRecord& b = head.front();
    // The clock is read once, so the record time, month, year and due date agree even when the
    // call runs across midnight at the end of a month. TARIH keeps the date of the request.
    const QDateTime now = vl::Clock::now();
    auto header = records::zeroed<records::TDepoHareketBaslikRecord>();
    // The goods leave warehouse 0 and enter the one that the salesperson's helper row names.
    header.DEPOID = 0;
    header.GIRDEPOID = b.value(QStringLiteral("DEPO")).toInt();
    header.TARIH = records::dayNumberFromVariant(b.value(QStringLiteral("TARIH")));
    header.TUTARI = b.value(QStringLiteral("TUTAR")).toDouble();
    header.PERSONELID = b.value(QStringLiteral("PLASIYER")).toInt();
    header.KAYITTARIHI = records::toDayNumber(now);
    header.AY = now.date().month();
    header.YIL = now.date().year();
    header.VADE = records::toDayNumber(now.date());
    std::vector<records::TDepoHareketSatirRecord> lines;
    for (const QSqlRecord& row : rows) {
        // Fields that are not set here go into the document as zero, because the record starts
        // zeroed.
        auto line = records::zeroed<records::TDepoHareketSatirRecord>();
        line.STOKID = row.value(QStringLiteral("STOKID")).toInt();
        line.BIRIMID = row.value(QStringLiteral("BIRIMID")).toInt();
        line.MIKTARI = row.value(QStringLiteral("MIKTAR")).toDouble();
        lines.push_back(line);
    }
    ReadDepoHareket(TDepoHareketTip::dhtDepoHareket, records::writeDocument(header, lines));
}

// Writes a collection under the salesperson's document prefix. An empty stream or a total of 0 or
// below returns before any query, and without the pause.
void TvlLOGODataMod::ReadCariIslem(qint32, const QByteArray& S)
{
    if (S.isEmpty())
        return;
    const records::CollectionStream collection = records::readCollection(S);
    const records::TCariGirisRecord& h = collection.header;
    if (h.TUTARI <= 0)
        return;
    // The prefix falls back to VL when the salesperson has no helper row.
    const QString prefix = GetDBValue(QStringLiteral("SELECT BELGEBASLIK FROM %1 WHERE PERSONEL = %2")
                                          .arg(extraTable(QStringLiteral("TBLPERSONELHELPER"), true, true))
                                          .arg(h.PERSONELID),
                                      QStringLiteral("VL"))
                               .toString();
    // FTahsilatModulID gets its value 9 in ConnectToDB, so the adapter must have connected before;
    // tables() needs the same.
    ImportScript import;
    import.document = {FTahsilatModulID, h.PERSONELID,
                       h.CARIID,         records::fromDayNumber(h.KAYITTARIHI),
                       h.TUTARI,         records::WideArrayToStr(h.BELGENO)};
    import.script = LogoTahsilatScript::build(tables(), collection, prefix);
    import.duplicateSuffix = QStringLiteral("_MUKERRER_TAHSILAT.SQL");
    importPaused(import);
}

} // namespace vl::server
