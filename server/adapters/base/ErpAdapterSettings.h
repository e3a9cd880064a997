#pragma once

// The options of an ERP adapter: what the base sections of VELMORA.DAT and
// each adapter's own keys (readExtraOptions) fill, and the start-up's
// vehicle-loading switch. Plain values with the defaults of a missing key.
// TvlUniversalDataMod inherits it protectedly, so adapters read and set the
// fields by name (FFirma, FCheckBelge, ...).

#include <QString>

namespace vl::server {

struct ErpAdapterSettings {
    bool FUseAracYukleme = false;
    qint32 MAXSENDRECCOUNT = 128;
    QString FSubeTableName;
    QString FBarkodSeperatorForSayim;
    bool FAllList = false;
    bool FBarkodsuzStok = false;
    bool FCheckBelge = true;
    bool FTumCariler = false;
    bool FBirimDonustur = false;
    bool FKrediKartTahsilatFiyatDegistir = false;
    bool FKDVDahilFiyatlar = false;
    bool FEFatura = false;
    bool FSigara = false;
    bool FSendDoviz = false;
    bool FSendSevkSiparis = false;
    qint32 FSatisModulID = 12;
    qint32 FTahsilatModulID = 9;
    qint32 FSiparisModulID = 43;
    qint32 FPrimType = -1;
    qint32 FKrediKartTahsilatFiyatGrubu = 1;
    qint32 FGPSDogrulama = 0;
    // The devices' overdue-debt check: on ([GENEL] BORCVADESI=1) and its
    // allowed age of debt in days ([GENEL] BORCVADEGUNU).
    bool FBorcVadesi = false;
    qint32 FIstenenVadeGunu = 0;
    qint32 FTalepDepo = 1;
    qint32 FFiyatGrubu = 0;
    qint32 FFiyatGrubu2 = 0;
    qint32 FFilterFld = 0;
    qint32 FGrupFld = 0;
    qint32 FAltGrupFld = 0;
    qint32 FCarifilterField = -1;
    qint32 FBankaFilterField = -1;
    qint32 FReadCariField = 0;
    qint32 FReadStokField = -1;
    qint32 FReadBankaField = 0;
    qint32 FPesinCari = 0;
    QString FDepoID;
    QString FKasaID;
    QString FBankaFilterFldValue;
    QString FCariFilterFldValue;
    QString FFilterFldValue;
    QString FServer;
    QString FUser;
    QString FPassword; // clear in memory only; protected in VELMORA.DAT
    QString FDatabaseName;
    QString FFirma;
    QString FDonem;
    QString FFirmaAdi;
    QString FDonemAdi;
    QString FReadBankaFilter;
    QString FReadStokFilter;
    QString FReadCariFilter;
    QString FPrimDisiCariField;
    QString FPrimDisiCariValue;
    QString FKrediKartKomisyon;
};

} // namespace vl::server
