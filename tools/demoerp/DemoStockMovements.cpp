/*
 * Turns each stock change into one STOKHAREKET row and keeps two running sums. startCard sets the
 * card whose id, unit and prices the following write calls copy into their rows, so it must come
 * before the first write of each card. The card's sum restarts there, while the summary's goes on
 * over all cards.
 */
#include "demoerp/DemoStockMovements.h"

namespace vl::tools {

// m_keys is built without a count, because the caller's random draws decide how many movements
// there will be.
DemoStockMovements::DemoStockMovements(DemoContext& context)
    : m_context(context)
    , m_insert(context.db, QStringLiteral("STOKHAREKET"),
               {QStringLiteral("IDSTOKHAREKET"),
                QStringLiteral("IDFIRMA"),
                QStringLiteral("IDALISSATIS"),
                QStringLiteral("IDSTOK"),
                QStringLiteral("GIREN"),
                QStringLiteral("CIKAN"),
                QStringLiteral("BIRIM"),
                QStringLiteral("BIRIMFIYATI"),
                QStringLiteral("IDPARABIRIM"),
                QStringLiteral("ACIKLAMA"),
                QStringLiteral("KDVDURUMU"),
                QStringLiteral("ISKONTO"),
                QStringLiteral("ISKONTODURUMU"),
                QStringLiteral("KDV"),
                QStringLiteral("ALISSATISDURUMU"),
                QStringLiteral("INSDATE"),
                QStringLiteral("INSUSER"),
                QStringLiteral("IDDEPO"),
                QStringLiteral("DEVIR"),
                QStringLiteral("TARIH"),
                QStringLiteral("DEPOTRANSFER"),
                QStringLiteral("FIRECIKIS"),
                QStringLiteral("IDPLASIYER"),
                QStringLiteral("DEPOTRANSFERNO"),
                QStringLiteral("IDKENDIPB"),
                QStringLiteral("KURDEGERI"),
                QStringLiteral("CAPRAZKUR"),
                QStringLiteral("IDSATISSIRANO"),
                QStringLiteral("BIRIM2"),
                QStringLiteral("BIRIM2CARPAN"),
                QStringLiteral("INDIRIMYAPILAMAZ"),
                QStringLiteral("SIRANO"),
                QStringLiteral("IKRAM"),
                QStringLiteral("SATISFIYATI")})
    , m_keys(context.db, QStringLiteral("STOKHAREKET_GEN"))
{
}

// Resetting the sum matters: the waste movement is sized from it and would otherwise include the
// previous card's stock.
void DemoStockMovements::startCard(const Card& card)
{
    m_card = card;
    m_onHand = 0;
}

void DemoStockMovements::write(qint32 depotId, qint64 in, qint64 out, const QString& text, const QDate& day, Kind kind)
{
    // Held in a variable because the row uses it twice, as IDSTOKHAREKET and as IDSATISSIRANO.
    const qint32 key = m_keys.next();
    // Values follow the constructor's column order. Opening sets DEVIR and Waste sets FIRECIKIS;
    // Count sets neither.
    m_insert.insert({
        key,
        -1,
        -1,
        m_card.id,
        demoQuantity(in),
        demoQuantity(out),
        m_card.mainUnit,
        demoMoney(m_card.purchasePrice),
        0,
        text,
        1,
        0.0,
        0,
        double(m_card.kdv),
        out > 0 ? 1 : 0,
        demoMoment(day, 8 * 60 + 30),
        QStringLiteral("ADMIN"),
        depotId,
        kind == Kind::Opening ? 1 : 0,
        day,
        0,
        kind == Kind::Waste ? 1 : 0,
        -1,
        -1,
        0,
        1.0,
        1.0,
        key,
        m_card.mainUnit,
        1.0,
        0,
        0,
        0,
        demoMoney(m_card.salePrice),
    });
    // Updated after the insert, so a row that throws is not counted. Both sums remain scaled by
    // kQuantityScale.
    m_onHand += in - out;
    m_context.summary.stockQuantity += in - out;
    ++m_context.summary.stockMovements;
}

} // namespace vl::tools
