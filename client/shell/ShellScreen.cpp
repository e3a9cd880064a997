/*
 * Turns a ShellScreen value into the Turkish caption the user reads, and builds the notice for a
 * screen that cannot be opened. Nothing is stored: each function works from its argument or
 * returns fixed text. notAvailableText() takes its first line from shellScreenCaption(), so a
 * changed caption also changes the notice.
 */
#include "client/shell/ShellScreen.h"

namespace vl::client {

// Captions are for display and do not identify a screen: Reports and ReportBuilder both give
// "Raporlar".
QString shellScreenCaption(ShellScreen screen)
{
    // There is no default branch, so a compiler that checks enum switches can warn when a new
    // ShellScreen value has no caption here.
    switch (screen) {
    case ShellScreen::CustomerVisit: return QStringLiteral("Müşteri Ziyareti");
    case ShellScreen::OrderDispatch: return QStringLiteral("Sevkiyat");
    case ShellScreen::StockRequest: return QStringLiteral("Talep Formu");
    case ShellScreen::WarehouseTransfer: return QStringLiteral("Depo Hareket");
    case ShellScreen::StockCount: return QStringLiteral("Sayım");
    case ShellScreen::PriceCheck: return QStringLiteral("Fiat Gör");
    case ShellScreen::Reports: return QStringLiteral("Raporlar");
    case ShellScreen::Tools: return QStringLiteral("Araçlar");
    case ShellScreen::Download: return QStringLiteral("Veri Guncelle");
    case ShellScreen::ManualSend: return QStringLiteral("Verileri Gönder");
    case ShellScreen::DayEndCheck: return QStringLiteral("Gün Sonu");
    case ShellScreen::DayClose: return QStringLiteral("Günü Kapat");
    case ShellScreen::DatabaseForm: return QStringLiteral("Veri Tabanı");
    case ShellScreen::Settings: return QStringLiteral("Velmora Ayarlar");
    case ShellScreen::Users: return QStringLiteral("Kullanıcılar Listesi");
    case ShellScreen::PrintDialog: return QStringLiteral("Fatura Yazdır");
    case ShellScreen::ListPrint: return QStringLiteral("Liste Yaz");
    case ShellScreen::FaturaForm: return QStringLiteral("Belge Girişi");
    case ShellScreen::CariBilgi: return QStringLiteral("Cari Kart Bilgileri");
    case ShellScreen::Tahsilat: return QStringLiteral("Tahsilat");
    case ShellScreen::HesapEkstresi: return QStringLiteral("Hesap Ekstresi");
    case ShellScreen::VadesiGecenFaturalar: return QStringLiteral("Vadesi Geçen Faturalar");
    case ShellScreen::CariSec: return QStringLiteral("Cari Seç");
    case ShellScreen::AracDepo: return QStringLiteral("Araç Deposu");
    case ShellScreen::MusteriList: return QStringLiteral("Müşteri Listesi");
    case ShellScreen::SatisFiyatlari: return QStringLiteral("Satış Fiyatları");
    case ShellScreen::ReportBuilder: return QStringLiteral("Raporlar");
    case ShellScreen::ReportView: return QStringLiteral("Rapor");
    case ShellScreen::ActivityReport: return QStringLiteral("Faaliyet");
    }
    // Reached only by a number cast to ShellScreen that matches no enumerator; the caption is then
    // empty.
    return {};
}

QString notAvailableTitle()
{
    return QStringLiteral("Bilgi");
}

// The carriage return splits caption and explanation into two lines: StockCount gives "Sayım",
// then the sentence that this section cannot be used yet.
QString notAvailableText(ShellScreen screen)
{
    return shellScreenCaption(screen) + QStringLiteral("\rBu bölüm bu sürümde henüz kullanılamıyor");
}

} // namespace vl::client
