/*
 * Composes three independent T-SQL batches as text: two that insert into TBLCARI and one that
 * books an expense into the period's TBLKASA. Each method collects script lines in a list, lets
 * SqlInsert write the column and value parts, and joins everything with kScriptLineBreak. The
 * caller has to run each result as one batch, because the variables, SCOPE_IDENTITY() and the IF
 * all depend on the statements next to them.
 */
#include "vega/VegaCardScripts.h"

#include "vega/VegaSql.h"

#include "adapters/base/SqlInsert.h"
#include "adapters/base/SqlScript.h"
#include "records/TextFields.h"

#include <QStringList>

namespace vl::server {

QString VegaCardScripts::yeniCari(const VegaTables& tables, const records::TYeniCariRecord& c)
{
    const QString empty = QStringLiteral("''");
    // There is no test for an existing FIRMAKODU here, unlike in addNewCari. Fields the device
    // does not supply are written as empty strings or fixed values, not left to the column
    // defaults. The record's ILCE goes into the column IL, and its SEHIR into SEHIR.
    QStringList s = SqlInsert(tables.firm("TBLCARI"),
                              {{"STATUS", QStringLiteral("1")},
                               {"KAYITTARIHI", QStringLiteral("GETDATE()")},
                               {"DELETED", QStringLiteral("0")},
                               {"BAKIYE", QStringLiteral("0")},
                               {"FIRMAKODU", VegaSql::text(c.FIRMAKODU)},
                               {"FIRMAADI", VegaSql::text(c.FIRMAADI)},
                               {"UNVAN", VegaSql::text(c.FIRMAUNVANI)},
                               {"YETKILI", empty},
                               {"FIRMATIPI", QStringLiteral("1")},
                               {"VERGIDAIRESI", VegaSql::text(c.VERGIDAIRESI)},
                               {"VERGINO", VegaSql::text(c.VERGINO)},
                               {"KOD1", VegaSql::text(c.KOD1)},
                               {"KOD2", VegaSql::text(c.KOD2)},
                               {"KOD3", empty},
                               {"KOD4", empty},
                               {"KOD5", empty},
                               {"URL", empty},
                               {"TELEFON1", VegaSql::text(c.TELEFON1)},
                               {"TELEFON2", empty},
                               {"ADRESFATURA", VegaSql::text(c.ADRES)},
                               {"RISKLIMITI", QStringLiteral("0")},
                               {"ZIMFIYAT", QStringLiteral("1")},
                               {"OPSIYON", QStringLiteral("0")},
                               {"SEHIR", VegaSql::text(c.SEHIR)},
                               {"TAHSILATYAPILMASIN", QStringLiteral("0")},
                               {"SATISYAPILMASIN", QStringLiteral("0")},
                               {"IL", VegaSql::text(c.ILCE)}})
                        .lines();
    // The key of this very row, not the table's largest.
    s << QStringLiteral("SELECT CAST(SCOPE_IDENTITY() AS BIGINT) AS IND");
    // SCOPE_IDENTITY() ignores keys made by triggers and by other sessions, but it must stay in
    // the batch of the insert. The cast turns its numeric(38,0) into a plain 64-bit integer.
    return s.join(kScriptLineBreak);
}

QString VegaCardScripts::addNewCari(const VegaTables& tables, const TCariKart& c)
{
    const QString table = tables.firm("TBLCARI");
    // One literal serves both the existence test and the insert, so the code tested is exactly the
    // code stored.
    const QString kod = VegaSql::text(c.FFirmaKodu);
    QStringList s{QStringLiteral("IF NOT EXISTS (SELECT 1 FROM %1 WHERE FIRMAKODU = %2)").arg(table, kod)};
    // IF without BEGIN and END governs just the next statement, so the insert must follow it
    // directly. When the code exists already, the batch changes nothing and the card keeps its old
    // values.
    s << SqlInsert(table,
                   {{"FIRMATIPI", QStringLiteral("1")},
                    {"STATUS", QStringLiteral("1")},
                    {"DELETED", QStringLiteral("0")},
                    {"KAYITTARIHI", QStringLiteral("GETDATE()")},
                    {"SATISYAPILMASIN", QStringLiteral("0")},
                    {"TAHSILATYAPILMASIN", QStringLiteral("0")},
                    {"ZIMFIYAT", QStringLiteral("1")},
                    {"FIRMAKODU", kod},
                    {"FIRMAADI", VegaSql::text(c.FFirmaAdi)},
                    {"VERGIDAIRESI", VegaSql::text(c.FVergiDairesi)},
                    {"VERGINO", VegaSql::text(c.FVergiNosu)},
                    {"ADRESFATURA", VegaSql::text(c.FAdres)},
                    {"IL", VegaSql::text(c.FIlce)},
                    {"SEHIR", VegaSql::text(c.FSehir)},
                    {"KOD1", VegaSql::text(c.FKod1)},
                    {"KOD2", VegaSql::text(c.FKod2)},
                    {"TELEFON1", VegaSql::text(c.FTelefon)}})
             .lines();
    return s.join(kScriptLineBreak);
}

QString VegaCardScripts::kasaIslem(const VegaTables& tables, const records::TKasaIslemRecord& r)
{
    const QString kasalar = tables.firm("TBLKRDKASALAR");
    // The values pass through typed variables: an ACIKLAMA beyond 64 characters is cut, and TUTAR
    // is rounded to four decimals, 12.34567 to 12.3457. @KasaID has to be set before the two name
    // lookups; a KASA without a row leaves both names NULL. The closing Select returns a row set
    // ahead of the insert.
    QStringList s{QStringLiteral("Set DateFormat DMY"),
                  QStringLiteral("Declare @KasaID Int, @Sube nVarChar(50), @KasaAdi nVarChar(50), @Tarih DateTime,"
                                 " @IslemID Int, @Aciklama nVarChar(64), @Tutar decimal(18, 4)"),
                  QStringLiteral("Set @KasaID = %1").arg(r.KASA),
                  QStringLiteral("Set @IslemID = %1").arg(r.ISLEM),
                  QStringLiteral("Set @Aciklama = ") + VegaSql::text(r.ACIKLAMA),
                  QStringLiteral("Set @Tarih = ") + VegaSql::dateTime(r.TARIH),
                  QStringLiteral("Set @Tutar = ") + VegaSql::shortest(r.TUTAR),
                  QStringLiteral("Set @Sube = (Select SUBEADI FROM %1 WHERE IND = @KasaID)").arg(kasalar),
                  QStringLiteral("Set @KasaAdi = (Select KASAADI FROM %1 WHERE IND = @KasaID)").arg(kasalar),
                  QStringLiteral("Select @Sube, @KasaAdi")};
    // The amount goes into GIDER as it is, with GELIR at 0. Style 104 writes TARIH as dd.mm.yyyy,
    // for example 05.03.2024, without the time that ISLEMTARIHI keeps. DateFormat DMY makes such a
    // text read as 5 March and not 3 May wherever it is converted to a date.
    s << SqlInsert(tables.period("TBLKASA"),
                   {{"KDVDAHIL", QStringLiteral("1")},
                    {"ISLEMTARIHI", QStringLiteral("@Tarih")},
                    {"SUBEADI", QStringLiteral("@Sube")},
                    {"KASAADI", QStringLiteral("@KasaAdi")},
                    {"TARIH", QStringLiteral("CONVERT(VarChar, @Tarih, 104)")},
                    {"ISLEM", QStringLiteral("@IslemID")},
                    {"GELIR", QStringLiteral("0")},
                    {"GIDER", QStringLiteral("@Tutar")},
                    {"PARABIRIMI", QStringLiteral("'TL'")},
                    {"KUR", QStringLiteral("1")},
                    {"ACIKLAMA", QStringLiteral("@Aciklama")},
                    {"USERNO", QStringLiteral("100")},
                    {"ISLEMTIPI", QStringLiteral("1")}})
             .lines();
    return s.join(kScriptLineBreak);
}

} // namespace vl::server
