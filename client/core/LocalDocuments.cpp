/*
 * Stores trade documents and collections in the local database, each as one transaction: log row,
 * removal of the edited record, header, lines, stock and customer balance. FaturaSakla finds its
 * tables through the stem of the kind and lets salePayment book money received with an outgoing
 * sale as a collection. TahsilatSakla stores a collection made up of several items. Both
 * collection paths share insertCollectionHeader and the insert helpers, which link their rows
 * through the header's KARTNO. That key is made as the highest one plus 1 and then read back as
 * the highest, so the helpers belong inside an open transaction.
 */
#include "client/core/LocalDocuments.h"

#include "client/core/DateTexts.h"
#include "client/core/DbTransaction.h"
#include "client/core/NumberTexts.h"
#include "client/core/TvlDM.h"

#include "core/Clock.h"

#include <stdexcept>

namespace vl::client {

namespace {

// An invalid date gives an empty text.
QString dateText(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QString dateTimeText(const QDateTime& dt)
{
    return formatDelphiDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), dt);
}

// Numbers are stored as the screens write them into their statements: with
// the decimals of the mask.
double dot(const char* mask, double x)
{
    return FormatFloatDot(QString::fromLatin1(mask), x).toDouble();
}

// The kind's row in the activity log.
int logModule(TFaturaType kind)
{
    // These numbers are written into the log rows, so a changed or reused number would make rows
    // already stored stand for another kind. A kind without a number is logged as 0.
    switch (kind) {
    case TFaturaType::ftSatis: return 1;
    case TFaturaType::ftStokCikis: return 2;
    case TFaturaType::ftAlis: return 3;
    case TFaturaType::ftSatisIrsaliye: return 4;
    case TFaturaType::ftAlisIrsaliye: return 5;
    case TFaturaType::ftSatisIade: return 6;
    case TFaturaType::ftAlisIade: return 7;
    case TFaturaType::ftAlinanSiparis: return 8;
    case TFaturaType::ftVerilenSiparis: return 9;
    default: return 0;
    }
}

// Continues the numbers of logModule and is used for both ways a collection arises, typed by the
// user or booked with a sale.
constexpr int kCollectionLogModule = 10;

bool isOrder(TFaturaType kind)
{
    // Orders move neither stock nor balance; FaturaSakla skips both updates for them.
    return kind == TFaturaType::ftAlinanSiparis || kind == TFaturaType::ftVerilenSiparis;
}

bool isOutgoingSale(TFaturaType kind)
{
    // Decides whether the header gets a branch and whether a payment is booked with the document.
    // A purchase return also takes goods out, but it is no sale and is left out here.
    return kind == TFaturaType::ftSatis || kind == TFaturaType::ftSatisIrsaliye || kind == TFaturaType::ftStokCikis;
}

bool usesPurchaseRate(TFaturaType kind)
{
    // Chooses ALISKUR for the customer's currency; the other kinds, sales returns and received
    // orders among them, use SATISKUR.
    return kind == TFaturaType::ftAlis || kind == TFaturaType::ftAlisIrsaliye || kind == TFaturaType::ftAlisIade
        || kind == TFaturaType::ftVerilenSiparis;
}

// Kinds that raise the customer's balance and take goods out of stock
// (CIKAN); the others lower the balance and bring goods in (GIREN).
bool raisesBalance(TFaturaType kind)
{
    // Orders also give false, but that has no effect, since their stock and balance updates are
    // skipped.
    return kind == TFaturaType::ftSatis || kind == TFaturaType::ftSatisIrsaliye || kind == TFaturaType::ftAlisIade
        || kind == TFaturaType::ftStokCikis;
}

} // namespace

LocalDocuments::LocalDocuments(TvlDM& dm)
    : m_dm(dm)
{
}

QString LocalDocuments::nextNumber(const QString& table, int minimum)
{
    // The number is the user's prefix and a counter. SUBSTR counts from 1, so with the prefix "AB"
    // the digits start at position 3: a highest number of "AB0000041" gives 41 and the result
    // "AB0000042". Only numbers with this prefix are compared, and rows marked DELETED count too,
    // so their numbers are not given out again.
    const QString prefix = m_dm.activeUser().FBelgeBaslik;
    qint64 n = m_dm.GetDBValue(QStringLiteral("SELECT COALESCE(MAX(CAST(SUBSTR(BELGENO, :START, 32) AS INT)), 0) "
                                              "FROM %1 WHERE BELGENO LIKE :PATTERN")
                                   .arg(table),
                               0,
                               {{QStringLiteral("START"), prefix.size() + 1},
                                {QStringLiteral("PATTERN"), prefix + QLatin1Char('%')}})
                   .toLongLong();
    // minimum is the last number taken as used, not the first one to give: with no stored document
    // and a minimum of 100, the counter becomes 101.
    if (n < minimum)
        n = minimum;
    // Padding never shortens: 42 becomes 0000042, while a counter of eight digits is kept whole.
    return prefix + QString::number(n + 1).rightJustified(7, QLatin1Char('0'));
}

