/*
 * Supplies the SQL text that finds and adds the VLID key columns on Mikro's tables and that finds
 * and creates the VLBIRIMVIEW view; running it is left to the caller. The probes come before the
 * changes, since adding a column or creating a view that exists already fails. The view turns each
 * stock card into up to four kinds of unit row, keyed by the scheme of MikroKeys.
 */
#include "mikro/MikroSchema.h"

#include "mikro/MikroKeys.h"

#include "adapters/base/SqlScript.h"
#include "adapters/base/SqlText.h"

#include <QStringList>

namespace vl::server {

const std::vector<MikroSchema::KeyColumn>& MikroSchema::keyColumns()
{
    // Salespeople of PERSONELLER are numbered from 1000000, so their keys
    // never meet those of CARI_PERSONEL_TANIMLARI: the devices get both.
    static const std::vector<KeyColumn> kColumns{
        {"CARI_PERSONEL_TANIMLARI", 1},
        {"PERSONELLER", 1000000},
        {"CARI_HESAPLAR", 1},
        {"DEPOLAR", 1},
        {"KASALAR", 1},
        {"BANKALAR", 1},
    };
    return kColumns;
}

QString MikroSchema::keyColumnProbe(const KeyColumn& key)
{
    // Quoted as a text literal here, because the probe compares names as data; addKeyColumn()
    // needs the bare identifier.
    const QString table = tsqlText(QLatin1String(key.table));
    // A missing table gives 0 for both counts, so TABLO tells it apart from a table that only
    // lacks the column.
    return QStringLiteral("SELECT (SELECT COUNT(*) FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME = %1) AS TABLO,"
                          " (SELECT COUNT(*) FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = %1"
                          " AND COLUMN_NAME = N'VLID') AS VLID")
        .arg(table);
}

QString MikroSchema::addKeyColumn(const KeyColumn& key)
{
    // IDENTITY also numbers the rows already there: with seed 1000000 they get 1000000, 1000001
    // and so on.
    return QStringLiteral("ALTER TABLE %1 ADD VLID BIGINT IDENTITY(%2,1) NOT NULL")
        .arg(QLatin1String(key.table))
        .arg(key.seed);
}

QString MikroSchema::viewProbe()
{
    return QStringLiteral("Select COUNT(*) from sysobjects where name = 'VLBIRIMVIEW'");
}

QString MikroSchema::createView()
{
    QStringList selects;
    // One SELECT per unit slot, with the slot number built into its column names, as in
    // STOK.sto_birim2_ad for slot 2.
    for (int n = 1; n <= MikroKeys::kUnitSlots; ++n) {
        const auto unit = [n](const char* column) {
            return QStringLiteral("STOK.sto_birim%1_%2").arg(n).arg(QLatin1String(column));
        };
        QStringList prices;
        // Counts price lists, not unit slots: F1 to F4 are this unit's prices in lists 1 to 4, and
        // 0 where there is no non-zero price.
        for (int k = 1; k <= 4; ++k)
            prices << QStringLiteral("ISNULL((SELECT TOP 1 sfiyat_fiyati FROM STOK_SATIS_FIYAT_LISTELERI"
                                     " WHERE sfiyat_fiyati <> 0 AND sfiyat_listesirano = %1 AND sfiyat_birim_pntr = %2"
                                     " AND sfiyat_stokkod = STOK.sto_kod), 0) AS F%1")
                          .arg(k)
                          .arg(n);
        // Card 3 in slot 2 gets KARTNO (3 - 1) * 4 + 2 = 10. The outer join keeps units without a
        // barcode and repeats a unit, with the same KARTNO, for each further barcode. Slots whose
        // name is NULL or empty are left out.
        selects << QStringLiteral("SELECT %1 AS KARTNO, %2 AS KDV, STOK.sto_plu_no AS STOKID, BKOD.bar_kodu AS BARKOD,")
                       .arg(MikroKeys::unitKeySql(QStringLiteral("STOK.sto_plu_no"), n),
                            MikroKeys::vatRateSql(QStringLiteral("STOK.sto_toptan_vergi")))
                + kScriptLineBreak
                + QStringLiteral("  %1 AS EN, %2 AS BOY, %3 AS YUKSEKLIK, %4 AS BIRIMADI, ABS(%5) AS CARPAN,")
                      .arg(unit("en"), unit("boy"), unit("yukseklik"), unit("ad"), unit("katsayi"))
                + kScriptLineBreak + QStringLiteral("  ")
                + prices.join(QStringLiteral(",") + kScriptLineBreak + QStringLiteral("  ")) + kScriptLineBreak
                + QStringLiteral("FROM STOKLAR STOK WITH(INDEX=NDX_STOKLAR_21) LEFT OUTER JOIN BARKOD_TANIMLARI BKOD"
                                 " ON BKOD.bar_stokkodu = STOK.sto_kod AND BKOD.bar_birimpntr = %1")
                      .arg(n)
                + kScriptLineBreak + QStringLiteral("WHERE ISNULL(%1, '') <> ''").arg(unit("ad"));
    }
    // SQL Server wants CREATE VIEW to be the first statement of its batch, so this text must be
    // sent on its own.
    return QStringLiteral("CREATE VIEW VLBIRIMVIEW AS") + kScriptLineBreak
        + selects.join(kScriptLineBreak + QStringLiteral("UNION ALL") + kScriptLineBreak);
}

} // namespace vl::server
