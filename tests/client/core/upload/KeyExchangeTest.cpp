// The rewriting of device keys with the server's: every table that refers to
// the card, the kilometre rows' marker left alone, and the units of a card.

#include "client/core/upload/KeyExchange.h"
#include "client/core/ClientTestSupport.h"
#include "client/core/db/LocalSchema.h"

#include <gtest/gtest.h>

namespace {

using namespace vl::client;
using vl::test::ClientHome;

// Every table of the schema with a column of that name.
QStringList tablesWith(const QString& column)
{
    QStringList out;
    // Reads the schema itself instead of a fixed list, so a table added later with such a column
    // is tested without a change here.
    for (const LocalSchema::Table& t : LocalSchema::tables()) {
        for (const QString& definition : t.columns) {
            if (LocalSchema::columnName(definition) == column)
                out.append(t.name);
        }
    }
    return out;
}

TEST(KeyExchange, ACustomersServerKeyReplacesItsDeviceKeyInEveryTable)
{
    ClientHome home;
    home.insert(QStringLiteral("TBLCARI"), {{QStringLiteral("KARTNO"), -3}});
    const QStringList tables = tablesWith(QStringLiteral("CARIID"));
    // Documents, collections, visits, GPS points, log rows, deliveries, regions ...
    EXPECT_GE(tables.size(), 20);
    // One row in each table, so every table must show exactly one move. The lower bound above
    // keeps the loops from passing on an empty list.
    for (const QString& t : tables)
        home.insert(t, {{QStringLiteral("CARIID"), -3}});
    // Another device key, which the exchange must leave alone.
    home.insert(QStringLiteral("TBLSATFATBASLIK"), {{QStringLiteral("CARIID"), -4}});
    // The day-close row's customer is a marker that must stay, and so is a
    // transfer's, which names no customer.
    home.dm().saveLog(0, 999, 7, -3, 100, 0, 0, 0);
    // TBLLOG now holds two rows with -3: the ordinary one moves and the MODUL 999 one stays, so it
    // ends with one of each. The transfer's single row stays, which gives 1 left and 0 moved.
    const auto isMarker = [](const QString& t) {
        return t == QLatin1String("TBLLOG") || t == QLatin1String("TBLDEPOHAREKETBASLIK");
    };

    KeyExchange(home.dm()).replaceCustomerKey(-3, 812);

    EXPECT_EQ(home.count(QStringLiteral("SELECT KARTNO FROM TBLCARI")), 812);
    for (const QString& t : tables) {
        const qint64 left = home.count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CARIID = -3").arg(t));
        EXPECT_EQ(left, isMarker(t) ? 1 : 0) << t.toStdString();
        const qint64 moved = home.count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CARIID = 812").arg(t));
        EXPECT_EQ(moved, t == QLatin1String("TBLDEPOHAREKETBASLIK") ? 0 : 1) << t.toStdString();
    }
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATBASLIK WHERE CARIID = -4")), 1);
}

TEST(KeyExchange, AStockCardsKeysReplaceItsDeviceKeysAndItsUnitsFollow)
{
    ClientHome home;
    // Card -2 has two units, -7 and -8, and -7 is its main unit through ANABIRIM.
    home.insert(QStringLiteral("TBLSTOKLAR"), {{QStringLiteral("KARTNO"), -2}, {QStringLiteral("ANABIRIM"), -7}});
    home.insert(QStringLiteral("TBLBIRIMLEREX"), {{QStringLiteral("KARTNO"), -7}, {QStringLiteral("STOKID"), -2}});
    home.insert(QStringLiteral("TBLBIRIMLEREX"), {{QStringLiteral("KARTNO"), -8}, {QStringLiteral("STOKID"), -2}});
    home.insert(QStringLiteral("TBLBIRIMMUADILKOD"), {{QStringLiteral("BIRIMKARTNO"), -7}});
    const QStringList lineTables = tablesWith(QStringLiteral("BIRIMID"));
    EXPECT_GE(lineTables.size(), 14);
    // Both keys stand in the same row, as a document line has them.
    for (const QString& t : lineTables)
        home.insert(t, {{QStringLiteral("STOKID"), -2}, {QStringLiteral("BIRIMID"), -7}});

    // Card -2 becomes 300 and unit -7 becomes 301. The key of unit -8 is not part of this call.
    KeyExchange(home.dm()).replaceStockKeys(-2, 300, -7, true, 301);

    EXPECT_EQ(home.count(QStringLiteral("SELECT KARTNO FROM TBLSTOKLAR")), 300);
    EXPECT_EQ(home.count(QStringLiteral("SELECT ANABIRIM FROM TBLSTOKLAR")), 301);
    // Both units follow the card to 300, but only the named unit gets a new key of its own; -8
    // keeps its key while its STOKID changes.
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM TBLBIRIMLEREX WHERE STOKID = 300")), 2);
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM TBLBIRIMLEREX WHERE KARTNO = 301")), 1);
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM TBLBIRIMLEREX WHERE KARTNO = -8")), 1);
    EXPECT_EQ(home.count(QStringLiteral("SELECT BIRIMKARTNO FROM TBLBIRIMMUADILKOD")), 301);
    for (const QString& t : lineTables) {
        // Asks for both new keys in one row, so a table where only one of the two columns was
        // rewritten fails here.
        EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE STOKID = 300 AND BIRIMID = 301").arg(t)), 1)
            << t.toStdString();
    }
}

} // namespace
