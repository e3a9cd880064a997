/*
 * Turns the members of one customer movement into a single INSERT text. SqlInsert gathers column
 * and value pairs, so a column and its value cannot drift apart, and the text is rendered once at
 * the end. Columns that vary with the use come from the members, and the others are fixed here for
 * every caller. Nothing is run here.
 */
#include "FourM1aCariHareket.h"

#include "FourM1aValues.h"
#include "adapters/base/SqlInsert.h"

namespace vl::server {

namespace {

// Firebird works this out when the statement runs, so INSDATE follows the database server's clock
// and not this process's.
const QString kNow = QStringLiteral("cast('Now' as timestamp)");

} // namespace

QString FourM1aCariHareket::insert() const
{
    SqlInsert row(QStringLiteral("CARIHAREKETLER"));
    // Leaving the column out lets the table's own default apply, which an explicit NULL would
    // override.
    if (!prim.isEmpty())
        row.add("PRIM", prim);
    // Values are SQL text, so a string constant brings its own quotes, as 'ADMIN' does for
    // INSUSER. A member holding unquoted text would be read as a column name or break the
    // statement.
    row.add("IDCARIHAREKET", idCariHareket)
        .add("IDFIRMA", idFirma)
        .add("BELGENO", belgeNo)
        .add("IDISLEM", idIslem)
        .add("ALACAK", alacak)
        .add("BORC", borc)
        .add("OZELKOD1", ozelKod1)
        .add("OZELKOD2", ozelKod2)
        .add("ACIKLAMA", aciklama)
        .add("IDSTOKHAREKET", 0)
        .add("TARIH", tarih)
        .add("INSDATE", kNow)
        .add("INSUSER", QStringLiteral("'ADMIN'"))
        .add("EDITDATE", kFourM1aNull)
        .add("EDITUSER", kFourM1aNull)
        .add("HAREKETIYAPAN", kFourM1aNull)
        .add("IDPARABIRIMI", 0)
        .add("IDALISSATIS", idAlisSatis)
        .add("SATISISKONTOTUTARI", kFourM1aNull)
        .add("ISKORANI", kFourM1aNull)
        .add("KASAHAREKET", kasaHareket)
        .add("DEVIR", 0)
        .add("EVRAKNO", evrakNo)
        .add("BANKACEKNO", bankaCekNo)
        .add("BANKAADI", kFourM1aNull)
        .add("BANKAHESABI", kFourM1aNull)
        .add("CEKSENETDURUM", kFourM1aNull)
        .add("VADETARIHI", vadeTarihi)
        .add("DUZENLEMETARIHI", kFourM1aNull)
        .add("HAVELEISLEMNO", kFourM1aNull)
        .add("IDCEKSENET", idCekSenet)
        .add("IDCEKSENETPARCALITAHSILATODEME", kFourM1aNull)
        .add("IDBANKAHAREKET", -1)
        .add("IDCEKSENETHAREKET", idCekSenetHareket)
        .add("IDPLASIYER", idPlasiyer)
        .add("IDKENDIPB", 0)
        .add("KURDEGERI", 1)
        .add("OZELKOD3", ozelKod3)
        .add("OZELKOD4", ozelKod4)
        .add("OZELKOD5", ozelKod5)
        .add("IDYURUYEN", 0)
        .add("YURUYENMALIYET", yuruyenMaliyet)
        .add("IDMALIYETDAGITIMI", -1)
        .add("IDCARIPB", 0)
        .add("CARIPBKUR", 1)
        .add("IDSIPARISLER", -1)
        .add("IDISEMRIFATURA", -1)
        .add("IDKASA", idKasa)
        .add("SAAT", saat)
        .add("KASAKAPANDI", 0)
        .add("KASAACILIS", 0)
        .add("KASADEVIR", 0)
        .add("IDKASATAKIP", 0)
        .add("KASADAGOSTERME", 0)
        .add("TRIGGERCALISMASIN", 0)
        .add("MERKEZEGONDERME", 0)
        .add("IDKASATAKIPDETAY", 0)
        .add("IDCARIHAREKET_LOCAL", 0)
        .add("IDSBT_LOKASYON_F", 0)
        .add("IDODEMEMERKEZITAKIP_F", kFourM1aNull);
    // rdb$database holds exactly one row, so the SELECT form inserts exactly one movement while
    // its values may still be sub-selects.
    return row.selectForm(QStringLiteral("rdb$database"));
}

} // namespace vl::server
