Set DateFormat DMY
Declare @IND Int, @IIND Int, @Depo Int, @OdemeOpsiyon Int, @UserNo Int, @CariID Int,
  @Tarih DateTime, @KayitTarihi DateTime, @Giris Int,
  @Kod1 nVarChar(30), @Kod2 nVarChar(30), @Kod3 nVarChar(30), @Kod4 nVarChar(30), @Kod5 nVarChar(30),
  @Alt1 decimal(18, 4), @Alt2 decimal(18, 4), @Tutar Decimal(18, 4), @AraToplam Decimal(18, 4),
  @BelgeNo nVarChar(30), @Personel Int, @StokID Int, @BirimID Int, @KDV smallint, @Prim decimal(18, 4), @Aciklama nVarChar(50),
  @Isk1 decimal(18, 4), @Isk2 decimal(18, 4), @Isk3 decimal(18, 4), @Isk4 decimal(18, 4), @SatirNet decimal(18, 8), @BelgeTipi Int,
  @AlisFiyati decimal(18, 4), @Fiyati decimal(18, 4), @Miktar decimal(18, 4), @Carpan decimal(18, 4), @Iade Int, @BN Decimal(18, 0)

Set @Iade = 0
Set @Giris = 1
Set @BelgeTipi = 61
Set @UserNo = 1
Set @CariID = 150
Set @Tarih = '02.03.2024'
Set @KayitTarihi = '02.03.2024 14:05:09'
Set @Tutar = 118.0000
Set @AraToplam = 100.0000
Set @Alt1 = 1.5000
Set @Alt2 = 0.0000
Set @BelgeNo = N'F-17'
Set @Kod1 = ISNULL((Select SUBE FROM F0012D0003TBLPERSONELHELPER WHERE PERSONEL = 101), (Select DEPOADI FROM F0012TBLDEPOLAR WHERE IND = 3))
Set @Kod2 = ISNULL((Select FATURAKASA FROM F0012D0003TBLPERSONELHELPER WHERE PERSONEL = 101), (Select KASAADI FROM F0012TBLKRDKASALAR WHERE IND = 2))
Set @Kod3 = ISNULL((Select AD FROM F0012TBLPERSONEL WHERE IND = 101), '')
Set @Kod4 = N'VERSIP'
Set @Kod5 = N'ÖZEL-3'
Set @Aciklama = N'Teslimat öğleden sonra'
Set @Personel = 101
Set @OdemeOpsiyon = 10

INSERT INTO F0012D0003TBLVERSIPBASLIK(
  MASRAFKDV1,
  MASRAFKDV2,
  MASRAFKDV3,
  MASRAFKDV4,
  BELGETIPI,
  EKBELGETIPI,
  HAREKETDEPOSU,
  KONSOLIDE,
  ODEMEOPSIYONU,
  STATUS,
  ENTEGRE,
  USERNO,
  SATISSEKLI,
  FIRMANO,
  OZELKOD,
  DEPO,
  TARIH,
  CREDATE,
  LADATE,
  ODEMETARIHI,
  ALTBELGETARIHI,
  ALTNOT,
  KDV,
  AK,
  YURTDISI,
  MUHASEBELESMEYECEK,
  GIRIS,
  SELECTED,
  ALLOWYUVARLAMA,
  IADE,
  IPTAL,
  CONVERTED,
  SUCCESS,
  ENVANTERUPDATE,
  ODMODIFIED,
  TUTAR,
  TEVKIFATORAN,
  KDVISK,
  ARATOPLAM,
  MASRAF3,
  MASRAF4,
  MASRAF1,
  MASRAF2,
  KUR,
  YUVARLAMA,
  ODENEN,
  KALEM4,
  KALEM1,
  KALEM2,
  KALEM3,
  ALT2,
  ALT3,
  ALT4,
  ALT1,
  FIRMAADI,
  BELGENO,
  OZELKOD3,
  OZELKOD4,
  OZELKOD6,
  PARABIRIMI,
  OZELKOD1,
  OZELKOD2,
  ALTBELGENO)
