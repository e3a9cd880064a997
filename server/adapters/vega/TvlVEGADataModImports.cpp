// The imports of VEGA: trade documents, warehouse transfers and
// collections, each one T-SQL batch run through the import flow.

#include "vega/TvlVEGADataMod.h"

#include "vega/VegaDepoHareketScript.h"
#include "vega/VegaFaturaKind.h"
#include "vega/VegaFaturaScript.h"
#include "vega/VegaModules.h"
#include "vega/VegaSql.h"
#include "vega/VegaTahsilatScript.h"

#include "records/DayNumber.h"
#include "records/TextFields.h"
#include "records/UploadStreams.h"

#include <cstring>

namespace vl::server {

// Decodes device uploads into header and line records, completes them with values from VEGA, and
// hands one ImportScript per upload to the import flow. Each ImportScript pairs the batch with a
// VLDataEntry, the identity used for the duplicate log, so both must describe the same document.
// Trade documents and transfers end in importDocument, collections in importCollection.
// Corrections to a header or card are made before the script is built, because the builder reads
// the corrected records.
void TvlVEGADataMod::ReadFatura(TFaturaTip tip, const QByteArray& S)
{
    if (S.isEmpty())
        return;
    const VegaFaturaKind& kind = VegaFaturaKind::of(tip);
    auto doc = records::readDocument<records::TFaturaBaslikRecord, records::TFaturaSatirRecord>(S);
    records::TFaturaBaslikRecord& h = doc.header;
    // Read before the header's number is blanked below, since the log entry still needs it.
    const QString deviceNumber = records::WideArrayToStr(h.BELGENO);
    // h refers to doc.header, so the script builder sees the blank number and not the device's.
    // With FAutoBelgeNo off, the device's number stays in the header.
    if (FAutoBelgeNo)
        std::memset(static_cast<void*>(&h.BELGENO), 0, sizeof h.BELGENO);

    VegaFaturaScript::Context context;
    context.tables = tables();
    context.numberPrefix = VegaFaturaScript::numberPrefix(kind, FBelgeBaslik);
    // Only a sales invoice needs the customer's EFATURAKULLANICISI flag, so other kinds skip the
    // query. A NULL flag or an unknown customer gives 0 and leaves eFatura false.
    if (kind.isSalesInvoice())
        context.eFatura = GetDBValue(QStringLiteral("SELECT CAST(ISNULL(EFATURAKULLANICISI, 0) AS INT) FROM %1"
                                                    " WHERE IND = %2")
                                         .arg(tables().firm("TBLCARI"), QString::number(h.CARIID)),
                                     0)
                              .toInt()
            == 1;
    // Fills the salesperson's warehouse and cash box into the context, so it must run before
    // build().
    ReadDepoKasa(h.PERSONELID, context.depo, context.kasa);

    ImportScript import;
    // Logged with the customer and the number as the device sent them.
    import.document =
        VLDataEntry{kind.modul, h.PERSONELID, h.CARIID, records::fromDayNumber(h.KAYITTARIHI), h.TUTARI, deviceNumber};
    import.istiyor = h.ISTIYOR;
    import.script = VegaFaturaScript::build(kind, h, doc.lines, context);
    import.duplicateSuffix = QStringLiteral("_MUKERRER_FATURA.SQL");
    importDocument(import);
}

void TvlVEGADataMod::ReadDepoHareket(TDepoHareketTip tip, const QByteArray& S)
{
    if (S.isEmpty())
        return;
    const auto doc = records::readDocument<records::TDepoHareketBaslikRecord, records::TDepoHareketSatirRecord>(S);
    const records::TDepoHareketBaslikRecord& h = doc.header;
    // The document entry has to be complete before the script is built: vlDataInsert turns that
    // same entry into the log row placed inside the batch. Customer and amount are 0 here, so
    // number, salesperson and record time tell transfers apart.
    ImportScript import;
    import.document =
        VLDataEntry{VegaModules::kDepoHareket,         h.PERSONELID, 0, records::fromDayNumber(h.KAYITTARIHI), 0,
                    records::WideArrayToStr(h.BELGENO)};
    // VEGA's look-up cannot find a transfer again (its header keeps the
    // server's time and a total of its own), so the log alone decides, and
    // its row commits or rolls back with the transfer.
    import.rule = DuplicateRule::LogInScript;
    import.checkAlways = true;
    import.script =
        VegaDepoHareketScript::build(tip, h, doc.lines, tables(), vlDataInsert(import.document, import.istiyor));
    import.duplicateSuffix = QStringLiteral("_MUKERRER_DEPOHAREKET.SQL");
    importDocument(import);
}

void TvlVEGADataMod::ReadCariIslem(qint32, const QByteArray& S)
{
    if (S.isEmpty())
        return;
    records::CollectionStream c = records::readCollection(S);
    if (c.header.TUTARI <= 0)
        return;
    // A collection without a customer goes to customer 1: a device's 0 or -1 becomes 1. This
    // happens before the entry and the script are made, so both carry the same customer, and it
    // matches checkVLBelgeExist, which also looks for 1 in that case.
    if (c.header.CARIID < 1)
        c.header.CARIID = 1;
    // A card without a name takes the one of its bank's card agreement.
    for (records::TVisaGirisRecord& kart : c.kartlar) {
        if (!records::WideArrayToStr(kart.KARTADI).isEmpty())
            continue;
        // The inner query finds the bank by its code among rows with MUSBANKA 0, and the outer one
        // takes one agreement of that bank. No match or a NULL name gives an empty text, and the
        // card then keeps its empty name.
        const QString kartAdi =
            GetDBValue(QStringLiteral("Select TOP 1 KARTADI From %1 WHERE BANKANO = (Select TOP 1 IND From %2"
                                      " Where KOD = %3 and MUSBANKA = 0)")
                           .arg(tables().firm("TBLBNKKARTANLASMAHAREKET"), tables().firm("TBLBANKALAR"),
                                VegaSql::text(records::WideArrayToStr(kart.BANKA))),
                       QString())
                .toString();
        if (!kartAdi.isEmpty())
            records::StrToWideArray(kartAdi, kart.KARTADI);
    }
    ImportScript import;
    import.document = VLDataEntry{FTahsilatModulID, c.header.PERSONELID,
                                  c.header.CARIID,  records::fromDayNumber(c.header.KAYITTARIHI),
                                  c.header.TUTARI,  records::WideArrayToStr(c.header.BELGENO)};
    import.script = VegaTahsilatScript::build(c, tables(), FBelgeBaslik);
    import.duplicateSuffix = QStringLiteral("_MUKERRER_TAHSILAT.SQL");
    importCollection(import);
}

} // namespace vl::server