QString LocalDocuments::YeniBelgeNo(TFaturaType kind)
{
    // The stem becomes part of a table name in the statement, so a kind without such tables must
    // be stopped before it gets there.
    if (!isTradeKind(kind))
        throw std::invalid_argument("YeniBelgeNo: not a trade document kind");
    return nextNumber(QStringLiteral("TBL%1BASLIK").arg(faturaStem(kind)), m_dm.activeUser().FFaturaNo);
}

QString LocalDocuments::YeniTahsilatNo()
{
    return nextNumber(QStringLiteral("TBLCARIGIRIS"), m_dm.activeUser().FTahsilatNo);
}

int LocalDocuments::FaturaSakla(const Fatura& doc)
{
    // Both checks stand before the transaction, so a refused document leaves the database
    // untouched.
    if (!isTradeKind(doc.kind))
        throw std::invalid_argument("FaturaSakla: not a trade document kind");
    if (doc.lines.isEmpty())
        throw std::invalid_argument("FaturaSakla: a document without lines cannot be stored");

    const TActiveUser user = m_dm.activeUser();
    // A document may name its own warehouse and salesperson; where it does not, those of the
    // active user apply, to the header and to every line.
    const int depo = doc.depo.value_or(user.FDepo);
    const int personel = doc.personel.value_or(user.FPersonel);
    const QString stem = faturaStem(doc.kind);
    const QString header = QStringLiteral("TBL%1BASLIK").arg(stem);
    const QString lines = QStringLiteral("TBL%1HAREKET").arg(stem);
    const QDateTime now = vl::Clock::now();

    // The plain sum of the line quantities, without Carpan and whatever their units, serves only
    // the log row.
    double miktar = 0;
    for (const TFaturaSatirObject& l : doc.lines)
        miktar += l.Miktari;

    // Everything up to commit belongs together. An exception from any statement leaves this
    // function before commit is reached, so no header is kept without its lines or its stock and
    // balance changes.
    DbTransaction transaction(m_dm);
    m_dm.saveLog(doc.editKartNo > 0 ? 1 : 0, logModule(doc.kind), personel, doc.cariID, doc.faturaTutari, doc.longitude,
                 doc.latitude, miktar);
    // Editing means deleting the stored document and inserting it anew. Both happen in the same
    // transaction, so a failed insert does not cost the user the old document. The new record may
    // get another KARTNO, so callers must go on with the returned one.
    if (doc.editKartNo > 0)
        m_dm.deleteFatura(doc.kind, doc.editKartNo);

    // A document without a currency, or with a symbol that is not in the table, is stored with
    // DOVIZID 0.
    const int dovizID = doc.dovizName.isEmpty()
        ? 0
        : m_dm.GetDBValue(QStringLiteral("SELECT EXTERNALID FROM TBLDOVIZLER WHERE SEMBOL = :SEMBOL"), 0,
                          {{QStringLiteral("SEMBOL"), doc.dovizName}})
              .toInt();
    // This is the customer's currency, not the document's; it serves only to find the rate for
    // CARIDOVIZTUTARI. A customer that is not found gets currency 1.
    const int cariDoviz = m_dm.GetDBValue(QStringLiteral("SELECT DOVIZID FROM TBLCARI WHERE KARTNO = :KARTNO"), 1,
                                          {{QStringLiteral("KARTNO"), doc.cariID}})
                              .toInt();
    double rate = Query::toDouble(
        m_dm.GetDBValue(QStringLiteral("SELECT %1 FROM TBLDOVIZLER WHERE EXTERNALID = :ID")
                            .arg(usesPurchaseRate(doc.kind) ? QStringLiteral("ALISKUR") : QStringLiteral("SATISKUR")),
                        1, {{QStringLiteral("ID"), cariDoviz}}));
    // The rate is a divisor below. A zero, a negative or a missing one is replaced by 1, and the
    // negated test catches NaN as well.
    if (!(rate > 0))
        rate = 1;
    const QString personelKod5 = m_dm.GetDBValue(QStringLiteral("SELECT KOD5 FROM TBLPERSONEL WHERE KARTNO = :KARTNO"),
                                                 QStringLiteral("0"), {{QStringLiteral("KARTNO"), personel}})
                                     .toString();
    const QString cariKod5 = m_dm.GetDBValue(QStringLiteral("SELECT KOD5 FROM TBLCARI WHERE KARTNO = :KARTNO"),
                                             QStringLiteral("0"), {{QStringLiteral("KARTNO"), doc.cariID}})
                                 .toString();

    // Each key is both a column name and the name of its placeholder. CARIDOVIZTUTARI turns the
    // total into the customer's currency: 100 at a KUR of 30 and a rate of 40 gives 75. AY, YIL,
    // KAYITTARIHI and VADE start from the time of storing, not from doc.tarih; VADE adds the
    // customer's OPSIYONGUN days to it. A document number that is already given is kept, which is
    // how an edited document can keep its own.
    QVariantMap values = {
        {QStringLiteral("CARIID"), doc.cariID},
        {QStringLiteral("TUTARI"), dot("0.000000", doc.faturaTutari)},
        {QStringLiteral("BELGENO"), doc.belgeNo.isEmpty() ? YeniBelgeNo(doc.kind) : doc.belgeNo},
        {QStringLiteral("ACIKLAMA"), doc.aciklama},
        {QStringLiteral("TARIH"), dateText(doc.tarih)},
        {QStringLiteral("ISKONTOTIP"), 1},
        {QStringLiteral("ALTISKONTO1Y"), dot("0.0000", doc.altIskonto1Y)},
        {QStringLiteral("ALTISKONTO2Y"), dot("0.0000", doc.altIskonto2Y)},
        {QStringLiteral("ALTISKONTO1"), dot("0.000000", doc.altIskonto1)},
        {QStringLiteral("ALTISKONTO2"), dot("0.000000", doc.altIskonto2)},
        {QStringLiteral("SATIRISKONTOSU"), dot("0.000000", doc.satirIskontosu)},
        {QStringLiteral("OZELKOD1"), doc.ozelKod1.left(64)},
        {QStringLiteral("OZELKOD2"), doc.ozelKod2.left(64)},
        {QStringLiteral("OZELKOD3"), QString()},
        {QStringLiteral("OZELKOD4"), personelKod5},
        {QStringLiteral("OZELKOD5"), cariKod5},
        {QStringLiteral("DOVIZID"), dovizID},
        {QStringLiteral("KUR"), dot("0.000000", doc.kur)},
        {QStringLiteral("DEPOID"), depo},
        {QStringLiteral("PERSONELID"), personel},
        {QStringLiteral("CARIDOVIZTUTARI"), dot("0.000000", doc.faturaTutari * doc.kur / rate)},
        {QStringLiteral("KDV"), dot("0.000000", doc.kdvTutari)},
        {QStringLiteral("AY"), now.date().month()},
        {QStringLiteral("YIL"), now.date().year()},
        {QStringLiteral("KAYITTARIHI"), dateTimeText(now)},
        {QStringLiteral("VADE"),
         dateTimeText(now.addDays(m_dm.GetDBValue(QStringLiteral("SELECT OPSIYONGUN FROM TBLCARI "
                                                                 "WHERE KARTNO = :KARTNO"),
                                                  0, {{QStringLiteral("KARTNO"), doc.cariID}})
                                      .toInt()))},
        {QStringLiteral("OTVTUTARI"), dot("0.000000", doc.otvTutari)},
        {QStringLiteral("ISTIYOR"), doc.istiyor ? 1 : 0},
    };
    QString columns = QStringLiteral("DELETED, KARTNO, RECETE, SENDSERVER, ENTEGRE, MASRAF");
    // KARTNO is a subquery and cannot be bound as a value, so it stands in the text with the
    // constant columns. Both lists must keep the same order: the six names above match these six
    // values.
    QString params = QStringLiteral("0, (SELECT COALESCE(MAX(KARTNO), 0) + 1 FROM %1), 0, 0, 0, 0").arg(header);
    // Only the outgoing sales kinds' headers have the branch column.
    if (isOutgoingSale(doc.kind)) {
        // The branch is searched by customer and name together, so a branch of the same name at
        // another customer is not taken. No name or no match stores 0.
        values.insert(
            QStringLiteral("SUBEID"),
            doc.subeAdi.isEmpty()
                ? 0
                : m_dm.GetDBValue(QStringLiteral("SELECT EXTERNALID FROM TBLCARISUBELER WHERE CARIID = :CARIID "
                                                 "AND SUBEADI = :SUBEADI"),
                                  0, {{QStringLiteral("CARIID"), doc.cariID}, {QStringLiteral("SUBEADI"), doc.subeAdi}})
                      .toInt());
    }
    // Name and placeholder are added in the same step, so the two lists cannot get out of line; a
    // new column needs only an entry in values.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns += QStringLiteral(", ") + it.key();
        params += QStringLiteral(", :") + it.key();
    }
    m_dm.ExecQ(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(header, columns, params), false, nullptr, values);
    // Gives the key of the header just inserted, because the insert took the highest KARTNO plus
    // 1. No other header may be inserted between the two statements.
    const int kartNo =
        m_dm.GetDBValue(QStringLiteral("SELECT COALESCE(MAX(KARTNO), 0) FROM %1").arg(header), 0).toInt();

    // Chosen once for all lines; the name is put into the UPDATE text below, as a column cannot be
    // bound.
    const QString stockColumn = raisesBalance(doc.kind) ? QStringLiteral("CIKAN") : QStringLiteral("GIREN");
    int siraNo = 0;
    for (const TFaturaSatirObject& l : doc.lines) {
        // Lines point to their header through FATURAID and are numbered from 0 in the order of the
        // document. Currency and rate are the document's, the same on every line. KDV is stored as
        // a whole number, so qRound turns 17.6 into 18, while the other amounts and percentages
        // keep six decimals.
        m_dm.ExecQ(
            QStringLiteral("INSERT INTO %1 (FATURAID, STOKID, BIRIMID, MIKTARI, KDV, KDVTUTARI, ISKONTO1, "
                           "ISKONTO2, ISKONTO3, ISKONTO4, FIYATI, DOVIZID, KUR, ISKONTOTOPLAMI, SIRANO, SERINO, "
                           "KOD1, KOD2, KOD3, KOD4, KOD5, DEPOID, PERSONEL, ACIKLAMA, OKUMASAYISI, OTVYUZDE, "
                           "OTVTUTARI) VALUES (:FATURAID, :STOKID, :BIRIMID, :MIKTARI, :KDV, :KDVTUTARI, "
                           ":ISKONTO1, :ISKONTO2, :ISKONTO3, :ISKONTO4, :FIYATI, :DOVIZID, :KUR, :ISKONTOTOPLAMI, "
                           ":SIRANO, '', '', '', '', '', '', :DEPOID, :PERSONEL, '', :OKUMASAYISI, :OTVYUZDE, "
                           ":OTVTUTARI)")
                .arg(lines),
            false, nullptr,
            {{QStringLiteral("FATURAID"), kartNo},
             {QStringLiteral("STOKID"), l.stokID},
             {QStringLiteral("BIRIMID"), l.BirimID},
             {QStringLiteral("MIKTARI"), dot("0.000000", l.Miktari)},
             {QStringLiteral("KDV"), qRound(l.KDV)},
             {QStringLiteral("KDVTUTARI"), dot("0.000000", l.KDVT)},
             {QStringLiteral("ISKONTO1"), dot("0.000000", l.Isk1)},
             {QStringLiteral("ISKONTO2"), dot("0.000000", l.Isk2)},
             {QStringLiteral("ISKONTO3"), dot("0.000000", l.Isk3)},
             {QStringLiteral("ISKONTO4"), dot("0.000000", l.Isk4)},
             {QStringLiteral("FIYATI"), dot("0.000000", l.Fiyati)},
             {QStringLiteral("DOVIZID"), dovizID},
             {QStringLiteral("KUR"), dot("0.000000", doc.kur)},
             {QStringLiteral("ISKONTOTOPLAMI"), dot("0.000000", l.IskT)},
             {QStringLiteral("SIRANO"), siraNo++},
             {QStringLiteral("DEPOID"), depo},
             {QStringLiteral("PERSONEL"), personel},
             {QStringLiteral("OKUMASAYISI"), l.OkumaSayisi},
             {QStringLiteral("OTVYUZDE"), dot("0.000000", l.OTV)},
             {QStringLiteral("OTVTUTARI"), dot("0.000000", l.OTVT)}});
        // Stock is counted in base units: 3 pieces of a unit with Carpan 12 add 36. COALESCE is
        // needed because a NULL column plus a number would stay NULL.
        if (!isOrder(doc.kind)) {
            m_dm.ExecQ(QStringLiteral("UPDATE TBLSTOKLAR SET %1 = COALESCE(%1, 0) + :MIKTAR WHERE KARTNO = :KARTNO")
                           .arg(stockColumn),
                       false, nullptr,
                       {{QStringLiteral("MIKTAR"), l.Miktari * l.Carpan}, {QStringLiteral("KARTNO"), l.stokID}});
        }
    }
    // A sale of 100 adds 100 to the customer's balance, a purchase of 100 adds -100.
    if (!isOrder(doc.kind)) {
        m_dm.ExecQ(QStringLiteral("UPDATE TBLCARI SET BAKIYE = COALESCE(BAKIYE, 0) + :TUTAR WHERE KARTNO = :KARTNO"),
                   false, nullptr,
                   {{QStringLiteral("TUTAR"), raisesBalance(doc.kind) ? doc.faturaTutari : -doc.faturaTutari},
                    {QStringLiteral("KARTNO"), doc.cariID}});
    }
    // Runs after the balance was raised by the full total and lowers it by what was paid: a sale
    // of 250 with 100 in cash leaves the customer owing 150 more. It is still inside the
    // transaction, so sale and payment are stored together or not at all.
    if (isOutgoingSale(doc.kind))
        salePayment(doc, personel);
    transaction.commit();
    return kartNo;
}

