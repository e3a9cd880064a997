#pragma once

// The record of the signed-in salesperson: options, limits and rights read
// from the settings file when the data module is created, completed by the
// login from the salesperson's TBLPERSONEL row. The member initialisers are
// the values the program starts with before it reads the file.

#include <QString>

namespace vl::client {

class ClientSettings;
class Query;

struct TActiveUser {
    bool FBasitTopluGiris = false;
    bool FExtStokEkle = false;
    bool FBolgeCariler = false;
    bool FRootGunu = false;
    bool FDepoStok = false;
    bool FAutoSend = false;
    bool FYeniStok = false;
    bool FYeniCari = false;
    bool FEntegreVisible = false;
    bool FRiskLimitiSatisIptal = false;
    bool FCariFiyatGrubu = true;
    bool FFazlaTalep = false;
    bool FBinaIci = false;
    bool FFaturaListDetay = false;
    bool FFaturaOpenKeyboard = false;
    bool FFaturaStokIndirimYuzde = true;
    bool FSurekliGiris = false;
    bool FLocalPrinter = false;
    bool FBarkodKlavyeAc = false;
    bool FGunKapali = false;
    bool FBorcVadesi = false;
    bool FRootSira = false;
    bool FSepet = false;
    int FBarkodKB = 0;
    int FFiyatKB = 0;
    int FMiktarKB = 0;
    int FCariBaslik = 0;
    int FSorguField = 0;
    int FFiyatGrubu = 1;
    int FCariSirala = 1;
    int FStokSirala = 1;
    int FVadeGunu = 0;
    int FFaturaKopyaSayisi = 1;
    bool FIskonto = true;
    bool FFiyatDegis = true;
    bool FEksiSatis = true;
    bool FFaturaSil = true;
    bool FTahsilatSil = true;
    bool FKDVDahilFiyat = false;
    bool FTarihDegistir = true;
    bool FSatirBirlestir = true;
    bool FKarlilikRapor = true;
    bool FFaturaKapat = false;
    bool FTahsilatKapat = false;
    bool FYerDogrula = false;
    bool FFaturaTahsilatTamamla = false;
    bool FKrediKartTahsilkatFiyatDegistir = false;
    bool FStokSecTumStoklar = true;
    bool FStokSecFiyatGrubu = true;
    bool FFaturadaUrunListesi = false;
    bool FKilometreKOntrol = false;
    int FKasa = 0;
    int FDepo = 1;
    int FPersonel = 1;
    int FYaziciKolonSayisi = 0;
    int FYaziciBekleme = 0;
    int FFaturaNo = 0;
    int FTahsilatNo = 0;
    int FKrediKartTahsilkatFiyatGrubu = 1;
    QString FBelgeBaslik;
    QString FPersonelAdi;
    double FKKKomisyon = 0;
    double FMaxIskonto = 0;
    double FAracKapasite = 0;
    double FBolgeBakiye = 0;
    double FSatisLimiti = 0;
};

// Reads the options and rights of a loaded settings file into user, key by
// key in the fixed order, each with its default when the key is absent.
// FGunKapali is set to false first. A key that must be a number and is not
// stops the reading with ConvertError: the keys before it are set, the rest
// keep what user held.
void readActiveUserSettings(const ClientSettings& settings, TActiveUser& user);

// The salesperson's own values from the current row of a TBLPERSONEL query
// with the columns PERSONEL (the full name), KARTNO, DEPOKARTNO, KASAKARTNO,
// ARACKAPASITE, BELGEBASLIK, FATURANO and TAHSILATNO.
void readSalespersonRow(const Query& q, TActiveUser& user);

// The settings key of the server address in use: "SERVERICIP" inside the
// building, else "SERVERIP".
QString ServerAddressKey(const TActiveUser& user);

} // namespace vl::client
