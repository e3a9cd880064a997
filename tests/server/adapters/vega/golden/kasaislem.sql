Set DateFormat DMY
Declare @KasaID Int, @Sube nVarChar(50), @KasaAdi nVarChar(50), @Tarih DateTime, @IslemID Int, @Aciklama nVarChar(64), @Tutar decimal(18, 4)
Set @KasaID = 2
Set @IslemID = 7
Set @Aciklama = N'Kırtasiye'
Set @Tarih = '02.03.2024 14:05:09'
Set @Tutar = 12.5
Set @Sube = (Select SUBEADI FROM F0012TBLKRDKASALAR WHERE IND = @KasaID)
Set @KasaAdi = (Select KASAADI FROM F0012TBLKRDKASALAR WHERE IND = @KasaID)
Select @Sube, @KasaAdi
INSERT INTO F0012D0003TBLKASA(
  KDVDAHIL,
  ISLEMTARIHI,
  SUBEADI,
  KASAADI,
  TARIH,
  ISLEM,
  GELIR,
  GIDER,
  PARABIRIMI,
  KUR,
  ACIKLAMA,
  USERNO,
  ISLEMTIPI)
VALUES(
  1,
  @Tarih,
  @Sube,
  @KasaAdi,
  CONVERT(VarChar, @Tarih, 104),
  @IslemID,
  0,
  @Tutar,
  'TL',
  1,
  @Aciklama,
  100,
  1
)
