/*
 * Turns a press in the reports menu into the opening of a screen. A fixed table gives each button
 * its place, rights key, target and, for the report builder, a tag; show() works out from the
 * settings file which buttons are enabled, and click() consults both. The table and the enabled
 * flags share one index, so the table's order ties them together.
 */
#include "client/shell/RaporlarMenuLogic.h"

#include "client/core/db/TvlDM.h"
#include "client/core/settings/ClientSettings.h"
#include "client/shell/CariScreenRequest.h"
#include "client/shell/ReportViewRequest.h"
#include "client/shell/ShellUi.h"

#include <iterator>

namespace vl::client {

const std::array<RaporlarMenuLogic::Button, RaporlarMenuLogic::kButtonCount>& RaporlarMenuLogic::buttons()
{
    constexpr auto builder = ShellScreen::ReportBuilder;
    // The position in the table is (row - 1) * 3 + (column - 1): "Satışlar" in row 2, column 1 is
    // index 3. The last value is the tag, an index into kKinds of reportKindOfTag(), so the two
    // must be changed together; entries that leave it out get -1 and open their own screen.
    static const std::array<Button, kButtonCount> kButtons = {{
        {1, 1, "Button7", "Faaliyet", 7, "RAPORFAALIYET", ShellScreen::ActivityReport},
        {1, 2, "Button10", "Hesap Ekstresi", 14, "RAPORHESAPEKSTRESI", ShellScreen::HesapEkstresi},
        {1, 3, "Button11", "Tahsilatlar", 2, "RAPORTAHSILAT", builder, 0},
        {2, 1, "Button1", "Satışlar", 11, "RAPORSATIS", builder, 1},
        {2, 2, "Button2", "Satış İadeleri", 11, "RAPORSATISIADE", builder, 2},
        {2, 3, "Button3", "Satış İrsaliyeleri", 11, "RAPORSATISIRSALIYE", builder, 3},
        {3, 1, "Button4", "Alımlar", 12, "RAPORALIM", builder, 4},
        {3, 2, "Button5", "Alım İadeleri", 12, "RAPORALIMIADE", builder, 5},
        {3, 3, "Button6", "Alım İrsaliyeleri", 12, "RAPORALIMIRSALIYE", builder, 6},
        {4, 1, "Button8", "Alınan Siparişler", 13, "RAPORALINANSIPARIS", builder, 7},
        {4, 2, "Button9", "Verilen Siparişler", 13, "RAPORVERILENSIPARIS", builder, 8},
        {4, 3, "Button17", "Araç Deposu", 15, "RAPORARACDEPO", ShellScreen::AracDepo},
        {5, 1, "Button14", "Müşteri Listesi", 1, "RAPORMUSTERILISTE", ShellScreen::MusteriList},
        {5, 2, "Button13", "Depo Hareketleri", 15, "RAPORDEPOHAREKET", builder, 9},
        {5, 3, "Button12", "Sayımlar", 14, "RAPORSAYIM", builder, 10},
        {6, 1, "Button18", "Talepler", 11, "RAPORTALEP", builder, 11},
        {6, 2, "Button19", "Stok Çıkışları", 11, nullptr, builder, 12},
        {6, 3, "Button20", "Gün Sonu", 0, nullptr, ShellScreen::DayEndCheck},
        // The key is spelled so in every settings file.
        {7, 1, "Button15", "Veritabanı", 6, "RAPORVETITABANI", ShellScreen::DatabaseForm},
        {7, 2, "Button16", "Verileri Gönder", 4, "RAPORVERIGONDER", ShellScreen::ManualSend},
        {7, 3, "Button21", "Gün Kapat", 3, nullptr, ShellScreen::DayClose},
    }};
    return kButtons;
}

RaporlarMenuLogic::RaporlarMenuLogic(TvlDM& dm, ShellUi& ui)
    : m_dm(dm)
    , m_ui(ui)
{
    m_enabled.fill(true);
}

void RaporlarMenuLogic::show()
{
    // Starts from all enabled, so a repeated call without a settings file doesn't keep the rights
    // read earlier, and buttons with a null key stay on.
    m_enabled.fill(true);
    ClientSettings settings(m_dm.settingsPath());
    if (!settings.load())
        return;
    for (std::size_t i = 0; i < buttons().size(); ++i) {
        if (!buttons()[i].rightsKey)
            continue;
        const QString key = QString::fromLatin1(buttons()[i].rightsKey);
        m_enabled[i] = !settings.contains(key) || settings.ReadSetting(key, QString()) == QLatin1String("1");
    }
}

bool RaporlarMenuLogic::isEnabled(int index) const
{
    return m_enabled.at(std::size_t(index));
}

void RaporlarMenuLogic::click(int index)
{
    const Button& b = buttons().at(std::size_t(index));
    // A disabled button does nothing even if a press reaches this point. The screen is optional
    // and is dereferenced below, so an empty one has to leave here.
    if (!isEnabled(index) || !b.screen)
        return;
    if (b.reportTag >= 0) {
        m_ui.openScreenWith(ShellScreen::ReportBuilder, ReportViewRequest::builderArgs(reportKindOfTag(b.reportTag)),
                            {});
        return;
    }
    if (*b.screen == ShellScreen::HesapEkstresi) {
        // The statement needs a customer, so the picker opens first and its callback opens the
        // statement. An answer without a kartNo reads as 0 and ends there. The callback holds
        // this, so the object must still exist when it runs.
        m_ui.openScreenWith(ShellScreen::CariSec, {}, [this](int, const QVariantMap& values) {
            const int kartNo = values.value(QStringLiteral("kartNo")).toInt();
            if (kartNo > 0)
                m_ui.openScreenWith(ShellScreen::HesapEkstresi, CariScreenRequest{kartNo}.toArgs(), {});
        });
        return;
    }
    m_ui.openScreen(*b.screen);
}

TReportType RaporlarMenuLogic::reportKindOfTag(int tag)
{
    static const TReportType kKinds[] = {
        TReportType::rtTahsilat,      TReportType::rtSatis,         TReportType::rtSatisIade,
        TReportType::rtSatisIrsaliye, TReportType::rtAlis,          TReportType::rtAlisIAde,
        TReportType::rtAlisIrsaliye,  TReportType::rtAlinanSiparis, TReportType::rtVerilenSiparis,
        TReportType::rtDepoHareket,   TReportType::rtSayim,         TReportType::rtTalep,
        TReportType::rtStokCikis,
    };
    // Tag 1 gives rtSatis and tag 12 the last entry, rtStokCikis; a tag outside 0 to 12 falls back
    // to rtSatis.
    return tag >= 0 && tag < int(std::size(kKinds)) ? kKinds[tag] : TReportType::rtSatis;
}

} // namespace vl::client