VALUES(
  0,
  0,
  0,
  0,
  @BelgeTipi,
  0,
  3,
  NULL,
  NULL,
  0,
  0,
  @UserNo,
  0,
  @CariID,
  NULL,
  3,
  @Tarih,
  '02.03.2024 14:05:09',
  GetDate(),
  @Tarih + @OdemeOpsiyon,
  NULL,
  @Aciklama,
  0,
  0,
  0,
  0,
  @Giris,
  NULL,
  0,
  @Iade,
  0,
  0,
  NULL,
  NULL,
  0,
  @Tutar,
  NULL,
  NULL,
  @AraToplam,
  0,
  0,
  0,
  0,
  1,
  0,
  0,
  NULL,
  NULL,
  NULL,
  NULL,
  @Alt2,
  0,
  0,
  @Alt1,
  NULL,
  @BelgeNo,
  @Kod3,
  @Kod4,
  @Kod5,
  'TL',
  @Kod1,
  @Kod2,
  N'VERSIP'
)
Set @IND = SCOPE_IDENTITY()

UPDATE F0012TBLCARI SET BAKIYE = (ISNULL((Select SUM(BORC - ALACAK) FROM F0012D0003TBLCARIHAREKETLERI WHERE FIRMANO = @CariID), 0)) WHERE IND = @CariID

Set @KDV = 18
Set @StokID = 301
Set @BirimID = 401
Set @Fiyati = 5.0000
Set @SatirNet = 9.0000
Set @Miktar = 2.0000
Set @Aciklama = N'Satır notu'
Set @Prim = 0
Set @Depo = 3
Set @Personel = 101
Set @Isk1 = 10.0000
Set @Isk2 = 0.0000
Set @Isk3 = 0.0000
Set @Isk4 = 0.0000
Set @AlisFiyati = (Select ALISFIYATI From F0012TBLSTOKLAR WHERE IND = @StokID)
Set @Carpan = (Select CARPAN FROM F0012TBLBIRIMLEREX WHERE IND = @BirimID)

INSERT INTO F0012D0003TBLVERSIPHAREKET(
  KDV,
  DETAY,
  EVRAKNO,
  FIRMANO,
  STOKNO,
  TAKSIT,
  OPSIYON,
  PROMOSYON,
  SATISKOSULU,
  DEPO,
  PERSONEL,
  BIRIMEX,
  STOKTIPI,
  TARIH,
  TERMIN,
  PACIKLAMA,
  SELECTED,
  GRUPMIKTAR,
  OIV,
  INDIRIM,
  OTV,
  HURDAINDIRIMI,
  GUMRUKVERGISI,
  DIGERVERGILER,
  PESINAT,
  MASRAF,
  MASRAFKDV,
  KUR,
  PIRIM,
  SERIMIKTAR,
  ENVANTER,
  ISK4,
  AFIYATI,
  FIYATI,
  GERCEKTOPLAM,
  KDVTUTARI,
  ISK1,
  ISK2,
  ISK3,
  MIKTAR,
  BIRIMMIKTAR,
  MIKTARSTR,
  BARKOD,
  ACIKLAMA,
  KARSISTOKKODU,
  KARSIBARKOD,
  PARABIRIMI,
  MALINCINSI,
  STOKKODU,
  BIRIM)
VALUES(
  @KDV,
  0,
  @IND,
  @CariID,
  @StokID,
  NULL,
  @OdemeOpsiyon,
  0,
  0,
  @Depo,
  @Personel,
  @BirimID,
  0,
  @Tarih,
  NULL,
  NULL,
  NULL,
  1,
  0,
  0,
  0,
  NULL,
  NULL,
  NULL,
  NULL,
  0,
  NULL,
  1,
  @Prim,
  1,
  @Miktar * @Carpan,
  @Isk4,
  @AlisFiyati,
  @Fiyati,
  @SatirNet,
  NULL,
  @Isk1,
  @Isk2,
  @Isk3,
  @Miktar,
  @Carpan,
  NULL,
  (Select BARCODE FROM F0012TBLBIRIMLEREX WHERE IND = @BirimID),
  @Aciklama,
  '',
  NULL,
  'TL',
  (Select MALINCINSI FROM F0012TBLSTOKLAR WHERE IND = @StokID),
  (Select STOKKODU FROM F0012TBLSTOKLAR WHERE IND = @StokID),
  (Select CONVERT(nVarChar(5), BIRIMADI) FROM F0012TBLBIRIMLEREX WHERE IND = @BirimID)
)
Set @IIND = SCOPE_IDENTITY()

