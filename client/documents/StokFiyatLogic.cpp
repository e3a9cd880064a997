/*
 * Loads four sale prices of one unit as display texts, parses four edited texts into a record, and
 * pushes that record first to the server and then to the local row. The record is what links the
 * steps: read fills it and change sends it, so change belongs after a read that returned no
 * message. Without one it sends the zeroed record the object starts with. show touches only the
 * display texts.
 */
#include "client/documents/StokFiyatLogic.h"

#include "client/core/db/DbError.h"
#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"
#include "client/core/remote/RemoteError.h"
#include "client/core/remote/SetUpFromSettings.h"
#include "client/core/texts/ConvertError.h"
#include "client/core/texts/NumberTexts.h"

#include "records/RecordStream.h"

namespace vl::client {

StokFiyatLogic::StokFiyatLogic(TvlDM& dm, int stokID, int birimID, int timeoutMs)
    : m_dm(dm)
    , m_stokID(stokID)
    , m_birimID(birimID)
    , m_timeoutMs(timeoutMs)
{
}

void StokFiyatLogic::show()
{
    Query q;
    // The condition on B.KARTNO also drops rows the outer join would fill with nulls, so a card
    // without this unit yields no row.
    m_dm.openQ(QStringLiteral("SELECT S.STOKKODU, S.CINSI, B.SATISFIYATI1, B.SATISFIYATI2, B.SATISFIYATI3, "
                              "B.SATISFIYATI4 FROM TBLSTOKLAR S "
                              "LEFT OUTER JOIN TBLBIRIMLEREX B ON B.STOKID = S.KARTNO "
                              "WHERE S.KARTNO = :STOK AND B.KARTNO = :BIRIM LIMIT 1"),
               &q, {{QStringLiteral("STOK"), m_stokID}, {QStringLiteral("BIRIM"), m_birimID}});
    if (q.eof())
        return;
    m_stokKodu = q.asString(QStringLiteral("STOKKODU"));
    m_cinsi = q.asString(QStringLiteral("CINSI"));
    // The column name is built from the index: 0 reads SATISFIYATI1, 3 reads SATISFIYATI4.
    for (std::size_t i = 0; i < m_prices.size(); ++i)
        m_prices[i] =
            formatPicture(QStringLiteral("#,#0.###0"), q.asDouble(QStringLiteral("SATISFIYATI%1").arg(i + 1)));
}

std::optional<FormMessage> StokFiyatLogic::read(const std::array<QString, 4>& texts)
{
    // Parsing goes into a local array first, so a bad third text cannot leave the record with two
    // new prices and two old ones.
    std::array<double, 4> values{};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        try {
            values[i] = ReadTypedNumber(QStringLiteral("%1. Satış Fiyatı").arg(i + 1), texts[i], {.negative = true});
        } catch (const ConvertError& e) {
            return FormMessage{QStringLiteral("Hata"), e.message()};
        }
    }
    m_record = records::zeroed<records::TStokFiyatRecord>();
    m_record.SATISFIYATI1 = values[0];
    m_record.SATISFIYATI2 = values[1];
    m_record.SATISFIYATI3 = values[2];
    m_record.SATISFIYATI4 = values[3];
    return std::nullopt;
}

StokFiyatLogic::Result StokFiyatLogic::change()
{
    TvlClient client;
    try {
        // A separate try block keeps a failed connection test (NotReached) apart from a
        // RemoteError raised by the price call itself (Failed).
        setUpFromSettings(client, m_dm, m_timeoutMs);
        client.testConnection();
    } catch (const RemoteError& e) {
        return {Outcome::NotReached, e.message()};
    }
    QByteArray stream;
    records::appendRecord(stream, m_record);
    try {
        client.vlServerMethodsClient().stokFiyatDegistir(m_stokID, m_birimID, stream);
        // Only the local copy is rounded: 12.34567 is stored as 12.3457, while the stream carries
        // the value as typed.
        m_dm.ExecQ(
            QStringLiteral("UPDATE TBLBIRIMLEREX SET SATISFIYATI1 = ROUND(:F1, 4), SATISFIYATI2 = ROUND(:F2, 4), "
                           "SATISFIYATI3 = ROUND(:F3, 4), SATISFIYATI4 = ROUND(:F4, 4) WHERE KARTNO = :BIRIM"),
            false, nullptr,
            {{QStringLiteral("F1"), m_record.SATISFIYATI1},
             {QStringLiteral("F2"), m_record.SATISFIYATI2},
             {QStringLiteral("F3"), m_record.SATISFIYATI3},
             {QStringLiteral("F4"), m_record.SATISFIYATI4},
             {QStringLiteral("BIRIM"), m_birimID}});
    } catch (const RemoteError& e) {
        return {Outcome::Failed, e.message()};
    } catch (const DbError& e) {
        // Reached only after the remote call has returned, so the server has already been given
        // the prices by then.
        return {Outcome::Failed, e.message()};
    }
    // The default Result means Changed with an empty message.
    return {};
}

} // namespace vl::client
