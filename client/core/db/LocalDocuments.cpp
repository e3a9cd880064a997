/*
 * Stores trade documents and customer collections in the local database, together with their
 * effects on stock and on the customer's balance. FaturaSakla and TahsilatSakla are the entry
 * points: each checks its input, opens one transaction, removes the old document on an edit,
 * inserts the new rows, changes the balance and returns the new header's KARTNO. Headers go in
 * first because lines, items and balance updates refer to that KARTNO. A sale with a payment runs
 * through the same collection helpers inside its own transaction, so both are stored or neither
 * is.
 */
#include "client/core/db/LocalDocuments.h"

#include "client/core/db/DbTransaction.h"
#include "client/core/db/LocalInsert.h"
#include "client/core/db/TvlDM.h"
#include "client/core/kinds/FaturaKind.h"
#include "client/core/texts/DateTexts.h"
#include "client/core/texts/NumberTexts.h"

#include "core/Clock.h"

#include <stdexcept>

namespace vl::client {

namespace {

QString dateText(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QString dateTimeText(const QDateTime& dt)
{
    // This picture writes months as mm and minutes as nn, whereas Qt's own pictures, as in
    // dateText, use MM and mm; the two kinds cannot be exchanged.
    return formatDatePicture(QStringLiteral("yyyy-mm-dd hh:nn:ss"), dt);
}

// Numbers are stored as the screens write them into their statements: with
// the decimals of the mask.
double dot(const char* mask, double x)
{
    return FormatFloatDot(QString::fromLatin1(mask), x).toDouble();
}

constexpr int kCollectionLogModule = 10;

// Columns the device leaves empty (as text, not NULL).
const QString kEmpty = QStringLiteral("");

} // namespace

LocalDocuments::LocalDocuments(TvlDM& dm)
    : m_dm(dm)
{
}

// Finds the highest number behind the user's prefix, raises it to minimum if lower, and adds one.
// With prefix AB and a stored AB0000041, minimum 0 gives AB0000042 and minimum 100 gives
// AB0000101. Nothing is reserved: two calls without an insert between them give the same number.
QString LocalDocuments::nextNumber(const QString& table, int minimum)
{
    const QString prefix = m_dm.activeUser().FBelgeBaslik;
    // SUBSTR counts from 1, so the digits after a two-letter prefix start at 3. The CAST makes MAX
    // compare numbers, where texts would put 9 above 10. The table name goes into the SQL as it
    // stands, so it must come from the code; the prefix is bound.
    qint64 n = m_dm.GetDBValue(QStringLiteral("SELECT COALESCE(MAX(CAST(SUBSTR(BELGENO, :START, 32) AS INT)), 0) "
                                              "FROM %1 WHERE BELGENO LIKE :PATTERN")
                                   .arg(table),
                               0,
                               {{QStringLiteral("START"), prefix.size() + 1},
                                {QStringLiteral("PATTERN"), prefix + QLatin1Char('%')}})
                   .toLongLong();
    if (n < minimum)
        n = minimum;
    // Seven digits is a minimum width: 12345678 stays whole instead of being cut.
    return prefix + QString::number(n + 1).rightJustified(7, QLatin1Char('0'));
}

QString LocalDocuments::YeniBelgeNo(TFaturaType kind)
{
    if (!isTradeKind(kind))
        throw std::invalid_argument("YeniBelgeNo: not a trade document kind");
    return nextNumber(QStringLiteral("TBL%1BASLIK").arg(faturaStem(kind)), m_dm.activeUser().FFaturaNo);
}

QString LocalDocuments::YeniTahsilatNo()
{
    return nextNumber(QStringLiteral("TBLCARIGIRIS"), m_dm.activeUser().FTahsilatNo);
}

// Both checks run before the transaction opens, so a refused document changes nothing. After that,
// an exception from any step leaves the scope without commit, and the deletion and the inserts are
// rolled back together.
int LocalDocuments::FaturaSakla(const Fatura& doc)
{
    if (!isTradeKind(doc.kind))
        throw std::invalid_argument("FaturaSakla: not a trade document kind");
    if (doc.lines.isEmpty())
        throw std::invalid_argument("FaturaSakla: a document without lines cannot be stored");

    const TActiveUser user = m_dm.activeUser();
    const int personel = doc.personel.value_or(user.FPersonel);
    double miktar = 0;
    for (const TFaturaSatirObject& l : doc.lines)
        miktar += l.Miktari;

    DbTransaction transaction(m_dm);
    m_dm.saveLog(doc.editKartNo > 0 ? 1 : 0, faturaKind(doc.kind).logModule, personel, doc.cariID, doc.faturaTutari,
                 doc.longitude, doc.latitude, miktar);
    // An edit is a removal followed by a fresh insert: deleteFatura takes back the old balance
    // figures and postBalance adds the new ones. The new row gets its KARTNO as MAX + 1, so
    // callers must go on with the returned number, not with editKartNo.
    if (doc.editKartNo > 0)
        m_dm.deleteFatura(doc.kind, doc.editKartNo);

    const FaturaLookups found = lookUp(doc, doc.depo.value_or(user.FDepo), personel);
    const int kartNo = insertFaturaHeader(doc, found);
    insertFaturaLines(doc, kartNo, found);
    // Orders change neither stock nor balance.
    if (!isOrder(doc.kind)) {
        moveStock(doc);
        postBalance(doc, kartNo);
    }
    if (isOutgoingSale(doc.kind))
        salePayment(doc, kartNo, personel);
    transaction.commit();
    return kartNo;
}

LocalDocuments::FaturaLookups LocalDocuments::lookUp(const Fatura& doc, int depo, int personel)
{
    FaturaLookups l;
    l.depo = depo;
    l.personel = personel;
    const QVariantMap cari = {{QStringLiteral("KARTNO"), doc.cariID}};
    l.dovizID = doc.dovizName.isEmpty()
        ? 0
        : m_dm.GetDBValue(QStringLiteral("SELECT EXTERNALID FROM TBLDOVIZLER WHERE SEMBOL = :SEMBOL"), 0,
                          {{QStringLiteral("SEMBOL"), doc.dovizName}})
              .toInt();
    l.cariKur = customerRate(doc.cariID, usesPurchaseRate(doc.kind));
    l.personelKod5 = m_dm.GetDBValue(QStringLiteral("SELECT KOD5 FROM TBLPERSONEL WHERE KARTNO = :KARTNO"),
                                     QStringLiteral("0"), {{QStringLiteral("KARTNO"), personel}})
                         .toString();
    l.cariKod5 =
        m_dm.GetDBValue(QStringLiteral("SELECT KOD5 FROM TBLCARI WHERE KARTNO = :KARTNO"), QStringLiteral("0"), cari)
            .toString();
    l.opsiyonGun =
        m_dm.GetDBValue(QStringLiteral("SELECT OPSIYONGUN FROM TBLCARI WHERE KARTNO = :KARTNO"), 0, cari).toInt();
    // The branch name is looked up within its customer, so equal names at two customers do not
    // mix. Other kinds skip this, as insertFaturaHeader writes no SUBEID for them.
    if (isOutgoingSale(doc.kind) && !doc.subeAdi.isEmpty()) {
        l.subeID =
            m_dm.GetDBValue(QStringLiteral("SELECT EXTERNALID FROM TBLCARISUBELER WHERE CARIID = :CARIID "
                                           "AND SUBEADI = :SUBEADI"),
                            0, {{QStringLiteral("CARIID"), doc.cariID}, {QStringLiteral("SUBEADI"), doc.subeAdi}})
                .toInt();
    }
    return l;
}

// KARTNO is made by a subselect within the INSERT and read back as the table's MAX. That is the
// new row's number only while no other insert comes between, so this must run under the lock that
// FaturaSakla's transaction holds.
int LocalDocuments::insertFaturaHeader(const Fatura& doc, const FaturaLookups& l)
{
    const QString header = QStringLiteral("TBL%1BASLIK").arg(faturaStem(doc.kind));
    // One reading of the clock serves AY, YIL, KAYITTARIHI and VADE, so they agree even when a
    // month ends during the save. VADE is this moment plus OPSIYONGUN days.
    const QDateTime now = vl::Clock::now();
    LocalInsert row(header);
    // CARIDOVIZTUTARI converts the total to the customer's currency through both rates: 100 at KUR
    // 30, for a customer whose rate is 40, gives 100 * 30 / 40 = 75.
    row.add("DELETED", 0)
        .addSql("KARTNO", QStringLiteral("(SELECT COALESCE(MAX(KARTNO), 0) + 1 FROM %1)").arg(header))
        .add("RECETE", 0)
        .add("SENDSERVER", 0)
        .add("ENTEGRE", 0)
        .add("MASRAF", 0)
        .add("CARIID", doc.cariID)
        .add("TUTARI", dot("0.000000", doc.faturaTutari))
        .add("BELGENO", doc.belgeNo.isEmpty() ? YeniBelgeNo(doc.kind) : doc.belgeNo)
        .add("ACIKLAMA", doc.aciklama)
        .add("TARIH", dateText(doc.tarih))
        .add("ISKONTOTIP", 1)
        .add("ALTISKONTO1Y", dot("0.0000", doc.altIskonto1Y))
        .add("ALTISKONTO2Y", dot("0.0000", doc.altIskonto2Y))
        .add("ALTISKONTO1", dot("0.000000", doc.altIskonto1))
        .add("ALTISKONTO2", dot("0.000000", doc.altIskonto2))
        .add("SATIRISKONTOSU", dot("0.000000", doc.satirIskontosu))
        .add("OZELKOD1", doc.ozelKod1.left(64))
        .add("OZELKOD2", doc.ozelKod2.left(64))
        .add("OZELKOD3", QString())
        .add("OZELKOD4", l.personelKod5)
        .add("OZELKOD5", l.cariKod5)
        .add("DOVIZID", l.dovizID)
        .add("KUR", dot("0.000000", doc.kur))
        .add("DEPOID", l.depo)
        .add("PERSONELID", l.personel)
        .add("CARIDOVIZTUTARI", dot("0.000000", doc.faturaTutari * doc.kur / l.cariKur))
        .add("KDV", dot("0.000000", doc.kdvTutari))
        .add("AY", now.date().month())
        .add("YIL", now.date().year())
        .add("KAYITTARIHI", dateTimeText(now))
        .add("VADE", dateTimeText(now.addDays(l.opsiyonGun)))
        .add("OTVTUTARI", dot("0.000000", doc.otvTutari))
        .add("ISTIYOR", doc.istiyor ? 1 : 0);
    // Only the outgoing sales kinds' headers have the branch column.
    if (isOutgoingSale(doc.kind))
        row.add("SUBEID", l.subeID);
    insert(row);
    return m_dm.GetDBValue(QStringLiteral("SELECT COALESCE(MAX(KARTNO), 0) FROM %1").arg(header), 0).toInt();
}

// Each line repeats the header's currency, rate, depot and person. SIRANO counts from 0 in the
// order of doc.lines. qRound stores KDV as a whole number, 18.0 as 18, while OTVYUZDE keeps six
// decimals.
void LocalDocuments::insertFaturaLines(const Fatura& doc, int kartNo, const FaturaLookups& l)
{
    const QString table = QStringLiteral("TBL%1HAREKET").arg(faturaStem(doc.kind));
    int siraNo = 0;
    for (const TFaturaSatirObject& line : doc.lines) {
        LocalInsert row(table);
        row.add("FATURAID", kartNo)
            .add("STOKID", line.stokID)
            .add("BIRIMID", line.BirimID)
            .add("MIKTARI", dot("0.000000", line.Miktari))
            .add("KDV", qRound(line.KDV))
            .add("KDVTUTARI", dot("0.000000", line.KDVT))
            .add("ISKONTO1", dot("0.000000", line.Isk1))
            .add("ISKONTO2", dot("0.000000", line.Isk2))
            .add("ISKONTO3", dot("0.000000", line.Isk3))
            .add("ISKONTO4", dot("0.000000", line.Isk4))
            .add("FIYATI", dot("0.000000", line.Fiyati))
            .add("DOVIZID", l.dovizID)
            .add("KUR", dot("0.000000", doc.kur))
            .add("ISKONTOTOPLAMI", dot("0.000000", line.IskT))
            .add("SIRANO", siraNo++)
            .add("SERINO", kEmpty)
            .add("KOD1", kEmpty)
            .add("KOD2", kEmpty)
            .add("KOD3", kEmpty)
            .add("KOD4", kEmpty)
            .add("KOD5", kEmpty)
            .add("DEPOID", l.depo)
            .add("PERSONEL", l.personel)
            .add("ACIKLAMA", kEmpty)
            .add("OKUMASAYISI", line.OkumaSayisi)
            .add("OTVYUZDE", dot("0.000000", line.OTV))
            .add("OTVTUTARI", dot("0.000000", line.OTVT));
        insert(row);
    }
}

double LocalDocuments::customerRate(int cariID, bool buyingRate)
{
    const int doviz = m_dm.GetDBValue(QStringLiteral("SELECT DOVIZID FROM TBLCARI WHERE KARTNO = :KARTNO"), 1,
                                      {{QStringLiteral("KARTNO"), cariID}})
                          .toInt();
    const double rate =
        Query::toDouble(m_dm.GetDBValue(QStringLiteral("SELECT %1 FROM TBLDOVIZLER WHERE EXTERNALID = :ID")
                                            .arg(buyingRate ? QStringLiteral("ALISKUR") : QStringLiteral("SATISKUR")),
                                        1, {{QStringLiteral("ID"), doviz}}));
    // Callers divide by this rate, so a stored rate of 0 or below counts as 1 and the amount
    // passes unchanged.
    return rate > 0 ? rate : 1;
}

// Adds to CIKAN or GIREN according to the kind; 3 units with Carpan 12 raise the column by 36.
// Lines are applied one by one, so the same stock on two lines adds up, and COALESCE lets a NULL
// column start from 0.
void LocalDocuments::moveStock(const Fatura& doc)
{
    const QString sql =
        QStringLiteral("UPDATE TBLSTOKLAR SET %1 = COALESCE(%1, 0) + :MIKTAR WHERE KARTNO = :KARTNO")
            .arg(faturaKind(doc.kind).stock == StockColumn::Cikan ? QStringLiteral("CIKAN") : QStringLiteral("GIREN"));
    for (const TFaturaSatirObject& l : doc.lines) {
        m_dm.ExecQ(sql, false, nullptr,
                   {{QStringLiteral("MIKTAR"), l.Miktari * l.Carpan}, {QStringLiteral("KARTNO"), l.stokID}});
    }
}

void LocalDocuments::postBalance(const Fatura& doc, int kartNo)
{
    postToCustomer(QStringLiteral("TBL%1BASLIK").arg(faturaStem(doc.kind)), kartNo, doc.cariID,
                   faturaKind(doc.kind).balanceSign);
}

// Reads the figures back from the stored header row, already rounded, so that row must be inserted
// first. For a collection of 1,000 lira with CARIDOVIZTUTARI 25, sign -1 lowers BAKIYE by 25 and
// TLBAKIYE by 1,000. A sign that is not positive subtracts.
void LocalDocuments::postToCustomer(const QString& header, int kartNo, int cariID, int sign)
{
    // The stored figures that a deletion takes back (TvlDM::deleteFatura,
    // deleteTahsilat): BAKIYE in the customer's currency, TLBAKIYE in lira,
    // so a save and its removal cancel out whatever the customer's currency.
    const QString s = sign > 0 ? QStringLiteral("+") : QStringLiteral("-");
    m_dm.ExecQ(QStringLiteral("UPDATE TBLCARI SET BAKIYE = COALESCE(BAKIYE, 0) %1 (SELECT CARIDOVIZTUTARI FROM %2 "
                              "WHERE KARTNO = :K), TLBAKIYE = COALESCE(TLBAKIYE, 0) %1 (SELECT COALESCE(TUTARI, 0) * "
                              "KUR FROM %2 WHERE KARTNO = :K) WHERE KARTNO = :CARI")
                   .arg(s, header),
               false, nullptr, {{QStringLiteral("K"), kartNo}, {QStringLiteral("CARI"), cariID}});
}

void LocalDocuments::insert(const LocalInsert& row)
{
    m_dm.ExecQ(row.sql(), false, nullptr, row.params());
}

// Books a sale's payment as a collection, in one of two ways. Closed at once (pesin or kkKapat),
// the whole total is booked as a single item. Otherwise the cash and card sums are booked: a sale
// of 500 with nakit 200 and krediKart 100 gives a collection of 300 with two items. It opens no
// transaction itself and relies on FaturaSakla's.
void LocalDocuments::salePayment(const Fatura& doc, int kartNo, int personel)
{
    const bool closedAtOnce = doc.pesin || doc.kkKapat;
    const double amount = closedAtOnce ? doc.faturaTutari : doc.nakit + doc.krediKart;
    // Nothing paid means no collection. Written as a negation, the test also turns away a NaN, for
    // which every such comparison is false.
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
    // OZELKOD3 and FATURAKARTNO together tie the collection to its sale: KARTNO is numbered per
    // header table, so the stem is needed to tell which table is meant.
    h.ozelKod3 = faturaStem(doc.kind);
    h.istiyor = doc.istiyor;
    h.faturaKartNo = kartNo;
    const int baslik = insertCollectionHeader(h);

    TVISAData card;
    card.Banka = doc.banka;
    card.KartAdi = doc.kartAdi;
    // Only the bank and card name come from the sale; today at midnight fills both card dates, and
    // the number of instalments is set to 1.
    card.Tarih = QDateTime(vl::Clock::today(), QTime(0, 0));
    card.SonKullanmaTarihi = card.Tarih;
    card.TaksitSayisi = 1;
    if (closedAtOnce) {
        // Closed by card, also with "Peşin" ticked: one card item with its
        // card record, which is what a collection with a card record holds.
        if (doc.kkKapat) {
            insertItem(baslik, QStringLiteral("VİSA"), doc.tarih, amount, 0, 3);
            card.Tutari = amount;
            insertVisa(baslik, card, 1);
        } else {
            insertItem(baslik, QStringLiteral("NAKİT"), doc.tarih, amount, 0, 0);
        }
    } else {
        if (doc.nakit > 0.009)
            insertItem(baslik, QStringLiteral("NAKİT"), doc.tarih, doc.nakit, 0, 0);
        if (doc.krediKart > 0.009) {
            insertItem(baslik, QStringLiteral("VİSA"), doc.tarih, doc.krediKart, 1, 3);
            card.Tutari = doc.krediKart;
            insertVisa(baslik, card, 1);
        }
    }
    m_dm.saveLog(0, kCollectionLogModule, personel, doc.cariID, amount, doc.longitude, doc.latitude, 0);
    postToCustomer(QStringLiteral("TBLCARIGIRIS"), baslik, doc.cariID, -1);
}

// Follows the order of FaturaSakla. The header's total is summed from the items rather than taken
// from the caller, so the two come from one source.
int LocalDocuments::TahsilatSakla(const Tahsilat& doc)
{
    if (doc.lines.isEmpty())
        throw std::invalid_argument("TahsilatSakla: a collection without items cannot be stored");
    const TActiveUser user = m_dm.activeUser();
    double total = 0;
    for (const TTahsilatSatir& l : doc.lines)
        total += l.Tutari();

    DbTransaction transaction(m_dm);
    m_dm.saveLog(doc.editKartNo > 0 ? 1 : 0, kCollectionLogModule, user.FPersonel, doc.cariID, total, doc.longitude,
                 doc.latitude, 0);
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
    // The balance update needs only the stored header; the items below play no part in it.
    postToCustomer(QStringLiteral("TBLCARIGIRIS"), baslik, doc.cariID, -1);

    const QDate today = vl::Clock::today();
    // Each number goes both to the item and to its cheque, note or card record, so BASLIKID with
    // SIRANO joins the two.
    int siraNo = 1;
    for (const TTahsilatSatir& l : doc.lines) {
        // The first filled part of a line decides, in this order. Cash has no further record and
        // is dated today; cheques and notes take their Vade, cards their Tarih.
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
        ++siraNo;
    }
    transaction.commit();
    return baslik;
}

// Rounds to four decimals before converting, so TUTARI and CARIDOVIZTUTARI rest on the same sum:
// 100 lira at a rate of 30 is stored as 3.333333. It must run inside a transaction, since BELGENO
// and KARTNO both follow from the rows already stored and the result is the table's MAX after the
// insert.
int LocalDocuments::insertCollectionHeader(const CollectionHeader& h)
{
    const QDateTime now = vl::Clock::now();
    const double tutar = dot("0.0000", h.tutar);
    // Collections are in lira (KUR 1); the customer's balance is kept in the
    // customer's currency, to the decimals of a document's, so a sale and its
    // payment at once cancel out there too.
    const double cariTutar = dot("0.000000", tutar / customerRate(h.cariID, false));
    LocalInsert row(QStringLiteral("TBLCARIGIRIS"));
    row.add("ACIKLAMA", h.aciklama)
        .add("BELGENO", YeniTahsilatNo())
        .add("TARIH", dateText(h.tarih))
        .add("CARIID", h.cariID)
        .add("PERSONELID", h.personel)
        .add("DOVIZID", 0)
        .add("KUR", 1)
        .add("TUTARI", tutar)
        .add("CARIDOVIZTUTARI", cariTutar)
        .add("OZELKOD1", h.ozelKod1)
        .add("OZELKOD2", h.ozelKod2)
        .add("OZELKOD3", h.ozelKod3)
        .add("OZELKOD4", kEmpty)
        .add("OZELKOD5", h.istiyor ? QStringLiteral("R") : QStringLiteral("GR"))
        .add("KAYITTARIHI", dateTimeText(now))
        .add("DELETED", 0)
        .add("YIL", now.date().year())
        .add("AY", now.date().month())
        .addSql("KARTNO", QStringLiteral("(SELECT COALESCE(MAX(KARTNO), 0) + 1 FROM TBLCARIGIRIS)"))
        .add("SENDSERVER", 0)
        .add("ENTEGRE", 0)
        .add("KASA", h.kasa)
        .add("NOTLAR", kEmpty)
        .add("FATURAKARTNO", h.faturaKartNo);
    insert(row);
    return m_dm.GetDBValue(QStringLiteral("SELECT COALESCE(MAX(KARTNO), 0) FROM TBLCARIGIRIS"), 0).toInt();
}

// ISLEM tells the kind of item, as the callers pass it: 0 cash, 1 cheque, 2 note, 3 card. The sum
// is kept to two decimals, against four in the header.
void LocalDocuments::insertItem(int baslik, const QString& text, const QDate& vade, double tutar, int siraNo, int islem)
{
    LocalInsert row(QStringLiteral("TBLCARIGIRISDETAY"));
    row.add("BASLIKID", baslik)
        .add("PORTFOYNO", kEmpty)
        .add("ACIKLAMA", text)
        .add("VADE", dateText(vade))
        .add("TUTAR", dot("0.00", tutar))
        .add("DOVIZID", 0)
        .add("KUR", 1)
        .add("SIRANO", siraNo)
        .add("STATUS", 0)
        .add("ISLEM", islem);
    insert(row);
}

// Called right after insertItem with the same sum and Vade, both written in the same formats, so
// item and cheque agree.
void LocalDocuments::insertCek(int baslik, const TCekData& cek, int siraNo)
{
    LocalInsert row(QStringLiteral("TBLCEKGIRIS"));
    row.add("BASLIKID", baslik)
        .add("BANKA", cek.Banka)
        .add("SUBE", cek.Sube)
        .add("HESAPNO", cek.BankaHesapNo)
        .add("BELGENO", cek.CekNosu)
        .add("PORTFOYNO", kEmpty)
        .add("KESIDEYERI", cek.KesideYeri)
        .add("KESIDEEDEN", cek.KesideEden)
        .add("TUTARI", dot("0.00", cek.Tutari))
        .add("VADE", dateText(cek.Vade.date()))
        .add("KESIDETARIHI", dateText(cek.KesideTarihi.date()))
        .add("KUR", 1)
        .add("DOVIZID", 0)
        .add("STATUS", 0)
        .add("KAYITTARIHI", dateTimeText(vl::Clock::now()))
        .add("SIRANO", siraNo)
        .add("ODENEN", 0)
        .add("BANKAID", 0)
        .add("CIROEDEN", cek.CiroEden);
    insert(row);
}

void LocalDocuments::insertSenet(int baslik, const TSenetData& senet, int siraNo)
{
    LocalInsert row(QStringLiteral("TBLSENETGIRIS"));
    row.add("BASLIKID", baslik)
        .add("KESIDEYERI", senet.KesideYeri)
        .add("KESIDEEDEN", senet.KesideEden)
        .add("KESIDETARIHI", dateText(senet.KesideTarihi.date()))
        .add("SEHIR", senet.Sehir)
        .add("VERGIDAIRESI", senet.VergiDairesi)
        .add("VERGINOSU", senet.VergiNosu)
        .add("BELGENO", senet.SenetNosu)
        .add("PORTFOYNO", kEmpty)
        .add("ADRES1", senet.Adres1)
        .add("ADRES2", senet.Adres2)
        .add("TUTARI", dot("0.00", senet.Tutari))
        .add("VADE", dateText(senet.Vade.date()))
        .add("KUR", 1)
        .add("DOVIZID", 0)
        .add("STATUS", 0)
        .add("KAYITTARIHI", dateTimeText(vl::Clock::now()))
        .add("SIRANO", siraNo)
        .add("ODENEN", 0)
        .add("TCKIMLIKNO", kEmpty)
        .add("CIROEDEN", senet.CiroEden);
    insert(row);
}

// KARTNOSU gets the number as TVISAData holds it, which setKartNo has put through MaskCardNumber.
// salePayment sets no card number, BelgeNo or OnayKodu before calling this.
void LocalDocuments::insertVisa(int baslik, const TVISAData& visa, int siraNo)
{
    LocalInsert row(QStringLiteral("TBLVISAGIRIS"));
    row.add("BASLIKID", baslik)
        .add("PORTFOYNO", kEmpty)
        .add("BANKA", visa.Banka)
        .add("KARTADI", visa.KartAdi)
        .add("KARTNOSU", visa.KartNo())
        .add("BELGENO", visa.BelgeNo)
        .add("ONAYKODU", visa.OnayKodu)
        .add("SONKULLANMATARIHI", dateText(visa.SonKullanmaTarihi.date()))
        .add("ISLEMTARIHI", dateText(visa.Tarih.date()))
        .add("TUTARI", dot("0.00", visa.Tutari))
        .add("TAKSITSAYISI", visa.TaksitSayisi)
        .add("STATUS", 0)
        .add("KAYITTARIHI", dateTimeText(vl::Clock::now()))
        .add("SIRANO", siraNo);
    insert(row);
}

} // namespace vl::client
