Set DateFormat DMY
DECLARE @OK1 INT, @OK2 INT, @BelgeID INT, @Kod VARCHAR(16),
  @KasaId Int, @SubeId Int, @KullaniciId Int, @BaslikID Int, @BelgeNo nVarChar(30),
  @BankaID Int, @Adi VarChar(64), @Sube VarChar(64), @HesapNo VarChar(64), @KesideEden VarChar(64),
  @KesideYeri VarChar(64), @KesideTarihi DateTime, @Vade DateTime, @AnlasmaId Int

Set @KullaniciId = (Select PersonelKullaniciId From Personel Where Id = 17)
Set @KasaId = 2

Set @OK1 = ISNULL((Select Max(Id) From OdemeBaslik), 0) + 1
Set @BelgeNo = 'B-' + Cast(@OK1 As nVarChar(28))
Set @OK1 = ISNULL((Select MIN(Id) From OzelKodlar Where KodNo = 1 And Tip = 101 And Kod = N'OK1'), -1)
if @OK1 = -1
Begin
  Insert Into OzelKodlar(Durum, KodNo, Tip, Kod) Values(0, 1, 101, N'OK1')
  Set @OK1 = ISNULL((Select MIN(Id) From OzelKodlar Where KodNo = 1 And Tip = 101 And Kod = N'OK1'), 0)
End

Set @OK2 = 0
INSERT INTO OdemeBaslik(
  BelgeNo,
  Tarih,
  CariId,
  Durum,
  KasaId,
  KullaniciId,
  BelgeTipi,
  Kur,
  OzelKod1,
  OzelKod2,
  OlusturmaTarihi,
  Aciklama,
  FaturaId)
VALUES(
  @BelgeNo,
  '03.03.2024',
  5,
  0,
  @KasaId,
  @KullaniciId,
  101,
  1,
  @OK1,
  @OK2,
  GetDate(),
  '',
  0
)
Set @BaslikID = SCOPE_IDENTITY()

INSERT INTO OdemeHareket(
  Durum,
  BaslikId,
  OdemeTipi,
  BelgeId,
  Vade,
  ParaBirimi,
  Kur,
  Tutar,
  Aciklama,
  Komisyon,
  IslemTipi,
  Yansima)
VALUES(
  0,
  @BaslikID,
  1,
  0,
  '03.03.2024',
  'TL',
  1,
  100.0000,
  '',
  0,
  0,
  0
)

INSERT INTO OdemeHareket(
  Durum,
  BaslikId,
  OdemeTipi,
  BelgeId,
  Vade,
  ParaBirimi,
  Kur,
  Tutar,
  Aciklama,
  Komisyon,
  IslemTipi,
  Yansima)
VALUES(
  0,
  @BaslikID,
  1,
  0,
  '03.03.2024',
  'TL',
  1,
  50.0000,
  '',
  0,
  0,
  0
)

Set @Adi = N'Ziraat'
Set @Sube = N'Kızılay'
Set @HesapNo = N'123-4'
Set @BelgeNo = N'C-55'
Set @KesideEden = N'Ahmet Yılmaz'
Set @KesideYeri = N'Ankara'
Set @KesideTarihi = CAST('01.03.2024' AS DATETIME)
Set @Vade = CAST('02.05.2024' AS DATETIME)
Set @BankaID = (Select MIN(Id) From vtmaster.dbo.Bankalar Where Adi = Convert(VarChar(20), @Adi))
if @BankaID Is Null
BEGIN
  Set @BankaID = IsNull((Select MAX(CASE WHEN LEN(Kodu) > 1 AND LEN(Kodu) - 1 <= 9 AND SUBSTRING(Kodu, 1 + 1, LEN(Kodu) - 1) NOT LIKE '%[^0-9]%' THEN CAST(SUBSTRING(Kodu, 1 + 1, LEN(Kodu) - 1) AS INTEGER) END) From vtmaster.dbo.Bankalar Where Kodu Like '0%'), 0) + 1
  Set @Kod = REPLICATE('0', 10 - DATALENGTH(CAST(@BankaID As VarChar))) + CAST(@BankaID As VarChar)

  INSERT INTO vtmaster.dbo.Bankalar(Kodu, Adi) VALUES(Convert(VarChar(10), @Kod), Convert(VarChar(20), @Adi))
  Set @BankaID = SCOPE_IDENTITY()
