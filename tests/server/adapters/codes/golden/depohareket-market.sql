Set DateFormat DMY
DECLARE @KasaId Int, @SubeId Int, @KullaniciId Int, @BaslikID Int

Set @KullaniciId = 40
Set @SubeId = 3
Set @KasaId = (Select VarsayilanKasaId From vtmaster.dbo.Kullanicilar Where Id = @KullaniciId)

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
  41,
  N'D-7',
  '',
  0,
  0,
  0,
  0,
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
  PromosyonTipi)
  SELECT @BaslikID, 4, (Select BarkodId From Birimler Where Id = 4), (Select StokAdi From Stoklar Where Id = 3), (Select Fiyat1 From Birimler Where Id = 4), 'TL', 1, 3.0000, (SELECT K.Orani From Birimler B LEFT OUTER JOIN KDVGruplari K On B.KDVGrubu = K.Id Where B.Id = 4), 0, 0, 0, 0, 0, 0, NULL, @KullaniciId, 0, @SubeId, 0, 0, 0, 0, '', 0, 0, 0, 0, 0, 0
UNION ALL
  SELECT @BaslikID, 7, (Select BarkodId From Birimler Where Id = 7), (Select StokAdi From Stoklar Where Id = 6), (Select Fiyat1 From Birimler Where Id = 7), 'TL', 1, 1.5000, (SELECT K.Orani From Birimler B LEFT OUTER JOIN KDVGruplari K On B.KDVGrubu = K.Id Where B.Id = 7), 0, 0, 0, 0, 0, 0, NULL, @KullaniciId, 0, @SubeId, 0, 0, 0, 0, '', 0, 0, 0, 0, 0, 0

INSERT INTO TBLVLONLINEDATA (MODUL, PERSONEL, CARIID, TARIH, TUTAR, ISTIYOR, BELGENO) VALUES (41, 17, 5, '03.03.2024 14:05:09:000', 99.0000, 0, N'D-7')
