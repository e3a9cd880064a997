// The Mikro adapter's imports: trade documents and orders, warehouse
// movements and collections, each one T-SQL batch, and the look-up that
// tells whether Mikro holds a document. Documents, orders and collections
// carry their duplicate-log row inside their own batch, so the log holds
// exactly what Mikro holds and decides alone whether an upload is a resend.

#include "mikro/TvlMikroDataMod.h"

#include "mikro/MikroBelgeSql.h"
#include "mikro/MikroDepoHareketScript.h"
#include "mikro/MikroFaturaKind.h"
#include "mikro/MikroFaturaScript.h"
#include "mikro/MikroSiparisScript.h"
#include "mikro/MikroTahsilatScript.h"

#include "core/Clock.h"
#include "records/DayNumber.h"
#include "records/TextFields.h"
#include "records/UploadStreams.h"

namespace vl::server {

namespace {

// Orders of both kinds are logged as received orders.
constexpr qint32 kSiparisModul = 43;
constexpr qint32 kTahsilatModul = 9;

} // namespace

MikroScriptParts::Form TvlMikroDataMod::scriptForm() const
{
    return MikroScriptParts::Form{FMikro16, FUseMikroGUID};
}

void TvlMikroDataMod::ReadFatura(TFaturaTip tip, const QByteArray& S)
{
    if (S.isEmpty())
        return;
    const auto doc = records::readDocument<records::TFaturaBaslikRecord, records::TFaturaSatirRecord>(S);
    const records::TFaturaBaslikRecord& h = doc.header;
    const bool order = MikroFaturaKind::isOrder(tip);
    const MikroFaturaKind kind = MikroFaturaKind::of(tip);
    const QString plasiyerKodu = GetDBValue(MikroScriptParts::plasiyerKoduSql(h.PERSONELID), QString()).toString();

    ImportScript import;
    import.document =
        VLDataEntry{order ? kSiparisModul : kind.modul,    h.PERSONELID, h.CARIID,
                    records::fromDayNumber(h.KAYITTARIHI), h.TUTARI,     records::WideArrayToStr(h.BELGENO)};
    import.istiyor = h.ISTIYOR;
    import.rule = DuplicateRule::LogInScript;
    const QString log = vlDataInsert(import.document, import.istiyor);
    if (order) {
        import.script = MikroSiparisScript::build(scriptForm(), h, doc.lines, plasiyerKodu, log);
        import.runSuffix = QStringLiteral("_SIPARIS.SQL");
        import.duplicateSuffix = QStringLiteral("_MUKERRER_SIPARIS.SQL");
        // Orders are always logged and checked, whatever CHECKBELGE says.
        import.checkAlways = true;
    } else {
        import.script = MikroFaturaScript::build(scriptForm(), kind, h, doc.lines, plasiyerKodu, log);
        import.duplicateSuffix = QStringLiteral("_MUKERRER_FATURA.SQL");
    }
    importDocument(import);
}

void TvlMikroDataMod::ReadDepoHareket(TDepoHareketTip, const QByteArray& S)
{
    if (S.isEmpty())
        return;
    const auto doc = records::readDocument<records::TDepoHareketBaslikRecord, records::TDepoHareketSatirRecord>(S);
    ExecQuery(MikroDepoHareketScript::build(scriptForm(), doc.header, doc.lines), false);
}

void TvlMikroDataMod::ReadCariIslem(qint32, const QByteArray& S)
{
    if (S.isEmpty())
        return;
    const records::CollectionStream c = records::readCollection(S);
    const records::TCariGirisRecord& h = c.header;
    const VLDataEntry document{kTahsilatModul, h.PERSONELID,
                               h.CARIID,       records::fromDayNumber(h.KAYITTARIHI),
                               h.TUTARI,       records::WideArrayToStr(h.BELGENO)};
    if (!MikroTahsilatScript::hasEntries(c)) {
        // Nothing Mikro takes: only the log learns of the collection.
        if (FCheckBelge && !checkVLDataExist(document, VLTimeMatch::SameMinute, true))
            saveVLData(document, 0);
        return;
    }
    ImportScript import;
    import.document = document;
    import.rule = DuplicateRule::LogInScript;
    import.script =
        MikroTahsilatScript::build(scriptForm(), c, vl::Clock::now().date().year(), vlDataInsert(document, 0));
    import.duplicateSuffix = QStringLiteral("_MUKERRER_TAHSILAT.SQL");
    importDocument(import);
}

bool TvlMikroDataMod::checkVLBelgeExist(qint32 modul, qint32 personel, qint32 Cari, const QDateTime& Tarih,
                                        double Tutar)
{
    const auto logged = [&] {
        return GetDBValue(MikroBelgeSql::logCount(modul, personel, Cari, Tarih, Tutar), 0).toInt() > 0;
    };
    const auto inErp = [&] { return GetDBValue(MikroBelgeSql::erpCount(modul, Cari, Tarih), 0).toInt() > 0; };
    switch (MikroBelgeSql::sourceOf(modul)) {
    case MikroBelgeSql::Source::Log: return logged();
    case MikroBelgeSql::Source::ErpOrLog: return inErp() || logged();
    case MikroBelgeSql::Source::Erp: break;
    }
    return inErp();
}

} // namespace vl::server
