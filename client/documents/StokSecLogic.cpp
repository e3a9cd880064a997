/*
 * Finds stock units with one query, prices each hit for the document and remembers which one was
 * picked. SearchStock replaces the row list, and choose takes an index into the current one. The
 * pick is kept as two ids apart from the rows, so it outlives a later search, while row indexes do
 * not. Price texts depend on the user and display setting read at construction.
 */
#include "client/documents/StokSecLogic.h"

#include "client/core/db/ListSort.h"
#include "client/core/db/Query.h"
#include "client/core/db/TurkishSql.h"
#include "client/core/db/TvlDM.h"
#include "client/core/pricing/UnitPrice.h"
#include "client/core/texts/NumberTexts.h"
#include "client/documents/StockOnHand.h"

namespace vl::client {

namespace {

QString pictureText(double value)
{
    return formatPicture(QStringLiteral("#,#0.#0"), value);
}

} // namespace

StokSecLogic::StokSecLogic(TvlDM& dm, StockPricing pricing)
    : m_dm(dm)
    , m_pricing(std::move(pricing))
    , m_user(dm.activeUser())
    , m_ekranFiyat(readEkranFiyat(dm))
{
}

const QList<StokSecRow>& StokSecLogic::SearchStock(const std::optional<QString>& text)
{
    m_rows.clear();
    const ListPriceSql price = listPriceSql(m_pricing.side(), m_pricing.group(m_user), QStringLiteral("D"));
    const StockOnHandSql stock = stockOnHandSql(m_user);
    // The depot condition always heads the list, so the text condition only ever follows it with
    // AND.
    QStringList where = {stock.inDepot};
    QVariantMap params = stock.params;
    // An empty text is not the same as none: it still adds the KARTNO condition, which a missing
    // text leaves out. Both comparisons share the one bound TEXT value.
    if (text) {
        where.append(QStringLiteral("COALESCE(S.KARTNO, 0) > 0 AND (%1 OR %2)")
                         .arg(TurkishSql::like(QStringLiteral("S.STOKKODU"), QStringLiteral("TEXT")),
                              TurkishSql::like(QStringLiteral("S.CINSI"), QStringLiteral("TEXT"))));
        params.insert(QStringLiteral("TEXT"), QLatin1Char('%') + *text + QLatin1Char('%'));
    }
    // Read once before the loop and without a group filter, since a search can hit cards of any
    // group. Without a book, unitPrice is handed a null pointer.
    const std::optional<ProtokolPriceBook> protokol = m_pricing.priceBook(m_dm);
    Query q;
    // Units that agree in stock code, name and unit name collapse into one row, so the ids of only
    // one of them can be chosen.
    m_dm.openQ(QStringLiteral("SELECT S.KARTNO AS SKARTNO, S.STOKKODU, S.CINSI, B.BARKOD, COALESCE(S.KDV, 0) AS KDV, "
                              "COALESCE(S.KDVDAHIL, 0) AS KDVDAHIL, B.KARTNO AS BKARTNO, B.BIRIMADI, "
                              "COALESCE(B.CARPAN, 1) AS CARPAN, %1 AS FIYATI, %2 AS DEPO "
                              "FROM TBLBIRIMLEREX B LEFT OUTER JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID%3%4 "
                              "WHERE %5 GROUP BY S.STOKKODU, S.CINSI, B.BIRIMADI ORDER BY %6")
                   .arg(price.price, stock.onHand, price.join, stock.join, where.join(QStringLiteral(" AND ")),
                        TurkishSql::orderBy(StokSortField(m_user.FStokSirala))),
               &q, params);
    // Each column is found once: looking names up in every row of a full
    // list cost as much as reading it.
    const int skartno = q.fieldIndex(QStringLiteral("SKARTNO"));
    const int bkartno = q.fieldIndex(QStringLiteral("BKARTNO"));
    const int cinsi = q.fieldIndex(QStringLiteral("CINSI"));
    const int stokKodu = q.fieldIndex(QStringLiteral("STOKKODU"));
    const int birimAdi = q.fieldIndex(QStringLiteral("BIRIMADI"));
    const int carpan = q.fieldIndex(QStringLiteral("CARPAN"));
    const int depo = q.fieldIndex(QStringLiteral("DEPO"));
    const int kdvColumn = q.fieldIndex(QStringLiteral("KDV"));
    const int fiyati = q.fieldIndex(QStringLiteral("FIYATI"));
    const int kdvDahil = q.fieldIndex(QStringLiteral("KDVDAHIL"));
    m_rows.reserve(q.recordCount());
    for (; !q.eof(); q.next()) {
        StokSecRow row;
        row.stokID = q.asInteger(skartno);
        row.birimID = q.asInteger(bkartno);
        row.cinsi = q.asString(cinsi);
        row.stokKodu = q.asString(stokKodu);
        row.birimAdi = q.asString(birimAdi);
        row.carpan = q.asDouble(carpan);
        row.depo = q.asDouble(depo);
        const double kdv = q.asDouble(kdvColumn);
        TFaturaSatirObject priced = m_pricing.unitPrice(protokol ? &*protokol : nullptr, row.stokID, row.birimID,
                                                        q.asDouble(fiyati), q.asInteger(kdvDahil) != 0, kdv);
        // The discounts come off one after the other, in place, and before shownPrice, which
        // therefore works on the net price. Only the discounts unitPrice returns are used; this
        // class holds no customer to take others from.
        double net = priced.Fiyati;
        for (double discount : {priced.Isk1, priced.Isk2, priced.Isk3, priced.Isk4})
            TvlDM::IskontoDus(net, discount);
        // The number is kept beside its text, so a caller needing the price does not have to parse
        // the formatted form.
        row.fiyati = m_pricing.shownPrice(net, kdv, m_ekranFiyat);
        row.fiyatText = pictureText(row.fiyati) + QLatin1Char(' ') + m_pricing.FDovizName;
        row.detailText =
            QStringLiteral(" Çrp: %1 Dp: %2 %3").arg(pictureText(row.carpan), pictureText(row.depo), row.birimAdi);
        m_rows.append(row);
    }
    return m_rows;
}

// Copies the ids instead of keeping the index, because the next search clears the rows.
void StokSecLogic::choose(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_stokKartNo = m_rows.at(row).stokID;
    m_birimKartNo = m_rows.at(row).birimID;
}

} // namespace vl::client
