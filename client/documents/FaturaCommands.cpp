/*
 * Holds the fixed tables that tie the form's controls and menu items to command numbers and
 * settings keys. Each function returns a reference to a static table built on its first call, so
 * callers may keep the reference.
 */
#include "client/documents/FaturaCommands.h"

namespace vl::client {

const std::array<ToolbarCommand, 8>& toolbarCommands()
{
    // The array sizes are part of the declarations, so a new row needs both files changed.
    // FaturaFormLogic::commandAllowed finds a command's switch by the tag in this table, so a tag
    // must not appear twice.
    static const std::array<ToolbarCommand, 8> kCommands = {{
        {"SpeedButton2", "Ekle", kStokEkle, "FATURAEKLEBUTTON"},
        {"SpeedButton9", "Düzelt", kSatirBilgileri, "FATURADUZELTBUTTON"},
        {"SpeedButton8", "Sil", kSatirSil, "FATURASILBUTTON"},
        {"SpeedButton7", "Cr Bl.", kCariBilgileri, "FATURACARIBILGIBUTTON"},
        {"SpeedButton6", "Fyt Gr", kFiyatGor, "FATURAFIYATGORBUTTON"},
        {"SpeedButton5", "Sakla", kSakla, "FATURASAKLABUTTON"},
        {"SpeedButton3", "Çıkış", kCikis, "FATURACIKISBUTTON"},
        {"SpeedButton4", "Yazdır", kSaklaYazdir, "FATURAYAZDIRBUTTON"},
    }};
    return kCommands;
}

const std::array<ControlRight, 5>& otherControlRights()
{
    // The first entry must stay stokListBtn: commandAllowed reads it by index 0 as the switch of
    // kListedenEkle, which has no toolbar button.
    static const std::array<ControlRight, 5> kRights = {{
        {"stokListBtn", "FATURALISTEDENEKLEBUTTON"},
        {"SpeedButton10", "FATURATAHSILATBUTTON"},
        {"SpeedButton11", "SATISFIYATLARI"},
        {"pesinCB", "FATURAPESINBUTTON"},
        {"kartAdi", "TAHSILATKARTANLASMA"},
    }};
    return kRights;
}

const std::array<SideMenuItem, 8>& sideMenuItems()
{
    // "Sakla" here carries kSaklaYazdir, so it stores and prints, and follows the right of
    // SpeedButton4 rather than that of SpeedButton5.
    static const std::array<SideMenuItem, 8> kItems = {{
        {kSaklaYazdir, "Sakla", "Belgeyi Database'te Saklar\nVe Yazıcıya Gönderir"},
        {kCikis, "İptal", "Yapılan İşlemleri İptal Eder"},
        {kStokEkle, "Stok Ekle", "Belgeye Stok Ekler"},
        {kListedenEkle, "Listeden Stok Ekle", "Belgeye Listeden Stok Ekler"},
        {kSatirBilgileri, "Satır Bilgileri", "Seçili Satırın İskonto v.b.\nÖzelliklerini Gör/Değiştir"},
        {kSatirSil, "Satır Sil", "Seçili Satırı Siler"},
        {kCariBilgileri, "Cari Kart Bilgileri", "Cari Kart Bilgilerini\nGörüntüler"},
        {kFiyatGor, "Fiyat Gör", "Stok Fiyat Gör Ekranı"},
    }};
    return kItems;
}

} // namespace vl::client