void LocalDocuments::salePayment(const Fatura& doc, int personel)
{
    // With either flag set, the whole total counts as paid and doc.nakit and doc.krediKart are not
    // looked at. Otherwise the two are added, and without a positive sum no collection is written.
    const bool closedAtOnce = doc.pesin || doc.kkKapat;
    const double amount = closedAtOnce ? doc.faturaTutari : doc.nakit + doc.krediKart;
    if (!closedAtOnce && !(amount > 0))
        return;
    const int kasa = m_dm.activeUser().FKasa;
    CollectionHeader h;
    h.aciklama = closedAtOnce ? QStringLiteral("PEŞİN SATIŞ") : QString();
    h.tarih = doc.tarih;
    h.cariID = doc.cariID;
    h.personel = personel;
    h.kasa = kasa;
    h.tutar = amount;
    h.ozelKod1 = doc.ozelKod1;
    h.ozelKod2 = doc.ozelKod2;
    // The stem of the sale's kind marks this collection as one booked with a document;
    // TahsilatSakla leaves the field unset.
    h.ozelKod3 = faturaStem(doc.kind);
    h.istiyor = doc.istiyor;
    const int baslik = insertCollectionHeader(h);

    // The sale form gives only the bank and the card name. The other card details keep their
    // defaults, both dates are set to today and the payment counts as one instalment.
    TVISAData card;
    card.Banka = doc.banka;
    card.KartAdi = doc.kartAdi;
    card.Tarih = QDateTime(vl::Clock::today(), QTime(0, 0));
    card.SonKullanmaTarihi = card.Tarih;
    card.TaksitSayisi = 1;
    if (closedAtOnce) {
        if (doc.pesin)
            insertItem(baslik, QStringLiteral("NAKİT"), doc.tarih, amount, 0, 0);
        else
            insertItem(baslik, QStringLiteral("VİSA"), doc.tarih, amount, 0, 3);
        if (doc.kkKapat) {
            card.Tutari = amount;
            insertVisa(baslik, card, 1);
        }
    } else {
        // Items are stored with two decimals, so an amount below one hundredth is skipped: 0.005
        // writes no row, 0.01 does. Cash and card are checked separately, so a split payment gives
        // two items under one header.
        if (doc.nakit > 0.009)
            insertItem(baslik, QStringLiteral("NAKİT"), doc.tarih, doc.nakit, 0, 0);
        if (doc.krediKart > 0.009) {
            insertItem(baslik, QStringLiteral("VİSA"), doc.tarih, doc.krediKart, 1, 3);
            card.Tutari = doc.krediKart;
            insertVisa(baslik, card, 1);
        }
    }
    // The payment gets a log row of its own besides the sale's, with the quantity 0, as no goods
    // belong to it.
    m_dm.saveLog(0, kCollectionLogModule, personel, doc.cariID, amount, doc.longitude, doc.latitude, 0);
    m_dm.ExecQ(QStringLiteral("UPDATE TBLCARI SET BAKIYE = COALESCE(BAKIYE, 0) - :TUTAR WHERE KARTNO = :KARTNO"), false,
               nullptr, {{QStringLiteral("TUTAR"), amount}, {QStringLiteral("KARTNO"), doc.cariID}});
}