END

INSERT INTO Cekler(
  BankaId,
  Sube,
  HesapNumarasi,
  BelgeNo,
  KesideEden,
  KesideYeri,
  KesideTarihi)
VALUES(
  @BankaID,
  @Sube,
  @HesapNo,
  @BelgeNo,
  @KesideEden,
  @KesideYeri,
  @KesideTarihi
)
Set @BelgeID = SCOPE_IDENTITY()

INSERT INTO OdemeHareket(
  Durum,
  BaslikId,
  OdemeTipi,
  BelgeId,
  Vade,
  ParaBirimi,
  Kur,
  Tutar,
  Aciklama,
  Komisyon,
  IslemTipi,
  Yansima)
VALUES(
  0,
  @BaslikID,
  3,
  @BelgeID,
  @Vade,
  'TL',
  1,
  250.0000,
  '',
  0,
  0,
  0
)

Set @BelgeNo = N'S-3'
Set @KesideEden = N'Mehmet Öz'
Set @KesideYeri = N'İzmir'
Set @KesideTarihi = CAST('02.03.2024' AS DATETIME)
Set @Adi = N'Konak'
Set @Sube = N'1234567890'
Set @HesapNo = N'Cumhuriyet Cd. 5' + Char(13) + N'Kat 2'
Set @Vade = CAST('30.06.2024' AS DATETIME)

INSERT INTO Senetler(
  BelgeNo,
  KesideEden,
  KesideYeri,
  KesideTarihi,
  VergiDairesi,
  VergiNumarasi,
  Adres)
VALUES(
  @BelgeNo,
  @KesideEden,
  @KesideYeri,
  @KesideTarihi,
  @Adi,
  @Sube,
  @HesapNo
)
Set @BelgeID = SCOPE_IDENTITY()

INSERT INTO OdemeHareket(
  Durum,
  BaslikId,
  OdemeTipi,
  BelgeId,
  Vade,
  ParaBirimi,
  Kur,
  Tutar,
  Aciklama,
  Komisyon,
  IslemTipi,
  Yansima)
VALUES(
  0,
  @BaslikID,
  4,
  @BelgeID,
  @Vade,
  'TL',
  1,
  300.0000,
  '',
  0,
  0,
  0
)

-- Kart Anlaşma Nosu
Set @AnlasmaId = ISNULL((Select MIN(A.Id) from KartAnlasmaHareket H Left Outer Join KartAnlasmaBaslik A On A.Id = H.BaslikId Left Outer Join vtmaster.dbo.BankaPoslari P On A.BankaPosId = P.Id Where H.Aciklama = N'Bonus' And P.Aciklama = N'ZRT'), 1)
Set @Adi = N'454360******7890'
Set @Sube = N'A1B2'
Set @BelgeNo = N'P-1'
Set @Vade = CAST('03.03.2024' AS DATETIME)

INSERT INTO Visalar(
  BelgeNo,
  IslemTarihi,
  KartNumarasi,
  OnayKodu,
  KartAnlasmaId,
  IslemTipi,
  AktarimNo,
  EntegrasyonId,
  Aciklama)
VALUES(
  @BelgeNo,
  @Vade,
  @Adi,
  @Sube,
  @AnlasmaId,
  0,
  0,
  0,
  ''
)
Set @BelgeID = SCOPE_IDENTITY()

INSERT INTO OdemeHareket(
  Durum,
  BaslikId,
  OdemeTipi,
  BelgeId,
  Vade,
  ParaBirimi,
  Kur,
  Tutar,
  Aciklama,
  Komisyon,
  IslemTipi,
  Yansima)
VALUES(
  0,
  @BaslikID,
  2,
  @BelgeID,
  @Vade,
  'TL',
  1,
  120.0000,
  '',
  0,
  0,
  0
)

INSERT INTO TBLVLONLINEDATA (MODUL, PERSONEL, CARIID, TARIH, TUTAR, ISTIYOR, BELGENO) VALUES (1, 17, 5, '03.03.2024 09:41:07:000', 895.0000, 0, N'T-9')
