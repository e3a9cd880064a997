/*
 * Carries a card's new key through the local database. Both public methods work alike: they open a
 * transaction, update the card's own row by KARTNO, let rewriteColumn follow the references, and
 * commit. The references are found by column name, so a new table in LocalSchema with a CARIID,
 * STOKID or BIRIMID column is covered without a change here.
 */
#include "client/core/upload/KeyExchange.h"

#include "client/core/db/DbTransaction.h"
#include "client/core/db/LocalSchema.h"
#include "client/core/db/TvlDM.h"

namespace vl::client {

KeyExchange::KeyExchange(TvlDM& dm)
    : m_dm(dm)
{
}

void KeyExchange::rewriteColumn(const char* column, int oldKey, int newKey)
{
    const QString name = QString::fromLatin1(column);
    for (const LocalSchema::Table& table : LocalSchema::tables()) {
        bool has = false;
        // Names are compared without regard to case; a table lacking the column is skipped, since
        // the UPDATE below would fail on it.
        for (const QString& definition : table.columns)
            has = has || LocalSchema::columnName(definition).compare(name, Qt::CaseInsensitive) == 0;
        if (!has)
            continue;
        // A transfer's customer is a marker (-1: none), which the first
        // customer made on the device would otherwise take over.
        if (table.name == QLatin1String("TBLDEPOHAREKETBASLIK") && name == QLatin1String("CARIID"))
            continue;
        QString sql = QStringLiteral("UPDATE %1 SET %2 = :NEW WHERE %2 = :OLD").arg(table.name, name);
        // The kilometre rows' customer is a marker, not a card.
        if (table.name == QLatin1String("TBLLOG"))
            sql += QStringLiteral(" AND COALESCE(MODUL, 0) NOT IN (998, 999)");
        m_dm.ExecQ(sql, false, nullptr, {{QStringLiteral("NEW"), newKey}, {QStringLiteral("OLD"), oldKey}});
    }
}

void KeyExchange::replaceCustomerKey(int oldKey, int newKey)
{
    DbTransaction transaction(m_dm);
    m_dm.ExecQ(QStringLiteral("UPDATE TBLCARI SET KARTNO = :NEW WHERE KARTNO = :OLD"), false, nullptr,
               {{QStringLiteral("NEW"), newKey}, {QStringLiteral("OLD"), oldKey}});
    rewriteColumn("CARIID", oldKey, newKey);
    transaction.commit();
}

void KeyExchange::replaceStockKeys(int oldStok, int newStok, int oldBirim, bool hadUnit, int newBirim)
{
    DbTransaction transaction(m_dm);
    m_dm.ExecQ(QStringLiteral("UPDATE TBLSTOKLAR SET KARTNO = :NEWSTOK, ANABIRIM = :NEWBIRIM WHERE KARTNO = :OLDSTOK"),
               false, nullptr,
               {{QStringLiteral("NEWSTOK"), newStok},
                {QStringLiteral("NEWBIRIM"), newBirim},
                {QStringLiteral("OLDSTOK"), oldStok}});
    // Must come before the unit's update: TBLBIRIMLEREX has a STOKID column too, and the statement
    // below looks for the unit under newStok. With the steps swapped it would match no row.
    rewriteColumn("STOKID", oldStok, newStok);
    if (hadUnit) {
        m_dm.ExecQ(
            QStringLiteral("UPDATE TBLBIRIMLEREX SET KARTNO = :NEW WHERE KARTNO = :OLD AND STOKID = :STOK"), false,
            nullptr,
            {{QStringLiteral("NEW"), newBirim}, {QStringLiteral("OLD"), oldBirim}, {QStringLiteral("STOK"), newStok}});
        rewriteColumn("BIRIMID", oldBirim, newBirim);
        // This column is not named BIRIMID, so rewriteColumn does not reach it.
        m_dm.ExecQ(QStringLiteral("UPDATE TBLBIRIMMUADILKOD SET BIRIMKARTNO = :NEW WHERE BIRIMKARTNO = :OLD"), false,
                   nullptr, {{QStringLiteral("NEW"), newBirim}, {QStringLiteral("OLD"), oldBirim}});
    }
    transaction.commit();
}

} // namespace vl::client