int LocalDocuments::TahsilatSakla(const Tahsilat& doc)
{
    // Checked before the transaction opens, so nothing is written for an empty collection.
    if (doc.lines.isEmpty())
        throw std::invalid_argument("TahsilatSakla: a collection without items cannot be stored");
    const TActiveUser user = m_dm.activeUser();
    // One sum over all items feeds the log, the header and the balance.
    double total = 0;
    for (const TTahsilatSatir& l : doc.lines)
        total += l.Tutari();

    DbTransaction transaction(m_dm);
    m_dm.saveLog(doc.editKartNo > 0 ? 1 : 0, kCollectionLogModule, user.FPersonel, doc.cariID, total, doc.longitude,
                 doc.latitude, 0);
    // As with documents, an edited collection is removed and written anew within one transaction,
    // and its KARTNO may change; the caller gets the new one.
    if (doc.editKartNo > 0)
        m_dm.deleteTahsilat(doc.editKartNo);

    CollectionHeader h;
    h.aciklama = doc.aciklama;
    h.tarih = doc.tarih;
    h.cariID = doc.cariID;
    h.personel = user.FPersonel;
    h.kasa = user.FKasa;
    h.tutar = total;
    h.ozelKod1 = doc.ozelKod1;
    h.ozelKod2 = doc.ozelKod2;
    h.istiyor = doc.istiyor;
    const int baslik = insertCollectionHeader(h);
    // The balance is lowered by the total rounded to four decimals, the same rounding the header's
    // TUTARI gets, so the two agree.
    m_dm.ExecQ(QStringLiteral("UPDATE TBLCARI SET BAKIYE = COALESCE(BAKIYE, 0) - :TUTAR WHERE KARTNO = :KARTNO"), false,
               nullptr, {{QStringLiteral("TUTAR"), dot("0.0000", total)}, {QStringLiteral("KARTNO"), doc.cariID}});

    const QDate today = vl::Clock::today();
    // The number ties an item to its cheque, note or card row: both are written with the same
    // BASLIKID and SIRANO. It counts from 1, unlike the lines of a trade document.
    int siraNo = 1;
    for (const TTahsilatSatir& l : doc.lines) {
        // A line is stored as the first kind it holds. The item's date depends on it: today for
        // cash, the due date for a cheque or a note, the transaction date for a card. The last
        // argument is the kind's ISLEM code, 0 to 3 in the order of these branches; salePayment
        // uses the same 0 and 3.
        if (l.Nakit) {
            insertItem(baslik, QStringLiteral("NAKİT"), today, l.Nakit->Tutari, siraNo, 0);
        } else if (l.Cek) {
            insertItem(baslik, QStringLiteral("ÇEK"), l.Cek->Vade.date(), l.Cek->Tutari, siraNo, 1);
            insertCek(baslik, *l.Cek, siraNo);
        } else if (l.Senet) {
            insertItem(baslik, QStringLiteral("SENET"), l.Senet->Vade.date(), l.Senet->Tutari, siraNo, 2);
            insertSenet(baslik, *l.Senet, siraNo);
        } else if (l.Visa) {
            insertItem(baslik, QStringLiteral("VİSA"), l.Visa->Tarih.date(), l.Visa->Tutari, siraNo, 3);
            insertVisa(baslik, *l.Visa, siraNo);
        }
        // Goes up for every line, also for one that holds none of the four kinds and writes
        // nothing.
        ++siraNo;
    }
    transaction.commit();
    return baslik;
}

