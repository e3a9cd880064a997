/*
 * Writes the server's address and port, the options and the logo to the settings file, all within
 * one ClientSettings::modify call.
 */
#include "client/core/download/DownloadSettings.h"

#include "client/core/settings/ClientSettings.h"
#include "client/core/texts/NumberTexts.h"

#include <cmath>

namespace vl::client {

void SaveToXML(const QString& settingsPath, const DownloadSettings& values)
{
    const records::TSendData& d = values.options;
    // NaN or infinity from the server is stored as zero, so the file always holds a readable
    // number.
    const double commission = std::isfinite(d.FKredKartKomisyonu) ? d.FKredKartKomisyonu : 0.0;
    ClientSettings::modify(settingsPath, [&](ClientSettings& s) {
        // The caller picks the key, so an address stored under the other key stays as it is.
        s.setValue(values.addressKey, values.address);
        s.setValue(QStringLiteral("PORT"), values.port);
        s.setValue(QStringLiteral("YENIKAYIT"), QString::number(d.FYeniKayit));
        s.setValue(QStringLiteral("KREDIKARTKOMISYONU"), FormatTwoDecimalsDot(commission));
        s.setValue(QStringLiteral("LOGO"), values.logo);
        s.setValue(QStringLiteral("BORCVADESI"), QString::number(d.FBorcVadesi));
        s.setValue(QStringLiteral("BORCVADEGUNU"), QString::number(d.FIstenenVadeGunu));
        s.setValue(QStringLiteral("KREDIKARTTAHSILATFIYATDEGISTIR"),
                   QString::number(d.FKrediKartTahsilatFiyatDegistir));
        s.setValue(QStringLiteral("KREDIKARTTAHSILATFIYATGRUBU"), QString::number(d.FKrediKartTahsilatFiyatGrubu));
        s.setValue(QStringLiteral("YERDOGRULAMA"), QString::number(d.FGPSDogrulama));
    });
}

} // namespace vl::client
