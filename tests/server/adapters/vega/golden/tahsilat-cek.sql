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

Set @FirmaAdi = (Select UNVAN FROM F0012TBLCARI WHERE IND = @FirmaNo)
Set @CekIzahat = 2
-- ÇEK
Set @CekVade = '01.04.2024'
Set @CekTutar = 10.0000
Set @ParaBirimi = 'TL'
Set @Kur = 1
-- Banka Kontrolü
Set @Banka = N'ZRT'
Set @BankaID = (Select TOP 1 IND From F0012TBLBANKALAR Where KOD = @Banka)
if @BankaID is NULL
Begin
  INSERT INTO F0012TBLBANKALAR (ADI,KOD,MUSBANKA)VALUES (@Banka, @Banka, 1)
  Set @BankaID = SCOPE_IDENTITY()
End
Set @DetailIND2 = (Select IsNull(Max(PORTNO), 0) + 1 From F0012D0003TBLCARGIRHAREKET WITH (UPDLOCK, HOLDLOCK))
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
  @CekIzahat,
  @DetailIND2,
  @DBIND,
  N'ZRT\Kadıköy\12345\C1\Ali Veli\İstanbul',
  @CekVade,
  @CekTutar,
  @ParaBirimi,
  N'C1',
  -1,
  1,
  @Kur,
  @BankaID,
  @FirmaNo
)
Set @DetailIND = SCOPE_IDENTITY()
INSERT INTO F0012D0003TBLCEKHAREKETLERI(
  TARIH,
  BELGENO,
  ISLEM,
  BELGETIPI,
  BELGEIZAHAT,
  BELGEIND,
  ISLEMIND)
VALUES(
  @Tarih,
  N'C1',
  1,
  0,
  13,
  @DBIND,
  @DetailIND
)
Set @HareketID = SCOPE_IDENTITY()
INSERT INTO F0012D0003TBLCEKGIRIS(
  TAKIPNO,
  BELGENO,
  BANKA,
  SUBE,
  KESIDEEDEN,
  KESIDEYERI,
  KESIDETARIHI,
  BANKAHESAPNO,
  FIRMANO,
  EVRAKNO)
VALUES(
  Convert(VarChar(10), N'C1'),
  N'C1',
  @BankaID,
  N'Kadıköy',
  Convert(VarChar(20), N'Ali Veli'),
  N'İstanbul',
  '02.03.2024',
  N'12345',
  @FirmaNo,
  @DBIND
)
Set @GirisID = SCOPE_IDENTITY()
UPDATE F0012D0003TBLCARGIRHAREKET SET PORTNO = @GirisID, BELGELINK = @GirisID WHERE IND = @DetailIND
Set @DetailIND2 = @DetailIND
Set @DetailIND = @GirisID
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
  @CekVade,
  @DBIND,
  @DetailIND2,
  13,
  2,
  @DetailIND,
  0,
  @CekTutar,
  0,
  @BelgeNo,
  Convert(VarChar(10), N'C1'),
  0,
  0,
  @SiralamaEx,
  1,
  @ParaBirimi,
  @Kur,
  @ParaBirimi,
  @Kur,
  '',
  @SiralamaEx
)
INSERT INTO F0012D0003TBLCEKPORTFOY(
  KALAN,
  EVRAKNO,
  PORTFOYNO)
VALUES(
  0,
  @DetailIND,
  @DetailIND
)
Set @PortfoyID = SCOPE_IDENTITY()
UPDATE F0012D0003TBLCEKHAREKETLERI SET BELGENO = @PortfoyID WHERE IND = @HareketID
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
  -26,
  @CekTutar,
  0,
  @ParaBirimi,
  @Kur,
  Convert(VarChar(50), @FirmaAdi + N'\ZRT\C1\01.04.2024\C1'),
  @DBIND,
  13,
  @DetailIND,
  100,
  2,
  @SubeAdi,
  @KasaAdi,
  @SiralamaTarihi
)
