/*
 * Builds the T-SQL script for one trade document. build() turns the header into variables and a
 * head row, lineRow() turns each record line into a row that points to the head through @BaslikID,
 * and the log statement closes the script. The steps depend on each other: user before cash box,
 * special codes before the head that stores their ids, head before lines. As the variables last
 * only for one batch, the text must run undivided.
 */
#include "codes/CodesFaturaScript.h"

#include "codes/CodesScriptParts.h"

#include "adapters/base/SqlScript.h"
#include "adapters/base/SqlText.h"
#include "adapters/base/TsqlValues.h"
#include "records/TextFields.h"

#include <QStringList>

namespace vl::server {

namespace {

using records::TFaturaSatirRecord;

QString amount(double v)
{
    return fixedSql(v, 4);
}

// Price, VAT rate and discounts are those of the record, unlike a transfer's, where price and rate
// come from the unit. Barcode and stock name are looked up by the server on insert, the name by
// STOKID and the barcode by BIRIMID.
SqlInsert::Row lineRow(CodesEdition edition, const TFaturaSatirRecord& l)
{
    const QString birim = sqlInteger(l.BIRIMID);
    SqlInsert::Row row{
        {"BaslikId", QStringLiteral("@BaslikID")},
        {"BirimId", birim},
        {"BarkodId", QStringLiteral("(Select BarkodId From Birimler Where Id = ") + birim + QLatin1Char(')')},
        {"StokAdi",
         QStringLiteral("(Select StokAdi From Stoklar Where Id = ") + sqlInteger(l.STOKID) + QLatin1Char(')')},
        {"Fiyat", amount(l.FIYATI)},
        {"ParaBirimi", QStringLiteral("'TL'")},
        {"Kur", QStringLiteral("1")},
        {"Miktar", amount(l.MIKTARI)},
        {"KDV", sqlInteger(l.KDV)},
        {"Iskonto1", amount(l.ISKONTO1)},
        {"Iskonto2", amount(l.ISKONTO2)},
        {"Iskonto3", amount(l.ISKONTO3)},
        {"Iskonto4", amount(l.ISKONTO4)},
        {"Opsiyon", QStringLiteral("0")},
        {"Durum", QStringLiteral("0")},
        {"Termin", QStringLiteral("NULL")},
        {"Personel", QStringLiteral("@KullaniciId")},
        {"TransferMiktari", QStringLiteral("0")},
        {"SevkDeposu", QStringLiteral("@SubeId")},
        {"Prim", QStringLiteral("0")},
        {"SatisSekli", QStringLiteral("0")},
        {"ProtokolId", QStringLiteral("0")},
        {"SeriMalId", QStringLiteral("0")},
        {"Aciklama", QStringLiteral("''")},
    };
    const char* const market[] = {"KayitliEnvanter", "OnaylayanKullaniciId", "BesiId",    "ParcaId",
                                  "SatisMiktari",    "PromosyonTipi",        "RusumOrani"};
    // The edition is the same for all lines of a call, so the rows agree in their columns and can
    // go into one insert.
    if (edition == CodesEdition::Market) {
        for (const char* column : market)
            row.emplace_back(column, QStringLiteral("0"));
    } else {
        row.insert(row.end(),
                   {{"EkVergi", QStringLiteral("0")},
                    {"Bandrol", QStringLiteral("0")},
                    {"SonkullaniciId", QStringLiteral("@KullaniciId")},
                    {"AnaHareketId", QStringLiteral("0")},
                    {"EskiId", QStringLiteral("0")},
                    {"Olcu", QStringLiteral("0")},
                    {"LotNo", QStringLiteral("0")}});
    }
    return row;
}

} // namespace

QString CodesFaturaScript::build(const CodesTarget& target, qint32 belgeTipi, const records::TFaturaBaslikRecord& h,
                                 const std::vector<TFaturaSatirRecord>& lines, const QString& ozelKod1,
                                 const QString& logInsert)
{
    // The last two fields name script variables, not values: the two ozelKodBlock() pieces must
    // have set @OK1 and @OK2 by the time the head is inserted.
    CodesScriptParts::Head head{TsqlValues::date(h.TARIH),
                                sqlInteger(h.CARIID),
                                belgeTipi,
                                tsqlText(records::WideArrayToStr(h.BELGENO)),
                                tsqlText(records::WideArrayToStr(h.ACIKLAMA)),
                                amount(h.ALTISKONTO1Y),
                                amount(h.ALTISKONTO2Y),
                                QStringLiteral("@OK1"),
                                QStringLiteral("@OK2")};
    // The user follows from the salesperson: PERSONELID 7 leads to that person's
    // PersonelKullaniciId, and this user's row to the default cash box. A person without a user
    // leaves both variables NULL.
    QStringList s{
        QStringLiteral("Set DateFormat DMY"),
        QStringLiteral("DECLARE @KasaId Int, @SubeId Int, @KullaniciId Int, @OK1 Int, @OK2 Int, @BaslikID Int"),
        QString(),
        QStringLiteral("Set @KullaniciId = (Select PersonelKullaniciId From Personel Where Id = ")
            + sqlInteger(h.PERSONELID) + QLatin1Char(')'),
        QStringLiteral("Set @SubeId = ") + sqlInteger(h.DEPOID),
        QStringLiteral("Set @KasaId = (Select VarsayilanKasaId From %1 Where Id = @KullaniciId)")
            .arg(target.masterTable("Kullanicilar")),
        QString()};
    // belgeTipi goes into both blocks, so the same code text has separate ids under types 22 and
    // 23. Their inserts into OzelKodlar come before the head, so SCOPE_IDENTITY() below cannot
    // pick up a key of theirs.
    s << CodesScriptParts::ozelKodBlock(1, belgeTipi, ozelKod1) << QString()
      << CodesScriptParts::ozelKodBlock(2, belgeTipi, records::WideArrayToStr(h.OZELKOD2))
      << CodesScriptParts::faturaBaslik(target.edition, head).lines()
      // Codes' own users insert at the same time: the head's key is the one this insert gave.
      << QStringLiteral("Set @BaslikID = SCOPE_IDENTITY()") << QString();
    std::vector<SqlInsert::Row> rows;
    rows.reserve(lines.size());
    for (const TFaturaSatirRecord& l : lines)
        rows.push_back(lineRow(target.edition, l));
    s << SqlInsert::unionLines(QStringLiteral("FaturaHareket"), rows) << QString() << logInsert;
    return s.join(kScriptLineBreak);
}

} // namespace vl::server
