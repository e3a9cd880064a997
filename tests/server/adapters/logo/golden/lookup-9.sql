Set DateFormat DMY
Declare @KayitTarihi DateTime, @Saat Int, @Dakika Int, @Saniye Int, @Time Int, @Plasiyer Int, @CariID Int
Set @KayitTarihi = '03.03.2024 14:05:09'
Set @Plasiyer = 7
Set @CariID = 5
Set @Saat = convert(int, DatePart(hour, @KayitTarihi))
Set @Dakika = convert(int, DatePart(minute, @KayitTarihi))
Set @Saniye = convert(int, DatePart(second, @KayitTarihi))
Set @Time = (@Saat * 256 * 256 * 256) + (@Dakika * 256 * 256) + (@Saniye * 256)
Select COUNT(*) AS N From LG_001_01_CLFLINE WHERE SALESMANREF = @Plasiyer AND CLIENTREF = @CariID AND (CAPIBLOCK_CREATEDHOUR * 256 * 256 * 256 + CAPIBLOCK_CREATEDMIN * 256 * 256 + CAPIBLOCK_CREATEDSEC * 256) = @Time AND CONVERT(VarChar, CAPIBLOCK_CREADEDDATE, 104) = CONVERT(VarChar, @KayitTarihi, 104) AND ((MODULENR = 10 AND TRCODE = 1) OR (MODULENR = 6 AND TRCODE IN (61, 62)) OR (MODULENR = 5 AND TRCODE = 70))
