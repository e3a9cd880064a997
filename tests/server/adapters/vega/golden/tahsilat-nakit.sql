Set DateFormat DMY
Declare @DBIND Integer, @DetailIND Integer, @FirmaNo Integer, @BelgeNo VarChar(50), @Tarih DateTime, @DetailIND2 Integer,
  @SiralamaEx decimal(18, 8), @Tutar decimal(18,8), @Aciklama varchar(64), @VISAAciklama varchar(64),
  @CekIzahat Integer, @SenetIzahat Integer, @VISAIzahat Integer, @NakitIzahat Integer, @FirmaAdi VarChar(50),
  @CekTutar decimal(18,8), @SenetTutar decimal(18,8), @VISATutar decimal(18,8), @CekVade DateTime, @SenetVade DateTime,
  @Banka Varchar(50), @BankaID Integer, @PersonelID Int, @Il Varchar(50), @IlID Integer, @ParaBirimi VarChar(4), @Kur decimal(18,8),
  @SiralamaTarihi DateTime, @KasaAdi VarChar(50), @SubeAdi VarChar(50), @BirimID Int, @Kod3 nVarChar(30),
  @GirisID Integer, @HareketID Integer, @PortfoyID Integer

Set @PersonelID = 101
Set @FirmaNo = 150
Set @SiralamaTarihi = '02.03.2024 14:05:09'
Set @SiralamaEx = Convert(Decimal(18, 8), @SiralamaTarihi)
Set @Tarih = '02.03.2024'
Set @ParaBirimi = 'TL'
Set @Kur = 1
Set @Tutar = 150.00
Set @KasaAdi = (Select KASAADI FROM F0012TBLKRDKASALAR WHERE IND = 2)
Set @SubeAdi = (Select SUBEADI FROM F0012TBLKRDKASALAR WHERE IND = 2)
Set @Aciklama = Convert(VarChar(15), N'Ödeme planı')
Set @Kod3 = ISNULL((Select AD FROM F0012TBLPERSONEL WHERE IND = @PersonelID), '')

INSERT INTO F0012D0003TBLCARGIRBASLIK(
  IADE,
  KAPATMABELGESI,
  ENTEGRE,
  CREDATE,
  FIRMANO,
  BELGENO,
  TARIH,
  PARABIRIMI,
  GIRIS,
  KUR,
  BELGETIPI,
  IPTAL,
  USERNO,
  TUTAR,
  OZELKOD1,
  OZELKOD2,
  OZELKOD3,
  OZELKOD4,
  OZELKOD6,
  AYLIKVADE,
  MUHASEBELESMEYECEK)
VALUES(
  0,
  0,
  0,
  '02.03.2024 14:05:09',
  @FirmaNo,
  '',
  @Tarih,
  @ParaBirimi,
  1,
  @Kur,
  13,
  0,
  100,
  @Tutar,
  @SubeAdi,
  @KasaAdi,
  @Kod3,
  N'KOD3',
  N'KOD2',
  0,
  0
)
Set @DBIND = SCOPE_IDENTITY()
Set @BelgeNo = N'B' + CASE WHEN LEN(CAST(@DBIND AS VARCHAR(10))) < 7 THEN RIGHT('0000000' + CAST(@DBIND AS VARCHAR(10)), 7) ELSE CAST(@DBIND AS VARCHAR(10)) END
UPDATE F0012D0003TBLCARGIRBASLIK SET BELGENO = @BelgeNo WHERE IND = @DBIND

INSERT INTO F0012D0003TBLCARIHAREKETLERI(
  FIRMANO,
  TARIH,
  IZAHAT,
  EVRAKNO,
  BORC,
  ALACAK,
  LN,
  LN2,
  PARABIRIMI,
  KUR,
  ODEMETARIHI,
  ISLEMTARIHI,
  SIRALAMATARIHI,
  OZELKOD,
  SIRALAMATARIHIEX)
VALUES(
  @FirmaNo,
  @Tarih,
  '13',
  @BelgeNo,
  0,
  @Tutar,
  @DBIND,
  0,
  @ParaBirimi,
  @Kur,
  @Tarih,
  @SiralamaTarihi,
  @SiralamaEx,
  @Aciklama,
  @SiralamaEx
)

-- NAKİT
Set @FirmaAdi = (Select UNVAN FROM F0012TBLCARI WHERE IND = @FirmaNo)
Set @NakitIzahat = 1

Set @ParaBirimi = 'TL'
Set @Kur = 1
Set @Tutar = 10.0000

INSERT INTO F0012D0003TBLCARGIRHAREKET(
  IZAHAT,
  PORTNO,
  EVRAKNO,
  ACIKLAMA,
  VADE,
  TUTAR,
  PARABIRIMI,
  BELGENO,
  BELGELINK,
  STATUS,
  KUR,
  BANKANO,
  FIRMANO)
VALUES(
  @NakitIzahat,
  -1,
  @DBIND,
  N'Ödeme planı',
  @Tarih,
  @Tutar,
  @ParaBirimi,
  '',
  -1,
  0,
  @Kur,
  0,
  @FirmaNo
)
Set @DetailIND2 = SCOPE_IDENTITY()

INSERT INTO F0012D0003TBLKASA(
  TARIH,
  ISLEM,
  GELIR,
  GIDER,
  PARABIRIMI,
  KUR,
  ACIKLAMA,
  BELGELINK,
  BELGEIZAHAT,
  LINELINK,
  USERNO,
  ISLEMTIPI,
  SUBEADI,
  KASAADI,
  ISLEMTARIHI)
VALUES(
  @Tarih,
  -2,
  @Tutar,
  0,
  @ParaBirimi,
  @Kur,
  Convert(VarChar(50), @FirmaAdi),
  @DBIND,
  13,
  @DetailIND2,
  100,
  1,
  @SubeAdi,
  @KasaAdi,
  @SiralamaTarihi
)
INSERT INTO F0012D0003TBLCARIGENELHAREKET(
  FIRMANO,
  TARIH,
  VADE,
  BELGEIND,
  ISLEMIND,
  BELGEIZAHAT,
  ISLEMIZAHAT,
  BELGELINK,
  BORC,
  ALACAK,
  AYLIKVADE,
  BELGENO,
  ISLEMNO,
  CONVERTED,
  IPTAL,
  SIRALAMATARIHI,
  GECIKMEHESAPLA,
  PARABIRIMI,
  KUR,
  BASLIKPARABIRIMI,
  BASLIKKURU,
  ACIKLAMA,
  SIRALAMATARIHIEX)
VALUES(
  @FirmaNo,
  @Tarih,
  @Tarih,
  @DBIND,
  @DetailIND2,
  13,
  1,
  -1,
  0,
  @Tutar,
  0,
  @BelgeNo,
  '',
  0,
  0,
  @SiralamaEx,
  1,
  @ParaBirimi,
  @Kur,
  @ParaBirimi,
  @Kur,
  @Aciklama,
  @SiralamaEx
)

