/*
 * Assembles one batch as a list of T-SQL lines: declarations, the values shared by the whole
 * movement, then one block per line that sets the variables and appends the row statement from
 * MikroStokHareketRow. The blocks communicate only through these variables, so each must be set
 * before the row statement reads it.
 */
#include "mikro/MikroDepoHareketScript.h"

#include "mikro/MikroKeys.h"
#include "mikro/MikroStokHareketRow.h"

#include "adapters/base/SqlScript.h"

namespace vl::server {

namespace {

using P = MikroScriptParts;

} // namespace

QString MikroDepoHareketScript::build(const MikroScriptParts::Form& form, const records::TDepoHareketBaslikRecord& h,
                                      const std::vector<records::TDepoHareketSatirRecord>& lines)
{
    // @EvrakSira must be computed before the second assignment of @SeriNo, which appends it:
    // sequence 57 gives 'VL57'. Both are set once, so all lines share one document number.
    QStringList s = P::declarations(P::lineVariables(QStringLiteral("@StokGUID VarChar(64)")));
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
        // Only the form before mikro16 needs its own record number. It is read again for each
        // line, because the row just written raises the maximum.
        if (!form.mikro16)
            s << P::set(QStringLiteral("@Ind"),
                        QStringLiteral("(Select IsNull(Max(sth_RECid_RECno), 0) + 1 FROM STOK_HAREKETLERI)"));
        // @Satir is raised after the row, so the lines are numbered from 0.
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
