/*
 * Builds one T-SQL script that stores a warehouse movement as a head row and its lines. build()
 * first sets the user, branch and cash box variables, then inserts the head through
 * CodesScriptParts, keeps its new key in @BaslikID and has lineRow() make a row per line that
 * refers to that variable. The caller's log statement comes last. The variables live only within
 * one batch, so the joined text has to be sent as a whole.
 */
#include "codes/CodesDepoHareketScript.h"

#include "codes/CodesBelgeTipi.h"
#include "codes/CodesScriptParts.h"

#include "adapters/base/SqlScript.h"
#include "adapters/base/SqlText.h"
#include "adapters/base/TsqlValues.h"
#include "records/TextFields.h"

#include <QStringList>

namespace vl::server {

namespace {

// Gives the columns of one line as SQL expressions: name, barcode, price and VAT rate are
// subselects the server runs on insert, so they follow the card as it is at that moment.
// @BaslikID, @KullaniciId and @SubeId must be set by then.
SqlInsert::Row lineRow(CodesEdition edition, const records::TDepoHareketSatirRecord& l)
{
    const QString birim = sqlInteger(l.BIRIMID);
    const QString zero = QStringLiteral("0");
    SqlInsert::Row row{
        {"BaslikId", QStringLiteral("@BaslikID")},
        {"BirimId", birim},
        {"BarkodId", QStringLiteral("(Select BarkodId From Birimler Where Id = ") + birim + QLatin1Char(')')},
        {"StokAdi",
         QStringLiteral("(Select StokAdi From Stoklar Where Id = ") + sqlInteger(l.STOKID) + QLatin1Char(')')},
        // A transfer carries the unit's price and VAT rate, not the device's.
        {"Fiyat", QStringLiteral("(Select Fiyat1 From Birimler Where Id = ") + birim + QLatin1Char(')')},
        {"ParaBirimi", QStringLiteral("'TL'")},
        {"Kur", QStringLiteral("1")},
        {"Miktar", fixedSql(l.MIKTARI, 4)},
        {"KDV",
         QStringLiteral("(SELECT K.Orani From Birimler B LEFT OUTER JOIN KDVGruplari K On B.KDVGrubu = K.Id"
                        " Where B.Id = ")
             + birim + QLatin1Char(')')},
        {"Iskonto1", zero},
        {"Iskonto2", zero},
        {"Iskonto3", zero},
        {"Iskonto4", zero},
        {"Opsiyon", zero},
        {"Durum", zero},
        {"Termin", QStringLiteral("NULL")},
        {"Personel", QStringLiteral("@KullaniciId")},
        {"TransferMiktari", zero},
        {"SevkDeposu", QStringLiteral("@SubeId")},
        {"Prim", zero},
        {"SatisSekli", zero},
        {"ProtokolId", zero},
        {"SeriMalId", zero},
        {"Aciklama", QStringLiteral("''")},
    };
    // All rows of one call take the same branch, so they have the same columns in the same order,
    // as a union of rows needs. The lists differ from those of the invoice lines in
    // CodesFaturaScript and cannot simply be shared.
    if (edition == CodesEdition::Market) {
        for (const char* column :
             {"KayitliEnvanter", "OnaylayanKullaniciId", "BesiId", "ParcaId", "SatisMiktari", "PromosyonTipi"})
            row.emplace_back(column, zero);
    } else {
        row.insert(row.end(),
                   {{"EkVergi", zero},
                    {"Bandrol", zero},
                    {"SonkullaniciId", QStringLiteral("@KullaniciId")},
                    {"AnaHareketId", zero},
                    {"EskiId", zero},
                    {"Olcu", zero},
                    {"LotNo", zero},
                    {"TaksitSayisi", zero},
                    {"secili", zero},
                    {"Yazdirildi", zero},
                    {"YazdirmaTarihi", QStringLiteral("NULL")}});
    }
    return row;
}

} // namespace

QString CodesDepoHareketScript::build(const CodesTarget& target, qint32 codesUser,
                                      const records::TDepoHareketBaslikRecord& h,
                                      const std::vector<records::TDepoHareketSatirRecord>& lines,
                                      const QString& logInsert)
{
    const QString zero = QStringLiteral("0");
    // The receiving branch takes the place of the customer: for a movement from 1 to 2, CariId is
    // 2 and @SubeId below is 1. CodesDownloadSql::envanter() relies on this when it books the
    // incoming side.
    const CodesScriptParts::Head head{TsqlValues::date(h.TARIH),
                                      sqlInteger(h.GIRDEPOID),
                                      CodesBelgeTipi::kTransfer,
                                      tsqlText(records::WideArrayToStr(h.BELGENO)),
                                      QStringLiteral("''"),
                                      zero,
                                      zero,
                                      zero,
                                      zero};
    // @KullaniciId has to be set before @KasaId, whose subselect reads it; a user without a row
    // there leaves @KasaId NULL.
    QStringList s{QStringLiteral("Set DateFormat DMY"),
                  QStringLiteral("DECLARE @KasaId Int, @SubeId Int, @KullaniciId Int, @BaslikID Int"),
                  QString(),
                  QStringLiteral("Set @KullaniciId = ") + sqlInteger(codesUser),
                  QStringLiteral("Set @SubeId = ") + sqlInteger(h.DEPOID),
                  QStringLiteral("Set @KasaId = (Select VarsayilanKasaId From %1 Where Id = @KullaniciId)")
                      .arg(target.masterTable("Kullanicilar")),
                  QString()};
    // SCOPE_IDENTITY() gives the last key made in this scope, so no other insert may come between
    // the head and this Set.
    s << CodesScriptParts::faturaBaslik(target.edition, head).lines()
      << QStringLiteral("Set @BaslikID = SCOPE_IDENTITY()") << QString();
    std::vector<SqlInsert::Row> rows;
    rows.reserve(lines.size());
    for (const auto& l : lines)
        rows.push_back(lineRow(target.edition, l));
    s << SqlInsert::unionLines(QStringLiteral("FaturaHareket"), rows) << QString() << logInsert;
    return s.join(kScriptLineBreak);
}

} // namespace vl::server
