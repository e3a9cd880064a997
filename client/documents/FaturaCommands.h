#pragma once

// The commands of the document entry form, as tables: the eight toolbar
// buttons (each with the command number in its Tag and the settings key
// that switches it on), the rights keys of the other switched controls, and
// the side menu's items in their order. A settings key that is missing, or
// holds "1", switches its control on. Texts are UTF-8.

#include <array>

namespace vl::client {

// Command numbers (Tags) of the form.
enum FaturaKomut : int {
    kStokEkle = 1,
    kSatirBilgileri = 2,
    kSatirSil = 3,
    kCariBilgileri = 4,
    kFiyatGor = 5,
    kSakla = 6,
    kCikis = 7,
    kListedenEkle = 8,
    kSaklaYazdir = 9,
};

struct ToolbarCommand {
    const char* button;
    const char* caption;
    int tag;
    const char* rightsKey;
};

struct ControlRight {
    const char* control;
    const char* rightsKey;
};

struct SideMenuItem {
    int tag;
    const char* title;
    // The description, one or two lines joined by '\n'.
    const char* lines;
};

// SpeedButton2 ... SpeedButton4, in the toolbar's order.
const std::array<ToolbarCommand, 8>& toolbarCommands();
// stokListBtn, SpeedButton10, SpeedButton11, pesinCB, kartAdi.
const std::array<ControlRight, 5>& otherControlRights();
// "Sakla", "İptal", "Stok Ekle", "Listeden Stok Ekle", "Satır Bilgileri",
// "Satır Sil", "Cari Kart Bilgileri", "Fiyat Gör".
const std::array<SideMenuItem, 8>& sideMenuItems();

} // namespace vl::client
