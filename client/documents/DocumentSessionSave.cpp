// Saving the open document and loading a stored one.

#include "client/documents/DocumentSession.h"

#include "client/core/db/DbError.h"
#include "client/core/db/LocalDocuments.h"
#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"
#include "client/core/kinds/FaturaKind.h"
#include "client/core/texts/ConvertError.h"
#include "client/core/texts/NumberTexts.h"
#include "client/documents/DocumentUi.h"

namespace vl::client {

namespace {

// Stores the open document through LocalDocuments and rebuilds the session from a stored one.
// Saving runs its refusals first, then copies the fields, lines and totals as they stand into one
// record. It does not recompute anything, so ToplamHesapla must have run on the current lines and
// fields before. Loading goes the other way: the stored rows pass through SatirEkle, then the
// header fills the fields, then the totals are worked out.
const QString kSaveErrorTitle = QStringLiteral("Hata");
const QString kBilgi = QStringLiteral("Bilgi");

} // namespace

QString DocumentSession::YeniBelgeNo()
{
    return LocalDocuments(m_dm).YeniBelgeNo(m_kind);
}

// The checks run in a fixed order and the first refusal ends the call before anything is written.
// The risk check is the one that may merely warn, depending on the user's settings. Once
// LocalDocuments has returned a key the result is true, whatever happens afterwards.
bool DocumentSession::FaturaSakla(bool Yazdir)
{
    const TActiveUser user = m_dm.activeUser();
    if (m_lines.isEmpty()) {
        refuse(kSaveErrorTitle, QStringLiteral("Boş Fatura Sasklanamaz"));
        return false;
    }
    // The flag holds the last verdict ToplamHesapla gave. A computation without the card steps,
    // without a maximum discount or with a zero gross gives none and leaves the flag as it was.
    if (m_cokIskonto) {
        refuse(QStringLiteral("Hatalı İşlem"),
               QStringLiteral("FATURA TOPLAMINDA\r\n\r\nÇOK FAZLA İSKONTO YAPILMIŞ\r\n\r\nLÜTFEN KONTROL EDİN"));
        return false;
    }
    const double n = fields.nakitEdit;
    const double k = fields.krediKartEdit;
    // A sale closed at once by both boxes passes the balance and risk checks.
    const bool closedByBoth = fields.pesinCB && fields.KKKapat;
    if (faturaKind(m_kind).outgoingSale) {
        // FSonBakiye already counts this document and its payments. A remainder up to 10 is let
        // through: 10.00 passes, 10.01 is refused.
        if (!closedByBoth && user.FFaturaKapat && RoundToDecimals(2, m_totals.FSonBakiye) > 10) {
            refuse(kSaveErrorTitle, QStringLiteral("Müşteri Bakiyesi Kapanmamış\r\n\r\nSatış Yapılamaz"));
            return false;
        }
        if (user.FSatisLimiti > 0) {
            // With either box ticked nothing counts as open, yet the region's balance alone can
            // still exceed the limit. Otherwise the unpaid part is added: an invoice of 300 with
            // 150 cash and 50 by card leaves 100, so a region at 900 with a limit of 1000 just
            // passes.
            const double open = fields.pesinCB || fields.KKKapat ? 0 : m_totals.FFaturaTutari - n - k;
            if (user.FBolgeBakiye + open > user.FSatisLimiti) {
                refuse(kSaveErrorTitle, QStringLiteral("Bölge Bakiyesi Çok Fazla\r\n\r\nSatış Yapılamaz"));
                return false;
            }
        }
        // Reaching the limit counts as exceeding it: limit 500 and balance 500 leave 0 and trigger
        // the check, while a balance of 499.99 leaves 0.01 and passes. A limit of 0 switches the
        // check off.
        if (!closedByBoth && FCariKart.FRiskLimiti > 0.0001
            && RoundToDecimals(2, FCariKart.FRiskLimiti - m_totals.FSonBakiye) < 0.0001) {
            if (user.FRiskLimitiSatisIptal) {
                refuse(kBilgi, QStringLiteral("Müşteri Risk Limiti Aşıldı\r\nSatış Yapılamaz"));
                return false;
            }
            m_ui.message(kBilgi, QStringLiteral("Müşteri Risk Limiti Aşıldı"));
        }
    }

    LocalDocuments::Fatura doc;
    doc.kind = m_kind;
    doc.cariID = FCariKart.FKartNo;
    doc.belgeNo = fields.belgeNo;
    doc.aciklama = fields.aciklama;
    doc.tarih = fields.tarih;
    doc.altIskonto1Y = SafeStrToFloat(fields.isky1);
    doc.altIskonto2Y = SafeStrToFloat(fields.isky2);
    // These amounts come from the field texts, so what is stored is what the user saw and not the
    // unrounded figures behind it.
    doc.altIskonto1 = SafeStrToFloat(fields.iskt1);
    doc.altIskonto2 = SafeStrToFloat(fields.iskt2);
    doc.satirIskontosu = m_totals.FSatirIskontosu;
    doc.ozelKod1 = fields.ok1;
    doc.ozelKod2 = fields.ok2;
    doc.dovizName = FDovizName();
    doc.kur = FKur;
    doc.faturaTutari = m_totals.FFaturaTutari;
    doc.kdvTutari = m_totals.FKDVTutari;
    doc.otvTutari = m_totals.FOTVTutari;
    doc.istiyor = fields.isteCheck;
    doc.subeAdi = fields.subeAdi;
    // The lines carry the discount, OTV and KDV amounts that the totals computation wrote into
    // them, so they belong to the same computation as the header totals above.
    doc.lines = m_lines;
    doc.pesin = fields.pesinCB;
    doc.kkKapat = fields.KKKapat;
    doc.nakit = n;
    doc.krediKart = k;
    doc.banka = fields.banka;
    doc.kartAdi = fields.kartAdi;
    doc.longitude = FLongitude;
    doc.latitude = FLatitude;
    // Only edit mode names a stored document to replace. In the other modes the key is 0 even when
    // FKartNo is set.
    doc.editKartNo = FEditType == TEditType::edtEdit ? FKartNo : 0;
    int kartNo = 0;
    // Both kinds of failure become a message and false. The record is a separate copy, so the
    // session's lines and fields are unchanged and the user can save again.
    try {
        kartNo = LocalDocuments(m_dm).FaturaSakla(doc);
    } catch (const DbError& e) {
        refuse(kSaveErrorTitle, QStringLiteral("Belge Saklanırken Hata Oluştu\r\r") + e.message());
        return false;
    } catch (const ConvertError& e) {
        refuse(kSaveErrorTitle, QStringLiteral("Belge Saklanırken Hata Oluştu\r\r") + e.message());
        return false;
    }
    // The next save's region limit check reads this balance from the active user, so it is read
    // anew after the store. It has its own try block because a failure here must not return false:
    // the caller would take the stored document for unsaved and might store it twice.
    try {
        const double region = m_dm.bolgeBakiyesi();
        m_dm.updateActiveUser([region](TActiveUser& u) { u.FBolgeBakiye = region; });
    } catch (const DbError&) {
        // The data module has shown the message; the document is stored.
    }
    m_ui.saved(kartNo, Yazdir);
    return true;
}

// The lines come before the header, and the totals last, because they need both the lines and the
// discount percents. Of the customer only the key is set here; the balance that the totals start
// from is whatever FCariKart already holds.
void DocumentSession::FaturaOku()
{
    if (FKartNo <= 0)
        return;
    // Raises m_loading for the length of the call. The destructor lowers it on every way out,
    // including a DbError from a query, so that FLoading() cannot stay true after a failed load.
    struct Loading {
        bool& flag;
        explicit Loading(bool& f)
            : flag(f)
        {
            flag = true;
        }
        ~Loading() { flag = false; }
    } loading(m_loading);

    const QString stem = faturaStem(m_kind);
    const QVariantMap key = {{QStringLiteral("K"), FKartNo}};
    // Quantities, prices and discounts as stored, so that saving an unchanged
    // document stores the same amounts; the keys of the line itself, so that
    // a line whose stock card has gone keeps them.
    Query rows;
    // The outer joins keep a line whose stock card or unit is gone. The unit must match both its
    // key and the line's stock, otherwise CARPAN comes back as 0. Ordering by H.ID gives the lines
    // a stable order.
    m_dm.openQ(QStringLiteral("SELECT STOKKODU, CINSI, H.STOKID AS SKARTNO, BIRIMADI, H.BIRIMID AS BKARTNO, "
                              "COALESCE(B.CARPAN, 0) AS CARPAN, H.MIKTARI, COALESCE(H.KDV, 0) AS KDV, H.KDVTUTARI, "
                              "H.FIYATI, H.ISKONTO1, H.ISKONTO2, H.ISKONTO3, H.ISKONTO4, H.OKUMASAYISI, "
                              "H.ISKONTOTOPLAMI, H.OTVYUZDE, H.OTVTUTARI FROM TBL%1HAREKET H "
                              "LEFT OUTER JOIN TBLSTOKLAR S ON S.KARTNO = H.STOKID "
                              "LEFT OUTER JOIN TBLBIRIMLEREX B ON B.KARTNO = H.BIRIMID AND B.STOKID = H.STOKID "
                              "WHERE FATURAID = :K ORDER BY H.ID")
                   .arg(stem),
               &rows, key);
    for (; !rows.eof(); rows.next()) {
        TFaturaSatirObject line;
        line.StokKodu = rows.asString(QStringLiteral("STOKKODU"));
        line.Cinsi = rows.asString(QStringLiteral("CINSI"));
        line.stokID = rows.asInteger(QStringLiteral("SKARTNO"));
        line.BirimAdi = rows.asString(QStringLiteral("BIRIMADI"));
        line.BirimID = rows.asInteger(QStringLiteral("BKARTNO"));
        line.Carpan = rows.asDouble(QStringLiteral("CARPAN"));
        line.KDV = rows.asDouble(QStringLiteral("KDV"));
        // The stored KDV, OTV and discount amounts of a line are starting values: the closing
        // ToplamHesapla works them out again from quantity, price and percents.
        line.KDVT = rows.asDouble(QStringLiteral("KDVTUTARI"));
        line.Miktari = rows.asDouble(QStringLiteral("MIKTARI"));
        line.Fiyati = rows.asDouble(QStringLiteral("FIYATI"));
        line.Isk1 = rows.asDouble(QStringLiteral("ISKONTO1"));
        line.Isk2 = rows.asDouble(QStringLiteral("ISKONTO2"));
        line.Isk3 = rows.asDouble(QStringLiteral("ISKONTO3"));
        line.Isk4 = rows.asDouble(QStringLiteral("ISKONTO4"));
        line.IskT = rows.asDouble(QStringLiteral("ISKONTOTOPLAMI"));
        line.OTV = rows.asDouble(QStringLiteral("OTVYUZDE"));
        line.OTVT = rows.asDouble(QStringLiteral("OTVTUTARI"));
        line.OkumaSayisi = rows.asInteger(QStringLiteral("OKUMASAYISI"));
        SatirEkle(line);
    }

    Query header;
    m_dm.openQ(QStringLiteral("SELECT * FROM TBL%1BASLIK WHERE KARTNO = :K").arg(stem), &header, key);
    FCariKart.FKartNo = header.asInteger(QStringLiteral("CARIID"));
    fields.isky1 = FormatTwoDecimalsDot(header.asDouble(QStringLiteral("ALTISKONTO1Y")));
    fields.isky2 = FormatTwoDecimalsDot(header.asDouble(QStringLiteral("ALTISKONTO2Y")));
    fields.iskt1 = FormatTwoDecimalsDot(header.asDouble(QStringLiteral("ALTISKONTO1")));
    fields.iskt2 = FormatTwoDecimalsDot(header.asDouble(QStringLiteral("ALTISKONTO2")));
    fields.ok1 = header.asString(QStringLiteral("OZELKOD1"));
    fields.ok2 = header.asString(QStringLiteral("OZELKOD2"));
    fields.belgeNo = header.asString(QStringLiteral("BELGENO"));
    // Recomputes iskt1 and iskt2 from the percents, replacing the amounts just read: 10.00 percent
    // on lines worth 200 after their own discounts gives 20.00.
    ToplamHesapla(true);
}

} // namespace vl::client