int LocalDocuments::insertCollectionHeader(const CollectionHeader& h)
{
    // Collections are stored without a foreign currency: DOVIZID is 0 and KUR is 1, so
    // CARIDOVIZTUTARI takes the same bound :TUTARI as the amount itself. YIL and AY follow the
    // time of storing, while TARIH is the date from the header. The document number is drawn here,
    // so an edited collection gets a newly drawn one as well.
    const QDateTime now = vl::Clock::now();
    m_dm.ExecQ(
        QStringLiteral("INSERT INTO TBLCARIGIRIS (ACIKLAMA, BELGENO, TARIH, CARIID, PERSONELID, DOVIZID, KUR, "
                       "TUTARI, CARIDOVIZTUTARI, OZELKOD1, OZELKOD2, OZELKOD3, OZELKOD4, OZELKOD5, KAYITTARIHI, "
                       "DELETED, YIL, AY, KARTNO, SENDSERVER, ENTEGRE, KASA, NOTLAR) VALUES (:ACIKLAMA, :BELGENO, "
                       ":TARIH, :CARIID, :PERSONELID, 0, 1, :TUTARI, :TUTARI, :OZELKOD1, :OZELKOD2, :OZELKOD3, "
                       "'', :OZELKOD5, :KAYITTARIHI, 0, :YIL, :AY, "
                       "(SELECT COALESCE(MAX(KARTNO), 0) + 1 FROM TBLCARIGIRIS), 0, 0, :KASA, '')"),
        false, nullptr,
        {{QStringLiteral("ACIKLAMA"), h.aciklama},
         {QStringLiteral("BELGENO"), YeniTahsilatNo()},
         {QStringLiteral("TARIH"), dateText(h.tarih)},
         {QStringLiteral("CARIID"), h.cariID},
         {QStringLiteral("PERSONELID"), h.personel},
         {QStringLiteral("TUTARI"), dot("0.0000", h.tutar)},
         {QStringLiteral("OZELKOD1"), h.ozelKod1},
         {QStringLiteral("OZELKOD2"), h.ozelKod2},
         {QStringLiteral("OZELKOD3"), h.ozelKod3},
         {QStringLiteral("OZELKOD5"), h.istiyor ? QStringLiteral("R") : QStringLiteral("GR")},
         {QStringLiteral("KAYITTARIHI"), dateTimeText(now)},
         {QStringLiteral("YIL"), now.date().year()},
         {QStringLiteral("AY"), now.date().month()},
         {QStringLiteral("KASA"), h.kasa}});
    // Like the document header's key, this is the highest KARTNO right after the insert that
    // raised it; the callers use it as BASLIKID.
    return m_dm.GetDBValue(QStringLiteral("SELECT COALESCE(MAX(KARTNO), 0) FROM TBLCARIGIRIS"), 0).toInt();
}

