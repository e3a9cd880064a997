/*
 * Turns the server's sales proposal into rows to show, and typed quantities into request lines.
 * The reply's bytes come from fetch; FillProposal decodes them, loads them into a temporary table,
 * joins that with the units and the stock on hand, and rebuilds m_rows from the result. chosen
 * then matches the typed texts to m_rows by position, so the texts must belong to the rows of the
 * latest FillProposal.
 */
#include "client/documents/TalepSatislarLogic.h"

#include "client/core/db/DbTransaction.h"
#include "client/core/db/ListSort.h"
#include "client/core/db/Query.h"
#include "client/core/db/TurkishSql.h"
#include "client/core/db/TvlDM.h"
#include "client/core/remote/SetUpFromSettings.h"
#include "client/core/texts/NumberTexts.h"
#include "client/documents/StockOnHand.h"

#include "records/RecordLayouts.h"
#include "records/RecordStream.h"

#include <stdexcept>

namespace vl::client {

namespace {

QString amountText(const char* label, double amount, const QString& unit)
{
    return QString::fromUtf8(label) + formatPicture(QStringLiteral("#,#0"), amount) + QLatin1Char(' ') + unit;
}

} // namespace

TalepSatislarLogic::TalepSatislarLogic(TvlDM& dm)
    : m_dm(dm)
{
}

// Static and with a client of its own, so it touches no rows while the GUI thread shows them.
QByteArray TalepSatislarLogic::fetch(TvlDM& dm, int timeoutMs)
{
    const TActiveUser user = dm.activeUser();
    TvlClient client;
    setUpFromSettings(client, dm, timeoutMs);
    client.testConnection();
    return client.vlServerMethodsClient().createTalepFatura(user.FDepo, user.FPersonel);
}

void TalepSatislarLogic::FillProposal(const QByteArray& reply)
{
    QList<QVariantList> proposal;
    // The values stand in the order of the INSERT's three placeholders below; change both
    // together.
    for (const records::TTalepSatirRecord& r : records::readRecords<records::TTalepSatirRecord>(reply))
        proposal.append({r.BIRIMID, r.STOKID, r.MIKTAR});
    const TActiveUser user = m_dm.activeUser();
    QString sort;
    try {
        sort = StokSortField(user.FStokSirala);
    } catch (const std::out_of_range&) {
        sort = StokSortField(0);
    }
    // The stock expression, its join and its bound parameters belong together: all three must go
    // into the same statement.
    const StockOnHandSql onHand = stockOnHandSql(user);
    // Declared outside the transaction's block because the rows are read after the commit.
    Query q;
    {
        DbTransaction transaction(m_dm);
        m_dm.ExecQ(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS TALEPONERI (BIRIMID INTEGER, STOKID INTEGER, "
                                  "MIKTAR REAL)"),
                   false);
        // The temporary table outlives this call on its connection, so it is emptied before use as
        // well as after; leftover rows would be added to the new proposal's quantities.
        m_dm.ExecQ(QStringLiteral("DELETE FROM TALEPONERI"), false);
        m_dm.ExecBatch(QStringLiteral("INSERT INTO TALEPONERI (BIRIMID, STOKID, MIKTAR) VALUES (?, ?, ?)"), proposal);
        // Starts from the units, so one without a proposal still gets a row, with 0. The proposal
        // is summed per unit before the join: two records of 3 and 4 for one unit give one row of
        // 7, where a plain join would give two rows. Units whose stock card does not exist are
        // left out, and B.KARTNO settles the order among equal sort values.
        m_dm.openQ(QStringLiteral("SELECT B.KARTNO AS BIRIMID, B.STOKID, S.CINSI, COALESCE(A.MIKTAR, 0) AS MIKTAR, "
                                  "B.BIRIMADI, %1 AS DEPO FROM TBLBIRIMLEREX B "
                                  "LEFT OUTER JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID%2 "
                                  "LEFT OUTER JOIN (SELECT BIRIMID, STOKID, SUM(MIKTAR) AS MIKTAR FROM TALEPONERI "
                                  "GROUP BY BIRIMID, STOKID) A ON A.BIRIMID = B.KARTNO AND A.STOKID = B.STOKID "
                                  "WHERE B.KARTNO > 0 AND COALESCE(S.KARTNO, 0) > 0 ORDER BY %3, B.KARTNO")
                       .arg(onHand.onHand, onHand.join, TurkishSql::orderBy(QStringLiteral("S.") + sort)),
                   &q, onHand.params);
        m_dm.ExecQ(QStringLiteral("DELETE FROM TALEPONERI"), false);
        transaction.commit();
    }
    // Cleared only once the SQL has succeeded, so a database error above leaves the previous rows
    // in place.
    m_rows.clear();
    for (; !q.eof(); q.next()) {
        TalepOneriRow row;
        row.birimID = q.asInteger(QStringLiteral("BIRIMID"));
        row.stokID = q.asInteger(QStringLiteral("STOKID"));
        row.cinsi = q.asString(QStringLiteral("CINSI"));
        row.birimAdi = q.asString(QStringLiteral("BIRIMADI"));
        row.miktar = q.asDouble(QStringLiteral("MIKTAR"));
        row.depo = q.asDouble(QStringLiteral("DEPO"));
        row.satisText = amountText("Satış : ", row.miktar, row.birimAdi);
        row.depoText = amountText("Depo : ", row.depo, row.birimAdi);
        m_rows.append(row);
    }
}

QList<TSiparisObject> TalepSatislarLogic::chosen(const QStringList& adetTexts) const
{
    QList<TSiparisObject> chosen;
    // Stops at the shorter of the two lists; rows without a text count as not chosen.
    for (int i = 0; i < m_rows.size() && i < adetTexts.size(); ++i) {
        // Rounded before the test, so 0.004 becomes 0 and adds no line, while 0.006 becomes 0.01
        // and does.
        const double quantity = RoundToDecimals(2, SafeStrToFloat(adetTexts[i]));
        if (quantity > 0)
            chosen.append({.FStokKartNo = m_rows[i].stokID, .FBirimKartNo = m_rows[i].birimID, .FMiktar = quantity});
    }
    return chosen;
}

} // namespace vl::client
