Set DateFormat DMY
Declare @CariID Int, @LogicalRef Int, @BelgeNo varChar(32), @IslemRef Int, @IslemNo varChar(16), @Time Int, @IslemTarihi DateTime, @IslemTutari decimal(18, 8), @IslemOzelKod varChar(10), @Aciklama varChar(128), @Saat Int, @Dakika Int, @Saniye Int, @Month_ Int, @Year_ Int, @KayitTarihi DateTime, @IslemTuru Int, @KasaID Int, @Personel Int, @EvrakSayisi Int, @BankaAdi VarChar(64), @BankaID Int, @BID Int, @LR Int
	
Set @IslemTarihi = '03.03.2024'
Set @KayitTarihi = '03.03.2024 14:05:09'
Set @KasaID = 2
Set @Personel = 17
Set @IslemOzelKod = N'OK5'

Set @CariID = 5