void LocalDocuments::insertItem(int baslik, const QString& text, const QDate& vade, double tutar, int siraNo, int islem)
{
    // One row for each item, whatever its kind. The amount is rounded to two decimals here, while
    // the header keeps four.
    m_dm.ExecQ(
        QStringLiteral("INSERT INTO TBLCARIGIRISDETAY (BASLIKID, PORTFOYNO, ACIKLAMA, VADE, TUTAR, DOVIZID, KUR, "
                       "SIRANO, STATUS, ISLEM) VALUES (:BASLIKID, '', :ACIKLAMA, :VADE, :TUTAR, 0, 1, :SIRANO, 0, "
                       ":ISLEM)"),
        false, nullptr,
        {{QStringLiteral("BASLIKID"), baslik},
         {QStringLiteral("ACIKLAMA"), text},
         {QStringLiteral("VADE"), dateText(vade)},
         {QStringLiteral("TUTAR"), dot("0.00", tutar)},
         {QStringLiteral("SIRANO"), siraNo},
         {QStringLiteral("ISLEM"), islem}});
}

void LocalDocuments::insertCek(int baslik, const TCekData& cek, int siraNo)
{
    // Holds the cheque's details beside the item row that the caller has already written. CekNosu
    // goes into BELGENO and BankaHesapNo into HESAPNO. VADE is the due date, KESIDETARIHI the date
    // of issue, and KAYITTARIHI the time of storing.
    m_dm.ExecQ(
        QStringLiteral("INSERT INTO TBLCEKGIRIS (BASLIKID, BANKA, SUBE, HESAPNO, BELGENO, PORTFOYNO, KESIDEYERI, "
                       "KESIDEEDEN, TUTARI, VADE, KESIDETARIHI, KUR, DOVIZID, STATUS, KAYITTARIHI, SIRANO, ODENEN, "
                       "BANKAID, CIROEDEN) VALUES (:BASLIKID, :BANKA, :SUBE, :HESAPNO, :BELGENO, '', :KESIDEYERI, "
                       ":KESIDEEDEN, :TUTARI, :VADE, :KESIDETARIHI, 1, 0, 0, :KAYITTARIHI, :SIRANO, 0, 0, "
                       ":CIROEDEN)"),
        false, nullptr,
        {{QStringLiteral("BASLIKID"), baslik},
         {QStringLiteral("BANKA"), cek.Banka},
         {QStringLiteral("SUBE"), cek.Sube},
         {QStringLiteral("HESAPNO"), cek.BankaHesapNo},
         {QStringLiteral("BELGENO"), cek.CekNosu},
         {QStringLiteral("KESIDEYERI"), cek.KesideYeri},
         {QStringLiteral("KESIDEEDEN"), cek.KesideEden},
         {QStringLiteral("TUTARI"), dot("0.00", cek.Tutari)},
         {QStringLiteral("VADE"), dateText(cek.Vade.date())},
         {QStringLiteral("KESIDETARIHI"), dateText(cek.KesideTarihi.date())},
         {QStringLiteral("KAYITTARIHI"), dateTimeText(vl::Clock::now())},
         {QStringLiteral("SIRANO"), siraNo},
         {QStringLiteral("CIROEDEN"), cek.CiroEden}});
}

