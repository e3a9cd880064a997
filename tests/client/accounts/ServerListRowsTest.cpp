// Record streams of the server turned into grid texts.

#include "client/accounts/ServerListRows.h"

#include "records/DayNumber.h"
#include "records/RecordLayouts.h"
#include "records/RecordStream.h"
#include "records/TextFields.h"

#include <gtest/gtest.h>

namespace vl::client {
namespace {

using namespace records;

// Column 1 shows HAREKETADI, or ISLEMADI when that is empty. With both empty the cell stays empty,
// and the row is still listed.
TEST(ServerListRows, TheDetailedStatementFallsBackToTheOtherOperationName)
{
    struct Case {
        const char* named;   // the operation's own name (HAREKETADI)
        const char* general; // ISLEMADI
        const char* shown;
    };
    const Case cases[] = {
        {"Satış Faturası", "FATURA", "Satış Faturası"},
        {"", "Tahsilat", "Tahsilat"},
        {"", "", ""},
    };
    QByteArray stream;
    for (const Case& c : cases) {
        // Fields not set below stay zero, which is why the expected row ends in 0.00 and an empty
        // text.
        auto r = zeroed<TDetayEkstreRecord>();
        r.TARIH = toDayNumber(QDate(2024, 3, 5));
        StrToShortWideArray(QString::fromUtf8(c.named), r.HAREKETADI);
        StrToShortWideArray(QString::fromUtf8(c.general), r.ISLEMADI);
        StrToWideArray(QStringLiteral("Çay"), r.MALINCINSI);
        r.MIKTAR = 2;
        r.BIRIMFIYATI = 1234.5;
        r.BORC = 2469;
        appendRecord(stream, r);
    }
    const ServerList list = ServerListRows::detayliEkstre(stream);
    ASSERT_EQ(list.rows.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.rows[i][1], QString::fromUtf8(cases[i].shown));
    }
    // The formatting is checked on the first record: a day number becomes dd.MM.yyyy, and 2 *
    // 1234.5 = 2469 gets a thousands comma and two decimals.
    EXPECT_EQ(list.rows[0],
              (QStringList{QStringLiteral("05.03.2024"), QStringLiteral("Satış Faturası"), QStringLiteral("Çay"),
                           QStringLiteral("2.00"), QStringLiteral("1,234.50"), QStringLiteral("2,469.00"),
                           QStringLiteral("0.00"), QString()}));
}

TEST(ServerListRows, InvoiceLinesShowPriceTimesQuantityAndSumTheSentAmounts)
{
    QByteArray stream;
    // The first line's sent amount, 27, is below 10 * 3 = 30. The row must show 30.00, while the
    // subtotal adds what was sent: 27 + 10 = 37, not 40.
    for (const auto& [fiyat, miktar, tutari] : {std::tuple{10.0, 3.0, 27.0}, {2.5, 4.0, 10.0}}) {
        auto r = zeroed<TFaturaDetayRecord>();
        StrToWideArray(QStringLiteral("ST-1"), r.STOKKODU);
        r.FIYATI = fiyat;
        r.MIKTARI = miktar;
        r.TUTARI = tutari;
        r.ISKONTO1 = 10;
        appendRecord(stream, r);
    }
    // A tail too short for a whole record must add neither a row nor an amount.
    stream.append(QByteArray(100, 'x'));
    const ServerList list = ServerListRows::faturaDetay(stream);
    ASSERT_EQ(list.rows.size(), 2);
    EXPECT_EQ(list.rows[0][5], QStringLiteral("30.00"));
    EXPECT_EQ(list.rows[0][6], QStringLiteral("10.00"));
    EXPECT_EQ(ServerListRows::faturaAraToplam(stream), QStringLiteral("Ara Toplam: 37.00"));
    // An empty stream gives no label at all, not a subtotal of 0.00.
    EXPECT_EQ(ServerListRows::faturaAraToplam({}), QString());
}

} // namespace
} // namespace vl::client
