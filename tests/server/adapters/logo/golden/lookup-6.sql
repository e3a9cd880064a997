Set DateFormat DMY
Declare @KayitTarihi DateTime, @Saat Int, @Dakika Int, @Saniye Int, @Time Int, @Plasiyer Int, @CariID Int
Set @KayitTarihi = '03.03.2024 14:05:09'
Set @Plasiyer = 7
Set @CariID = 5
Set @Saat = convert(int, DatePart(hour, @KayitTarihi))
Set @Dakika = convert(int, DatePart(minute, @KayitTarihi))
Set @Saniye = convert(int, DatePart(second, @KayitTarihi))
Set @Time = (@Saat * 256 * 256 * 256) + (@Dakika * 256 * 256) + (@Saniye * 256)
Select COUNT(*) AS N From LG_001_01_ORFICHE WHERE CONVERT(VarChar, CAPIBLOCK_CREADEDDATE, 104) = CONVERT(VarChar, @KayitTarihi, 104) AND TIME_ = @Time AND CLIENTREF = @CariID AND SALESMANREF = @Plasiyer AND TRCODE = 1
