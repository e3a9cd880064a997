#include "mikro/MikroDepoHareketScript.h"

#include "mikro/MikroKeys.h"
#include "mikro/MikroStokHareketRow.h"

#include "adapters/base/SqlScript.h"

namespace vl::server {

namespace {

using P = MikroScriptParts;

const QStringList& variables()
{
    static const QStringList v{
        QStringLiteral("@Ind Int"),
        QStringLiteral("@StokKodu VarChar(50)"),
        QStringLiteral("@Cinsi VarChar(50)"),
        QStringLiteral("@Miktar Float"),
        QStringLiteral("@StokGUID VarChar(64)"),
        QStringLiteral("@GirisDepo Int"),
        QStringLiteral("@CikisDepo Int"),
        QStringLiteral("@BelgeNo VarChar(16)"),
        QStringLiteral("@SeriNo VarChar(16)"),
        QStringLiteral("@EvrakSira Int"),
        QStringLiteral("@Satir Int"),
        QStringLiteral("@Fiat Decimal(18, 4)"),
        QStringLiteral("@KDVInt Int"),
        QStringLiteral("@Birim VarChar(50)"),
        QStringLiteral("@BirimRef Int"),
        QStringLiteral("@B1 VarChar(32)"),
        QStringLiteral("@B2 VarChar(32)"),
        QStringLiteral("@B3 VarChar(32)"),
        QStringLiteral("@B4 VarChar(32)"),
    };
    return v;
}

} // namespace

QString MikroDepoHareketScript::build(const MikroScriptParts::Form& form, const records::TDepoHareketBaslikRecord& h,
                                      const std::vector<records::TDepoHareketSatirRecord>& lines)
{
    QStringList s = P::declarations(variables());
    s << QStringLiteral(" -- ") + QString::number(h.KARTNO) + QStringLiteral(" Kart Nolu Depo Hareket BASLIK")
      << QString() << P::set(QStringLiteral("@CikisDepo"), P::depoNo(h.DEPOID))
      << P::set(QStringLiteral("@GirisDepo"), P::depoNo(h.GIRDEPOID))
      << P::set(QStringLiteral("@SeriNo"), QStringLiteral("'VL'"))
      << P::set(QStringLiteral("@EvrakSira"),
                QStringLiteral("(Select IsNull(Max(sth_evrakno_sira), 0) + 1 FROM STOK_HAREKETLERI)"))
      << P::set(QStringLiteral("@SeriNo"),
                QStringLiteral("Convert(Varchar(6), @SeriNo + Convert(VarChar, @EvrakSira))"))
      << P::set(QStringLiteral("@Satir"), QStringLiteral("0")) << QString();
    for (const records::TDepoHareketSatirRecord& l : lines) {
        s << P::set(QStringLiteral("@KDVInt"), QString::number(MikroKeys::vatPointer(l.KDV)));
        if (!form.mikro16)
            s << P::set(QStringLiteral("@Ind"),
                        QStringLiteral("(Select IsNull(Max(sth_RECid_RECno), 0) + 1 FROM STOK_HAREKETLERI)"));
        s << P::stockLines(form, l.STOKID, l.KOD5) << P::set(QStringLiteral("@Fiat"), P::number(l.FIYATI))
          << P::set(QStringLiteral("@Miktar"), P::number(l.MIKTARI))
          << P::set(QStringLiteral("@Birim"), P::text(l.BIRIMADI))
          << P::set(QStringLiteral("@BirimRef"), QStringLiteral("1")) << P::unitPointerLines()
          << MikroStokHareketRow::movement().lines(form.mikro16) << QString()
          << P::set(QStringLiteral("@Satir"), QStringLiteral("@Satir + 1"));
    }
    return s.join(kScriptLineBreak);
}

} // namespace vl::server
