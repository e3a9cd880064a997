Set DateFormat DMY
DECLARE @KasaId Int, @SubeId Int, @KullaniciId Int, @OK1 Int, @OK2 Int, @BaslikID Int

Set @KullaniciId = (Select PersonelKullaniciId From Personel Where Id = 17)
Set @SubeId = 2
Set @KasaId = (Select VarsayilanKasaId From vtmaster.dbo.Kullanicilar Where Id = @KullaniciId)

Set @OK1 = ISNULL((Select MIN(Id) From OzelKodlar Where KodNo = 1 And Tip = 23 And Kod = N'K1'), -1)
if @OK1 = -1
Begin
  Insert Into OzelKodlar(Durum, KodNo, Tip, Kod) Values(0, 1, 23, N'K1')
  Set @OK1 = ISNULL((Select MIN(Id) From OzelKodlar Where KodNo = 1 And Tip = 23 And Kod = N'K1'), 0)
End

Set @OK2 = 0
INSERT INTO FaturaBaslik(
  EntegrasyonId,
  BesiId,
  Agirlik,
  KdvIskontosu,
  Durum,
  KasaId,
  KDVDahil,
  SubeId,
  Kur,
  PB,
  KullaniciId,
  AlinanPara,
  OlusturmaTarihi,
  Vade,
  Tarih,
  CariId,
  BelgeTipi,
  BelgeNo,
  Aciklama,
  Iskonto1,
  Iskonto2,
  OzelKod1,
  OzelKod2,
  SonBelgeDurum,
  OnaylayanKullaniciId,
  SonKullaniciId)
VALUES(
  0,
  0,
  0,
  0,
  0,
  @KasaId,
  0,
  @SubeId,
  1,
  'TL',
  @KullaniciId,
  0,
  GetDate(),
  GetDate(),
  '03.03.2024',
  5,
  23,
  N'S-0042',
  N'Pazartesi teslim',
  5.0000,
  0.0000,
  @OK1,
  @OK2,
  0,
  @KullaniciId,
  @KullaniciId
)
Set @BaslikID = SCOPE_IDENTITY()

INSERT INTO FaturaHareket(
  BaslikId,
  BirimId,
  BarkodId,
  StokAdi,
  Fiyat,
  ParaBirimi,
  Kur,
  Miktar,
  KDV,
  Iskonto1,
  Iskonto2,
  Iskonto3,
  Iskonto4,
  Opsiyon,
  Durum,
  Termin,
  Personel,
  TransferMiktari,
  SevkDeposu,
  Prim,
  SatisSekli,
  ProtokolId,
  SeriMalId,
  Aciklama,
  KayitliEnvanter,
  OnaylayanKullaniciId,
  BesiId,
  ParcaId,
  SatisMiktari,
  PromosyonTipi,
  RusumOrani)
  SELECT @BaslikID, 4, (Select BarkodId From Birimler Where Id = 4), (Select StokAdi From Stoklar Where Id = 3), 120.0000, 'TL', 1, 2.0000, 18, 10.0000, 0.0000, 0.0000, 0.0000, 0, 0, NULL, @KullaniciId, 0, @SubeId, 0, 0, 0, 0, '', 0, 0, 0, 0, 0, 0, 0
UNION ALL
  SELECT @BaslikID, 7, (Select BarkodId From Birimler Where Id = 7), (Select StokAdi From Stoklar Where Id = 6), 40.0000, 'TL', 1, 1.5000, 8, 0.0000, 2.5000, 1.2500, 0.5000, 0, 0, NULL, @KullaniciId, 0, @SubeId, 0, 0, 0, 0, '', 0, 0, 0, 0, 0, 0, 0
UNION ALL
  SELECT @BaslikID, 9, (Select BarkodId From Birimler Where Id = 9), (Select StokAdi From Stoklar Where Id = 8), 7.5000, 'TL', 1, 4.0000, 1, 0.0000, 0.0000, 0.0000, 0.0000, 0, 0, NULL, @KullaniciId, 0, @SubeId, 0, 0, 0, 0, '', 0, 0, 0, 0, 0, 0, 0

INSERT INTO TBLVLONLINEDATA (MODUL, PERSONEL, CARIID, TARIH, TUTAR, ISTIYOR, BELGENO) VALUES (23, 17, 5, '03.03.2024 14:05:09:000', 354.0000, 0, N'S-0042')
