/*
 * Adapts the SayimLogic form to a request of goods: it loads a stored request, compares the
 * quantities with the vehicle's capacity and saves the lines as one header with detail rows. The
 * lines themselves are held by the base class. TotalChanged leaves its sum in m_toplam and OnSave
 * tests that member, so a save judges the total last reported and not a fresh count.
 */
#include "client/documents/TalepLogic.h"

#include "client/core/db/DbError.h"
#include "client/core/db/DbTransaction.h"
#include "client/core/db/LocalInsert.h"
#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"
#include "client/documents/SayimUi.h"

#include "core/Clock.h"

namespace vl::client {

namespace {

const QString kBilgi = QStringLiteral("Bilgi");

} // namespace

QString TalepLogic::caption() const
{
    return QStringLiteral("Talep Formu");
}

void TalepLogic::FormShow()
{
    SayimLogic::FormShow();
    // Without the COALESCE calls a null AD or SOYAD would make the whole joined name null.
    fields.sayimAdi = m_dm.GetDBValue(QStringLiteral("SELECT COALESCE(AD, '') || ' ' || COALESCE(SOYAD, '') "
                                                     "FROM TBLPERSONEL WHERE KARTNO = :P"),
                                      QString(), {{QStringLiteral("P"), m_dm.activeUser().FPersonel}})
                          .toString();
    if (editMode() || viewMode())
        TalepOku();
}

void TalepLogic::TalepOku()
{
    Query q;
    // Units are matched by unit and stock id together. The outer joins keep a detail line whose
    // unit row is gone, with nulls for its name and unit.
    m_dm.openQ(QStringLiteral("SELECT CINSI, D.MIKTAR, BX.KARTNO AS BIRIMID, BIRIMADI, BX.CARPAN, D.STOKID "
                              "FROM TBLTALEPDETAY D LEFT OUTER JOIN TBLTALEPBASLIK B ON D.BASLIKID = B.ID "
                              "LEFT OUTER JOIN TBLBIRIMLEREX BX ON D.BIRIMID = BX.KARTNO AND D.STOKID = BX.STOKID "
                              "LEFT OUTER JOIN TBLSTOKLAR S ON BX.STOKID = S.KARTNO WHERE B.ID = :K ORDER BY D.ID"),
               &q, {{QStringLiteral("K"), KartNo}});
    addRows(q);
}

// Card balances of 5, -3 and 2 give 7, not 4.
double TalepLogic::depotStock()
{
    // Balances per stock card, so a sale lowers its card's balance; only
    // the positive ones count, as goods actually on the vehicle.
    return m_dm
        .GetDBValue(QStringLiteral("SELECT COALESCE(SUM(BAKIYE), 0) FROM (SELECT SUM(GIREN - CIKAN) AS BAKIYE "
                                   "FROM STOKHAREKET WHERE DEPOID = :D GROUP BY STOKID) WHERE BAKIYE > 0"),
                    0, {{QStringLiteral("D"), m_dm.activeUser().FDepo}})
        .toDouble();
}

// The message looks at the request alone, while m_toplam also includes the goods on hand. With a
// capacity of 100, a Total of 70 and 40 on hand, no message appears and m_toplam becomes 110. A
// capacity of 0 or less turns the test off.
void TalepLogic::TotalChanged(double Total)
{
    m_toplam = Total + depotStock();
    const double capacity = m_dm.activeUser().FAracKapasite;
    if (capacity > 0 && Total > capacity)
        m_ui.message(kBilgi, QStringLiteral("Dikkat\r\r\nAraç Kapasitesi Aşıldı\rTalepleriniz Kontrol Edin"));
}

// Everything else in the options stays as the base class sets it.
StokListOptions TalepLogic::listOptions() const
{
    StokListOptions options = SayimLogic::listOptions();
    options.pricing.FaturaType = TFaturaType::ftAlinanSiparis;
    options.pricing.KDVDahil = true;
    return options;
}

// Only ids and the quantity are passed on; the prices and discounts of the chosen entries are not
// used, and entries without a unit id are skipped.
void TalepLogic::AddProposal(const QList<TSiparisObject>& chosen)
{
    for (const TSiparisObject& entry : chosen) {
        if (entry.FBirimKartNo > 0)
            AddByUnit(entry.FBirimKartNo, entry.FStokKartNo, entry.FMiktar);
    }
}

void TalepLogic::OnSave()
{
    const TActiveUser user = m_dm.activeUser();
    // A user with FFazlaTalep may save above the capacity.
    if (!user.FFazlaTalep && user.FAracKapasite > 0 && m_toplam > user.FAracKapasite) {
        m_ui.message(kBilgi,
                     QStringLiteral("Dikkat\r\r\nAraç Kapasitesi Aşıldı\rTalep Saklanamaz\rTalepleriniz Kontrol Edin"));
        return;
    }
    try {
        DbTransaction transaction(m_dm);
        // An edit is stored as delete and insert, so the header may get a different ID. If all
        // lines were removed, the deletes still run and the request disappears.
        if (editMode() && KartNo > 0) {
            const QVariantMap key = {{QStringLiteral("K"), KartNo}};
            m_dm.ExecQ(QStringLiteral("DELETE FROM TBLTALEPBASLIK WHERE ID = :K"), false, nullptr, key);
            m_dm.ExecQ(QStringLiteral("DELETE FROM TBLTALEPDETAY WHERE BASLIKID = :K"), false, nullptr, key);
        }
        if (!lines().isEmpty()) {
            LocalInsert header(QStringLiteral("TBLTALEPBASLIK"));
            header.add("TARIH", vl::Clock::today().toString(QStringLiteral("yyyy-MM-dd")))
                .add("SENDSERVER", 0)
                .add("PLASIYER", user.FPersonel);
            m_dm.ExecQ(header.sql(), false, nullptr, header.params());
            // The details need the new header's ID. Reading the highest one works only directly
            // after the insert, within the same transaction, and while new IDs are the largest.
            const int id =
                m_dm.GetDBValue(QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM TBLTALEPBASLIK"), 0).toInt();
            for (const TFaturaSatirObject& line : lines()) {
                LocalInsert row(QStringLiteral("TBLTALEPDETAY"));
                row.add("BASLIKID", id)
                    .add("STOKID", line.stokID)
                    .add("BIRIMID", line.BirimID)
                    .add("MIKTAR", threeDecimalsText(line.Miktari));
                m_dm.ExecQ(row.sql(), false, nullptr, row.params());
            }
        }
        transaction.commit();
    } catch (const DbError&) {
        // Shown by the data module; nothing of the save is kept and the form stays open.
        return;
    }
    // Reached only after the commit; a refused or failed save has returned before this.
    m_ui.closeForm(true);
}

} // namespace vl::client