void LocalDocuments::insertSenet(int baslik, const TSenetData& senet, int siraNo)
{
    // Works like insertCek for a promissory note: SenetNosu goes into BELGENO, and the debtor's
    // address and tax details are stored with it. PORTFOYNO and TCKIMLIKNO are written as empty
    // texts.
    m_dm.ExecQ(
        QStringLiteral("INSERT INTO TBLSENETGIRIS (BASLIKID, KESIDEYERI, KESIDEEDEN, KESIDETARIHI, SEHIR, "
                       "VERGIDAIRESI, VERGINOSU, BELGENO, PORTFOYNO, ADRES1, ADRES2, TUTARI, VADE, KUR, DOVIZID, "
                       "STATUS, KAYITTARIHI, SIRANO, ODENEN, TCKIMLIKNO, CIROEDEN) VALUES (:BASLIKID, :KESIDEYERI, "
                       ":KESIDEEDEN, :KESIDETARIHI, :SEHIR, :VERGIDAIRESI, :VERGINOSU, :BELGENO, '', :ADRES1, "
                       ":ADRES2, :TUTARI, :VADE, 1, 0, 0, :KAYITTARIHI, :SIRANO, 0, '', :CIROEDEN)"),
        false, nullptr,
        {{QStringLiteral("BASLIKID"), baslik},
         {QStringLiteral("KESIDEYERI"), senet.KesideYeri},
         {QStringLiteral("KESIDEEDEN"), senet.KesideEden},
         {QStringLiteral("KESIDETARIHI"), dateText(senet.KesideTarihi.date())},
         {QStringLiteral("SEHIR"), senet.Sehir},
         {QStringLiteral("VERGIDAIRESI"), senet.VergiDairesi},
         {QStringLiteral("VERGINOSU"), senet.VergiNosu},
         {QStringLiteral("BELGENO"), senet.SenetNosu},
         {QStringLiteral("ADRES1"), senet.Adres1},
         {QStringLiteral("ADRES2"), senet.Adres2},
         {QStringLiteral("TUTARI"), dot("0.00", senet.Tutari)},
         {QStringLiteral("VADE"), dateText(senet.Vade.date())},
         {QStringLiteral("KAYITTARIHI"), dateTimeText(vl::Clock::now())},
         {QStringLiteral("SIRANO"), siraNo},
         {QStringLiteral("CIROEDEN"), senet.CiroEden}});
}

