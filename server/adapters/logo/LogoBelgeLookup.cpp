/*
 * Builds the SQL Server script that counts the LOGO documents of one module at a given moment, so
 * that a caller can tell whether a document has arrived. The module picks the table and the
 * conditions: customer movements for collections, order fiches for orders, stock fiches for the
 * rest. The count works on variables that the lines in front of it declare and set. Nothing is run
 * here.
 */
#include "logo/LogoBelgeLookup.h"

#include "adapters/base/SqlScript.h"
#include "logo/LogoValues.h"

#include <QStringList>

namespace vl::server {

namespace {

// Style 104 writes dd.mm.yyyy, which drops the time: 09:15 and 17:40 on 14.03.2024 both become
// 14.03.2024. The time of day is compared separately through @Time.
const QString kSameDay = QStringLiteral("CONVERT(VarChar, CAPIBLOCK_CREADEDDATE, 104) = CONVERT(VarChar, @KayitTarihi,"
                                        " 104)");

// The stock fiche's TRCODE condition of a trade-document module; empty for
// a module that is no trade document.
QString ficheCode(qint32 modul)
{
    switch (modul) {
    case 2: return QStringLiteral("TRCODE IN (7, 8)");
    case 3:
    case 158: return QStringLiteral("TRCODE = 1");
    case 4: return QStringLiteral("TRCODE = 3");
    case 5: return QStringLiteral("TRCODE = 6");
    case 157: return QStringLiteral("TRCODE = 8");
    // The stock issue is written with LOGO's codes all 0.
    case 9996: return QStringLiteral("TRCODE = 0 AND GRPCODE = 0 AND IOCODE = 0");
    default: return {};
    }
}

} // namespace

QString LogoBelgeLookup::build(const LogoTables& tables, qint32 modul, qint32 personel, qint32 cari,
                               const QDateTime& tarih)
{
    QString count;
    if (modul == 9) {
        // The outer parentheses around the three MODULENR pairs are needed: without them the OR
        // would let rows of other customers and days into the count.
        count = QStringLiteral("Select COUNT(*) AS N From %1 WHERE SALESMANREF = @Plasiyer AND CLIENTREF = @CariID"
                               " AND %2 = @Time AND %3 AND ((MODULENR = 10 AND TRCODE = 1)"
                               " OR (MODULENR = 6 AND TRCODE IN (61, 62)) OR (MODULENR = 5 AND TRCODE = 70))")
                    .arg(tables.period(QStringLiteral("CLFLINE")), LogoValues::creationTime(QString()), kSameDay);
    } else if (modul == 6 || modul == 7) {
        count = QStringLiteral("Select COUNT(*) AS N From %1 WHERE %2 AND TIME_ = @Time AND CLIENTREF = @CariID"
                               " AND SALESMANREF = @Plasiyer AND TRCODE = 1")
                    .arg(tables.period(QStringLiteral("ORFICHE")), kSameDay);
    } else if (modul == 18) {
        // A transfer names neither customer nor salesperson.
        count = QStringLiteral("Select COUNT(*) AS N From %1 WHERE %2 AND FTIME = @Time AND GRPCODE = 3"
                               " AND TRCODE = 25 AND IOCODE = 2")
                    .arg(tables.period(QStringLiteral("STFICHE")), kSameDay);
    } else if (const QString code = ficheCode(modul); !code.isEmpty()) {
        count = QStringLiteral("Select COUNT(*) AS N From %1 WHERE %2 AND FTIME = @Time AND CLIENTREF = @CariID"
                               " AND SALESMANREF = @Plasiyer AND %3")
                    .arg(tables.period(QStringLiteral("STFICHE")), kSameDay, code);
    }
    // No branch knew the module. The empty result means there is nothing to ask and must not be
    // run as a query.
    if (count.isEmpty())
        return {};
    // DateFormat comes first because SQL Server reads a date text by the setting in force.
    QStringList lines{QStringLiteral("Set DateFormat DMY"),
                      QStringLiteral("Declare @KayitTarihi DateTime, @Saat Int, @Dakika Int, @Saniye Int, @Time Int,"
                                     " @Plasiyer Int, @CariID Int"),
                      QStringLiteral("Set @KayitTarihi = ") + LogoValues::dateTime(tarih),
                      QStringLiteral("Set @Plasiyer = ") + QString::number(personel),
                      QStringLiteral("Set @CariID = ") + QString::number(cari)};
    // The time lines have to stand before the count, which compares with @Time; the lines above
    // only declare it.
    lines << LogoValues::timeLines() << count;
    return lines.join(kScriptLineBreak);
}

} // namespace vl::server
