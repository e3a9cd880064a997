/*
 * Loads everything in the constructor: first the card's code and name, then its movements summed
 * per warehouse. The object is a snapshot afterwards, so fresh figures need a new one.
 */
#include "client/documents/DepoDagilimLogic.h"

#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"
#include "client/core/texts/NumberTexts.h"

namespace vl::client {

DepoDagilimLogic::DepoDagilimLogic(TvlDM& dm, int stokID)
{
    const QVariantMap stok = {{QStringLiteral("STOK"), stokID}};
    Query card;
    dm.openQ(QStringLiteral("SELECT STOKKODU, CINSI FROM TBLSTOKLAR WHERE KARTNO = :STOK"), &card, stok);
    m_stokKodu = card.asString(QStringLiteral("STOKKODU"));
    m_cinsi = card.asString(QStringLiteral("CINSI"));

    Query spread;
    // COALESCE counts an empty side as 0, so movements of 10 in and 3 out give 7. The outer join
    // keeps movements whose DEPOID matches no warehouse; their KOD and ACIKLAMA are null.
    dm.openQ(QStringLiteral("SELECT D.KOD, D.ACIKLAMA, SUM(COALESCE(A.GIREN, 0) - COALESCE(A.CIKAN, 0)) AS MIKTAR "
                            "FROM STOKHAREKET A LEFT OUTER JOIN TBLDEPOLAR D ON D.KARTNO = A.DEPOID "
                            "WHERE A.STOKID = :STOK GROUP BY D.KOD, D.ACIKLAMA, A.STOKID ORDER BY D.KOD"),
             &spread, stok);
    for (; !spread.eof(); spread.next())
        m_rows.append({spread.asString(QStringLiteral("KOD")), spread.asString(QStringLiteral("ACIKLAMA")),
                       spread.asDouble(QStringLiteral("MIKTAR"))});
}

QString DepoDagilimLogic::miktarText(double miktar)
{
    return formatPicture(QStringLiteral(",0.00"), miktar);
}

} // namespace vl::client