INSERT INTO F0012D0003TBLVERSIPLIST(
  BELGENO,
  SATIRNO,
  KALAN,
  REZERV)
VALUES(
  @IND,
  @IIND,
  @Miktar,
  0
)

Set @KDV = 18
Set @StokID = 301
Set @BirimID = 401
Set @Fiyati = 5.0000
Set @SatirNet = 9.0000
Set @Miktar = 2.0000
Set @Aciklama = N'Satır notu'
Set @Prim = 0
Set @Depo = 3
Set @Personel = 101
Set @Isk1 = 10.0000
Set @Isk2 = 0.0000
Set @Isk3 = 0.0000
Set @Isk4 = 0.0000
Set @AlisFiyati = (Select ALISFIYATI From F0012TBLSTOKLAR WHERE IND = @StokID)
Set @Carpan = (Select CARPAN FROM F0012TBLBIRIMLEREX WHERE IND = @BirimID)

INSERT INTO F0012D0003TBLVERSIPHAREKET(
  KDV,
  DETAY,
  EVRAKNO,
  FIRMANO,
  STOKNO,
  TAKSIT,
  OPSIYON,
  PROMOSYON,
  SATISKOSULU,
  DEPO,
  PERSONEL,
  BIRIMEX,
  STOKTIPI,
  TARIH,
  TERMIN,
  PACIKLAMA,
  SELECTED,
  GRUPMIKTAR,
  OIV,
  INDIRIM,
  OTV,
  HURDAINDIRIMI,
  GUMRUKVERGISI,
  DIGERVERGILER,
  PESINAT,
  MASRAF,
  MASRAFKDV,
  KUR,
  PIRIM,
  SERIMIKTAR,
  ENVANTER,
  ISK4,
  AFIYATI,
  FIYATI,
  GERCEKTOPLAM,
  KDVTUTARI,
  ISK1,
  ISK2,
  ISK3,
  MIKTAR,
  BIRIMMIKTAR,
  MIKTARSTR,
  BARKOD,
  ACIKLAMA,
  KARSISTOKKODU,
  KARSIBARKOD,
  PARABIRIMI,
  MALINCINSI,
  STOKKODU,
  BIRIM)
VALUES(
  @KDV,
  0,
  @IND,
  @CariID,
  @StokID,
  NULL,
  @OdemeOpsiyon,
  0,
  0,
  @Depo,
  @Personel,
  @BirimID,
  0,
  @Tarih,
  NULL,
  NULL,
  NULL,
  1,
  0,
  0,
  0,
  NULL,
  NULL,
  NULL,
  NULL,
  0,
  NULL,
  1,
  @Prim,
  1,
  @Miktar * @Carpan,
  @Isk4,
  @AlisFiyati,
  @Fiyati,
  @SatirNet,
  NULL,
  @Isk1,
  @Isk2,
  @Isk3,
  @Miktar,
  @Carpan,
  NULL,
  (Select BARCODE FROM F0012TBLBIRIMLEREX WHERE IND = @BirimID),
  @Aciklama,
  '',
  NULL,
  'TL',
  (Select MALINCINSI FROM F0012TBLSTOKLAR WHERE IND = @StokID),
  (Select STOKKODU FROM F0012TBLSTOKLAR WHERE IND = @StokID),
  (Select CONVERT(nVarChar(5), BIRIMADI) FROM F0012TBLBIRIMLEREX WHERE IND = @BirimID)
)
Set @IIND = SCOPE_IDENTITY()

INSERT INTO F0012D0003TBLVERSIPLIST(
  BELGENO,
  SATIRNO,
  KALAN,
  REZERV)
VALUES(
  @IND,
  @IIND,
  @Miktar,
  0
)

