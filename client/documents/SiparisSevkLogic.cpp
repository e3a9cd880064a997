/*
 * Matches scanned goods against the open lines of one order and stores what is dispatched per
 * order line. FormShow loads m_order, so FSiparisID must be set before it. After that the base
 * class calls CanSetQuantity and LineRemoved as count lines change; both go through allocate,
 * which rewrites Okunan on the order lines of that stock. The display texts and OnSave read
 * Okunan, so they follow the latest allocation.
 */
#include "client/documents/SiparisSevkLogic.h"

#include "client/core/db/DbError.h"
#include "client/core/db/DbTransaction.h"
#include "client/core/db/LocalInsert.h"
#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"
#include "client/core/texts/NumberTexts.h"
#include "client/documents/SayimUi.h"

#include <algorithm>

namespace vl::client {

namespace {

// Quantities closer than this are equal: a scale's three decimals divided by a multiplier.
constexpr double kTolerance = 1e-7;

// A multiplier of zero or less counts as 1, so quantities pass unchanged and the division in
// allocate never meets a zero.
double carpanOf(double carpan)
{
    return carpan > 0 ? carpan : 1;
}

QString amount(double value)
{
    return formatPicture(QStringLiteral("#,#0.#0"), value);
}

} // namespace

QString SiparisSevkLogic::caption() const
{
    return QStringLiteral("Sipariş Sevk");
}

void SiparisSevkLogic::FormShow()
{
    SayimLogic::FormShow();
    Query q;
    m_dm.openQ(QStringLiteral("SELECT S.BELGENO, C.FIRMAADI FROM TBLBEKLEYENSIPARIS S "
                              "LEFT OUTER JOIN TBLCARI C ON C.KARTNO = S.CARIID WHERE S.SIPARISID = :S ORDER BY S.ID "
                              "LIMIT 1"),
               &q, {{QStringLiteral("S"), FSiparisID}});
    fields.sayimAdi = q.eof()
        ? QString()
        : q.asString(QStringLiteral("BELGENO")) + QStringLiteral(" - ") + q.asString(QStringLiteral("FIRMAADI"));
    LoadOrderLines();
}

void SiparisSevkLogic::LoadOrderLines()
{
    Query q;
    m_dm.openQ(QStringLiteral("SELECT S.*, ST.CINSI, B.CARPAN FROM BEKLEYENSIPARIS S "
                              "LEFT OUTER JOIN TBLSTOKLAR ST ON ST.KARTNO = S.STOKID "
                              "LEFT OUTER JOIN TBLBIRIMLEREX B ON B.KARTNO = S.BIRIMID AND B.STOKID = S.STOKID "
                              "WHERE S.MIKTAR > S.SEVK AND S.SIPARISID = :S ORDER BY S.ID"),
               &q, {{QStringLiteral("S"), FSiparisID}});
    m_order.clear();
    for (; !q.eof(); q.next()) {
        OrderLine line;
        line.data.Siparis = q.asDouble(QStringLiteral("MIKTAR"));
        line.data.Sevk = q.asDouble(QStringLiteral("SEVK"));
        line.data.Fiyat = q.asDouble(QStringLiteral("FIYAT"));
        line.data.CariID = q.asInteger(QStringLiteral("CARIID"));
        line.data.SatirID = q.asInteger(QStringLiteral("SATIRID"));
        line.data.StokID = q.asInteger(QStringLiteral("STOKID"));
        line.data.BirimID = q.asInteger(QStringLiteral("BIRIMID"));
        line.data.KDV = q.asInteger(QStringLiteral("KDV"));
        line.cinsi = q.asString(QStringLiteral("CINSI"));
        line.carpan = carpanOf(q.asDouble(QStringLiteral("CARPAN")));
        m_order.append(line);
    }
}

QString SiparisSevkLogic::orderBottomText(int index) const
{
    const TSevkData& d = m_order.at(index).data;
    return QStringLiteral("Sipariş: ") + amount(d.Siparis) + QStringLiteral(", Sevk: ") + amount(d.Sevk + d.Okunan);
}

QString SiparisSevkLogic::orderRightText(int index) const
{
    const TSevkData& d = m_order.at(index).data;
    return amount(d.Siparis - d.Sevk - d.Okunan);
}

bool SiparisSevkLogic::allocate(const TFaturaSatirObject& Line, double Quantity, bool removed)
{
    const auto same = [&Line](const TFaturaSatirObject& l) {
        return l.BirimID == Line.BirimID && l.stokID == Line.stokID && l.Cinsi == Line.Cinsi;
    };
    double scanned = removed ? 0 : Quantity * carpanOf(Line.Carpan);
    // lines() may still hold Line at its old quantity, also during a removal, so the entry of the
    // same unit is left out; its new quantity is already in scanned.
    for (const TFaturaSatirObject& l : lines()) {
        if (l.stokID == Line.stokID && !same(l))
            scanned += l.Miktari * carpanOf(l.Carpan);
    }
    QList<int> matching;
    double expected = 0;
    for (int i = 0; i < m_order.size(); ++i) {
        const OrderLine& o = m_order[i];
        if (o.data.StokID == Line.stokID) {
            matching.append(i);
            expected += (o.data.Siparis - o.data.Sevk) * o.carpan;
        }
    }
    // Both refusals return before any Okunan is written, so the earlier allocation stays in force.
    if (matching.isEmpty()) {
        m_ui.message(QString::fromUtf8(kHata),
                     Line.Cinsi + QStringLiteral("\r\nSiparişte Bulunamadı\r\nÜrün Sevkedilemez"));
        return false;
    }
    if (scanned > expected + kTolerance) {
        m_ui.message(QString::fromUtf8(kHata),
                     Line.Cinsi + QStringLiteral("\r\nİçin Çok Fazla Miktar\r\nÜrün Sevkedilemez"));
        return false;
    }
    // Every matching line is written, even once scanned has run out, so a smaller quantity resets
    // the later lines to 0.
    for (const int i : matching) {
        OrderLine& o = m_order[i];
        const double take = std::min(scanned, (o.data.Siparis - o.data.Sevk) * o.carpan);
        o.data.Okunan = take > kTolerance ? take / o.carpan : 0;
        scanned -= take;
    }
    return true;
}

bool SiparisSevkLogic::CanSetQuantity(const TFaturaSatirObject& Line, double Quantity)
{
    return allocate(Line, Quantity, false);
}

// Called while the line is still in lines(); allocating without it frees its share of the order
// lines.
void SiparisSevkLogic::LineRemoved(const TFaturaSatirObject& Line)
{
    allocate(Line, 0, true);
}

void SiparisSevkLogic::OnSave()
{
    try {
        // One transaction covers all rows: a DbError leaves the block before commit, and closeForm
        // is reached only once the commit has gone through.
        DbTransaction transaction(m_dm);
        for (const OrderLine& o : m_order) {
            // Lines that were given nothing get no row. The MIKTAR stored below is in the order
            // line's own unit, because allocate has already divided by its CARPAN.
            if (o.data.Okunan <= 0)
                continue;
            LocalInsert row(QStringLiteral("TBLSIPARISSEVK"));
            row.add("CARIID", o.data.CariID)
                .add("SIPARISID", FSiparisID)
                .add("SATIRID", o.data.SatirID)
                .add("STOKID", o.data.StokID)
                .add("BIRIMID", o.data.BirimID)
                .add("KDV", o.data.KDV)
                .add("FIYAT", threeDecimalsText(o.data.Fiyat))
                .add("MIKTAR", threeDecimalsText(o.data.Okunan));
            m_dm.ExecQ(row.sql(), false, nullptr, row.params());
        }
        transaction.commit();
    } catch (const DbError&) {
        // Shown by the data module; nothing of the save is kept and the form stays open.
        return;
    }
    m_ui.closeForm(true);
}

} // namespace vl::client
