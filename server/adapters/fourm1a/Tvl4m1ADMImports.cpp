// The logged imports of the 4M1A adapter (trade documents, collections,
// warehouse transfers) and the look-up the day-end check asks.

#include "Tvl4m1ADM.h"

#include "FourM1aDepoHareketSql.h"
#include "FourM1aFaturaSql.h"
#include "FourM1aTahsilatSql.h"
#include "FourM1aTransaction.h"
#include "FourM1aValues.h"

#include "adapters/base/ScriptRejected.h"
#include "adapters/base/SqlScript.h"
#include "adapters/base/SqlText.h"
#include "core/Error.h"
#include "records/DayNumber.h"
#include "records/TextFields.h"
#include "records/UploadStreams.h"
#include "store/ServerFileError.h"

#include <QSaveFile>

namespace vl::server {

namespace {

// TBLVLONLINEDATA keeps 64 characters of a document number; the log is
// written and asked with the same cut, so a resend still matches.
constexpr qsizetype kLogBelgeNo = 64;
// A salesperson's name goes where a device's 254-character texts go.
constexpr qsizetype kNameLength = 254;

// The three imports all make their log entry here, so the entry that is looked up and the one that
// is written have the same form. KAYITTARIHI arrives as a day number and becomes a date and time;
// a document number of 70 characters enters as its first 64.
VLDataEntry logEntry(qint32 modul, qint32 personel, qint32 cari, double kayitTarihi, double tutar,
                     const records::TString255& belgeNo)
{
    return VLDataEntry{modul, personel,
                       cari,  records::fromDayNumber(kayitTarihi),
                       tutar, records::WideArrayToStr(belgeNo).left(kLogBelgeNo)};
}

// Joins the statements into one text for ExecQuery. Two statements A and B become "A;", a line
// break and "B;", so the last one is closed as well.
QString script(const QStringList& statements)
{
    // Without this an empty list would give a lone semicolon, which importLogged would save and
    // run as a script.
    if (statements.isEmpty())
        return {};
    return statements.join(QLatin1Char(';') + kScriptLineBreak) + QLatin1Char(';');
}

} // namespace

// GEN_ID with step 1 advances the generator and returns the new value. Firebird generators stand
// outside transaction control: an import that is rolled back leaves a gap in the numbers, but its
// keys are not handed out again.
qint64 Tvl4m1ADM::nextKey(const char* generator)
{
    const qint64 key =
        GetDBValue(QStringLiteral("SELECT GEN_ID(%1, 1) FROM rdb$database").arg(QLatin1String(generator)), 0)
            .toLongLong();
    // A value that is not a number has become 0 in toLongLong, so this test stops it too, before
    // it gets into a row.
    if (key <= 0)
        throw AdapterError(
            QStringLiteral("the 4M1A generator %1 gave %2, which is no key").arg(QLatin1String(generator)).arg(key));
    return key;
}

void Tvl4m1ADM::importLogged(const VLDataEntry& entry, qint32 istiyor, const std::function<QString()>& buildScript)
{
    // Opened before the look-up, so that the check, the log row and the document's rows belong to
    // one transaction.
    FourM1aTransaction transaction(conn());
    if (checkVLDataExist(entry, VLTimeMatch::Exact, true))
        return;
    // Called only after the duplicate check: building the script reserves generator keys and, for
    // cheques, writes files, none of which a resend should do.
    const QString text = buildScript();
    const QString prefix = QString::number(entry.personel);
    // Turns true just before the document's script runs. The first handler uses it to tell a
    // refusal of that script from one raised earlier, whose text has not been saved yet.
    bool running = false;
    try {
        // The log row goes in ahead of the script but counts only with the commit below. If it
        // were committed on its own, a failed document would look like a finished one on the next
        // attempt and never reach 4M1A.
        saveVLData(entry, istiyor);
        if (!text.isEmpty()) {
            // Saved before it runs, so the text is on disk whatever the database makes of it.
            saveScriptFile(getSaveFileName(prefix, false), QStringLiteral(".SQL"), text);
            running = true;
            ExecQuery(text, false);
        }
        transaction.commit();
    } catch (const ScriptRejected& e) {
        // A refused document script is under SQL/HATA already.
        if (!running)
            saveFailedScript(prefix, text, e.message());
        throw;
    } catch (const std::exception& e) {
        saveFailedScript(prefix, text, messageOf(e));
        throw;
    }
}

// Returns SQL, not a number: a subselect in parentheses that reads SATISYUZDESI when the
// movement's statement runs. An empty text means no commission.
QString Tvl4m1ADM::commission(bool earned, qint32 personel, qint32 cari)
{
    if (!earned)
        return {};
    if (!m_primDisiCariField.isEmpty()) {
        // Counts the customer's own row only if its exclusion column holds the configured value,
        // so 1 means left out and 0 means commission is due. All three parts go in through one arg
        // call, so a percent sign with a digit inside the value is not taken for a place marker.
        const QString excluded =
            QStringLiteral("SELECT COUNT(*) FROM FIRMALAR WHERE IDFIRMALAR = %1 AND %2 = %3")
                .arg(QString::number(cari), m_primDisiCariField, FourM1aValues::text(FPrimDisiCariValue));
        if (GetDBValue(excluded, 0).toInt() > 0)
            return {};
    }
    return QStringLiteral("(SELECT SATISYUZDESI FROM KULLANICILAR WHERE IDKUL = %1)").arg(personel);
}

QString Tvl4m1ADM::salespersonName(qint32 personel)
{
    return GetDBValue(QStringLiteral("SELECT ADI || ' ' || SOYADI FROM KULLANICILAR WHERE IDKUL = %1").arg(personel),
                      QString())
        .toString()
        .left(kNameLength);
}

double Tvl4m1ADM::referencePrice(const FourM1aFaturaKind& kind, qint32 birimId)
{
    if (kind.referencePrice == FourM1aFaturaKind::ReferencePrice::None)
        return 0;
    // Every kind other than None and Satis is compared with the purchase price.
    const QLatin1String column(kind.referencePrice == FourM1aFaturaKind::ReferencePrice::Satis ? "SATISFIYATI"
                                                                                               : "ALISFIYATI");
    return GetDBValue(
               QStringLiteral("SELECT %1 FROM STOKBIRIMLERI WHERE IDSTOKBIRIMLERI = %2").arg(column).arg(birimId), 0)
        .toDouble();
}

// Reads header and lines, derives the module from the kind and leaves logging, transaction and
// error handling to importLogged. The lambda runs inside that call, so its references to doc, h
// and kind stay valid.
void Tvl4m1ADM::ReadFatura(TFaturaTip tip, const QByteArray& S)
{
    if (S.isEmpty())
        return;
    const auto doc = records::readDocument<records::TFaturaBaslikRecord, records::TFaturaSatirRecord>(S);
    const records::TFaturaBaslikRecord& h = doc.header;
    const FourM1aFaturaKind kind = FourM1aFaturaKind::of(tip);
    const VLDataEntry entry = logEntry(kind.modul, h.PERSONELID, h.CARIID, h.KAYITTARIHI, h.TUTARI, h.BELGENO);
    importLogged(entry, h.ISTIYOR, [&] {
        // The empty text makes importLogged enter the document in the log and run nothing.
        if (!kind.writesErp)
            return QString();
        // Commission is earned on sales invoices when PRIMTIPI is 0 or 2.
        const bool earned = tip == TFaturaTip::ftSatis && (FPrimType == 0 || FPrimType == 2);
        // d carries the one ALISSATIS key into all statements of the document, which ties the
        // customer movement and the stock lines to it. With FPrimType 1 a sales invoice gets no
        // commission, with 0 or 2 it does.
        const FourM1aFaturaSql::Document d{h, kind, nextKey("ALISSATIS_GEN"),
                                           commission(earned, h.PERSONELID, h.CARIID)};
        QStringList statements{FourM1aFaturaSql::alisSatis(d),
                               FourM1aFaturaSql::cariHareket(d, nextKey("CARIHAREKETLER_GEN"))};
        // Each line takes a stock movement key of its own. An invoice with three lines thus
        // reserves five keys and gives five statements: document, customer movement and three
        // lines.
        for (const records::TFaturaSatirRecord& line : doc.lines)
            statements << FourM1aFaturaSql::stokHareket(d, line, nextKey("STOKHAREKET_GEN"),
                                                        referencePrice(kind, line.BIRIMID));
        return script(statements);
    });
}

void Tvl4m1ADM::ReadCariIslem(qint32, const QByteArray& S)
{
    if (S.isEmpty())
        return;
    const records::CollectionStream c = records::readCollection(S);
    const records::TCariGirisRecord& h = c.header;
    // Written as a negation so that NaN is turned away along with zero and negative amounts. Such
    // a collection returns without an error and without a log row.
    if (!(h.TUTARI > 0))
        return;
    const VLDataEntry entry = logEntry(kTahsilatModul, h.PERSONELID, h.CARIID, h.KAYITTARIHI, h.TUTARI, h.BELGENO);
    importLogged(entry, 0, [&] {
        // Commission is earned on collections when PRIMTIPI is 1 or 2.
        const bool earned = FPrimType == 1 || FPrimType == 2;
        const FourM1aTahsilatSql::Collection col{h, salespersonName(h.PERSONELID),
                                                 commission(earned, h.PERSONELID, h.CARIID)};
        QStringList statements;
        // Only cash is taken from the items; cheques, notes and cards come from their own lists
        // below, and other kinds of item are passed over here.
        for (const records::TCariGirisSatirRecord& item : c.items) {
            if (item.ISLEM == records::kItemNakit)
                statements << FourM1aTahsilatSql::nakit(col, item, nextKey("CARIHAREKETLER_GEN"));
        }
        // Reserves the three keys of one cheque or note together, before its statements are made,
        // so that the rows can name each other. Two cheques and one note take nine keys.
        const auto portfolioKeys = [this] {
            return FourM1aTahsilatSql::PortfolioKeys{nextKey("CARIHAREKETLER_GEN"), nextKey("CEKSENET_GEN"),
                                                     nextKey("CEKSENETHAREKET_GEN")};
        };
        for (const records::TCekGirisRecord& cek : c.cekler) {
            const auto keys = portfolioKeys();
            const FourM1aTahsilatSql::Portfolio p = FourM1aTahsilatSql::cek(cek);
            const QString movement = FourM1aTahsilatSql::portfolioCariHareket(col, p, keys);
            const QString portfolioMovement = FourM1aTahsilatSql::cekSenetHareket(col, p, keys);
            // The last cheque's statements, kept where the office looks for them.
            writeCekFile(QStringLiteral("_CEK_CARIHAREKETLER.SQL"), movement);
            // Both files are written while the script is still being built. A failed write
            // therefore ends the import before anything is logged, while a later rollback leaves
            // the files as they are.
            writeCekFile(QStringLiteral("_CEK_CEKSENETHAREKET.SQL"), portfolioMovement);
            statements << movement << FourM1aTahsilatSql::cekSenet(col, p, keys) << portfolioMovement;
        }
        for (const records::TSenetGirisRecord& senet : c.senetler) {
            const auto keys = portfolioKeys();
            const FourM1aTahsilatSql::Portfolio p = FourM1aTahsilatSql::senet(senet);
            statements << FourM1aTahsilatSql::portfolioCariHareket(col, p, keys)
                       << FourM1aTahsilatSql::cekSenet(col, p, keys)
                       << FourM1aTahsilatSql::cekSenetHareket(col, p, keys);
        }
        // A card payment needs one key only: its customer movement and its card movement are both
        // built with it.
        for (const records::TVisaGirisRecord& kart : c.kartlar) {
            const qint64 key = nextKey("CARIHAREKETLER_GEN");
            statements << FourM1aTahsilatSql::kartCariHareket(col, kart, key)
                       << FourM1aTahsilatSql::krediKartiHareket(col, kart, key);
        }
        return script(statements);
    });
}

// Each line becomes two statements, giris and cikis, and all of them share the transfer number
// reserved once per document. Three lines give six statements with one number.
void Tvl4m1ADM::ReadDepoHareket(TDepoHareketTip tip, const QByteArray& S)
{
    if (S.isEmpty())
        return;
    const auto doc = records::readDocument<records::TDepoHareketBaslikRecord, records::TDepoHareketSatirRecord>(S);
    const records::TDepoHareketBaslikRecord& h = doc.header;
    const VLDataEntry entry =
        logEntry(depoHareketModul(tip), h.PERSONELID, h.CARIID, h.KAYITTARIHI, h.TUTARI, h.BELGENO);
    importLogged(entry, 0, [&] {
        const qint64 transferNo = nextKey("DEPOTRANSFERNO_GEN");
        QStringList statements;
        for (const records::TDepoHareketSatirRecord& line : doc.lines)
            statements << FourM1aDepoHareketSql::giris(h, line, transferNo)
                       << FourM1aDepoHareketSql::cikis(h, line, transferNo);
        return script(statements);
    });
}

void Tvl4m1ADM::writeCekFile(const QString& name, const QString& statement)
{
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves the previous file whole.
    QSaveFile f(FExeDir + name);
    if (!f.open(QIODevice::WriteOnly) || f.write(statement.toUtf8()) < 0 || !f.commit())
        throw ServerFileError(QStringLiteral("cannot write %1: %2").arg(FExeDir + name, f.errorString()),
                              QStringLiteral("cannot write the file %1: %2").arg(name, f.errorString()));
}

qint32 Tvl4m1ADM::GunSOnuToModul(qint32 G)
{
    // The day-end check's 9 has to become 1 here: checkVLBelgeExist has no case for 9 and would
    // answer that the document is absent.
    constexpr qint32 kGunSonuTahsilat = 9;
    return G == kGunSonuTahsilat ? kTahsilatModul : TvlUniversalDataMod::GunSOnuToModul(G);
}

bool Tvl4m1ADM::checkVLBelgeExist(qint32 modul, qint32 personel, qint32 Cari, const QDateTime& Tarih, double Tutar)
{
    // Holds the operator together with its values, as it is set straight behind IDISLEM in the
    // query at the end.
    QString islem;
    switch (modul) {
    case kTahsilatModul: islem = QStringLiteral("IN (1, 2, 8, 9)"); break;
    // A sales invoice, or a stock issue, whose movement has no kind of its own.
    case 12: islem = QStringLiteral("IN (4, 0)"); break;
    case 15:
    case 72: islem = QStringLiteral("= 4"); break;
    case 13:
    case 14:
    case 73: islem = QStringLiteral("= 5"); break;
    // Orders live in the duplicate log alone: their import writes nothing else.
    case 43:
    case 44: {
        // Asks by amount and by the moment to the millisecond; the document number takes no part
        // in this look-up.
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE MODUL = %2 AND PERSONEL = %3 AND CARIID = %4 "
                                           "AND TUTAR = %5 AND TARIH = %6")
                                .arg(extraTable(QStringLiteral("TBLVLONLINEDATA"), false, true), QString::number(modul),
                                     QString::number(personel), QString::number(Cari), fixedSql(Tutar, 4),
                                     dateTimeLiteral(ErpDialect::Firebird, Tarih, TimePrecision::Millisecond));
        return GetDBValue(sql, 0).toInt() > 0;
    }
    // A module without a case, a transfer's 18 among them, counts as not found and no query is
    // run.
    default: return false;
    }
    const QString sql =
        QStringLiteral("SELECT COUNT(*) FROM CARIHAREKETLER CH WHERE CH.IDISLEM %1 AND CH.TARIH = %2 AND CH.SAAT = %3")
            .arg(islem, FourM1aValues::date(Tarih), FourM1aValues::text(FourM1aValues::timeText(Tarih)));
    return GetDBValue(sql, 0).toInt() > 0;
}

} // namespace vl::server
