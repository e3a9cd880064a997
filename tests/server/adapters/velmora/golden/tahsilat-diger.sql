Set DateFormat DMY
Declare @BelgeNo nVarChar(32), @BNS nVarChar(64), @KartNo Int, @Kasa Int, @Aciklama nVarChar(64),
@Tarih DateTime, @Tutar decimal(18,8), @PersonelID Int, @CariID Integer, @PN Integer,
@PortfoyNo nVarChar(32), @KayitTarihi DateTime, @Banka Integer

SET @BelgeNo = N'T-9'
Set @KartNo = 21

Set @Aciklama = N'Mart tahsilatı'
Set @PersonelID = 17
Set @CariID = 5
Set @Tarih = '03.03.2024'
Set @Tutar = 75.0000
Set @Kasa = 2
Set @KayitTarihi = '03.03.2024 09:41:07'
INSERT INTO TBLCARIGIRIS(
  KARTNO, KASA, ACIKLAMA, BELGENO, TARIH, CARIID, PERSONELID, DOVIZID, KUR, TUTARI, CARIDOVIZTUTARI, OZELKOD1, OZELKOD2, OZELKOD3, OZELKOD4, OZELKOD5, KAYITTARIHI, DELETED, YIL, AY, ENTEGRE)
SELECT
  @KartNo, @Kasa, @Aciklama, @BelgeNo, @Tarih, @CariID, @PersonelID, 0, 1, @Tutar, @Tutar, N'OK1', N'', N'', N'', N'', @KayitTarihi, 0, YEAR(@Tarih), MONTH(@Tarih), 0

INSERT INTO TBLCARIGIRISDETAY(
  BASLIKID, ISLEM, PORTFOYNO, ACIKLAMA, VADE, TUTAR, DOVIZID, KUR, SIRANO, PRIM)
SELECT
  @KartNo, 7, N'', N'Havale', '03.03.2024', 75.0000, 0, 1, 1, (SELECT PRIMORANI FROM TBLPERSONEL WHERE KARTNO = 17)

UPDATE TBLCARI SET BAKIYE = (Select SUM(CARIBORC) - SUM(CARIALACAK) From CARIDOKUM WHERE CARIID = @CariID), TLBAKIYE= (Select SUM(TLBORC) - SUM(TLALACAK) From CARIDOKUM WHERE CARIID = @CariID)  WHERE KARTNO = @CariID