void LocalDocuments::insertVisa(int baslik, const TVISAData& visa, int siraNo)
{
    // Called for card items typed by the user and for the card part of a sale. ISLEMTARIHI is the
    // day of the card payment from visa.Tarih, while KAYITTARIHI is the moment of storing, so the
    // two can differ. The card number is read through KartNo(), not from a plain member like the
    // other details.
    m_dm.ExecQ(QStringLiteral("INSERT INTO TBLVISAGIRIS (BASLIKID, PORTFOYNO, BANKA, KARTADI, KARTNOSU, BELGENO, "
                              "ONAYKODU, SONKULLANMATARIHI, ISLEMTARIHI, TUTARI, TAKSITSAYISI, STATUS, KAYITTARIHI, "
                              "SIRANO) VALUES (:BASLIKID, '', :BANKA, :KARTADI, :KARTNOSU, :BELGENO, :ONAYKODU, "
                              ":SONKULLANMATARIHI, :ISLEMTARIHI, :TUTARI, :TAKSITSAYISI, 0, :KAYITTARIHI, :SIRANO)"),
               false, nullptr,
               {{QStringLiteral("BASLIKID"), baslik},
                {QStringLiteral("BANKA"), visa.Banka},
                {QStringLiteral("KARTADI"), visa.KartAdi},
                {QStringLiteral("KARTNOSU"), visa.KartNo()},
                {QStringLiteral("BELGENO"), visa.BelgeNo},
                {QStringLiteral("ONAYKODU"), visa.OnayKodu},
                {QStringLiteral("SONKULLANMATARIHI"), dateText(visa.SonKullanmaTarihi.date())},
                {QStringLiteral("ISLEMTARIHI"), dateText(visa.Tarih.date())},
                {QStringLiteral("TUTARI"), dot("0.00", visa.Tutari)},
                {QStringLiteral("TAKSITSAYISI"), visa.TaksitSayisi},
                {QStringLiteral("KAYITTARIHI"), dateTimeText(vl::Clock::now())},
                {QStringLiteral("SIRANO"), siraNo}});
}

} // namespace vl::client
