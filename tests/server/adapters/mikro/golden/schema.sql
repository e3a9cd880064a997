-- ALTER TABLE CARI_PERSONEL_TANIMLARI
ALTER TABLE CARI_PERSONEL_TANIMLARI ADD VLID BIGINT IDENTITY(1,1) NOT NULL

-- ALTER TABLE PERSONELLER
ALTER TABLE PERSONELLER ADD VLID BIGINT IDENTITY(1000000,1) NOT NULL

-- ALTER TABLE CARI_HESAPLAR
ALTER TABLE CARI_HESAPLAR ADD VLID BIGINT IDENTITY(1,1) NOT NULL

-- ALTER TABLE DEPOLAR
ALTER TABLE DEPOLAR ADD VLID BIGINT IDENTITY(1,1) NOT NULL

-- ALTER TABLE KASALAR
ALTER TABLE KASALAR ADD VLID BIGINT IDENTITY(1,1) NOT NULL

-- ALTER TABLE BANKALAR
ALTER TABLE BANKALAR ADD VLID BIGINT IDENTITY(1,1) NOT NULL

-- CREATE VIEW VLBIRIMVIEW
CREATE VIEW VLBIRIMVIEW AS
SELECT ((STOK.sto_plu_no - 1) * 4) + 1 AS KARTNO, CASE STOK.sto_toptan_vergi WHEN 1 THEN 0 WHEN 2 THEN 1 WHEN 3 THEN 8 WHEN 4 THEN 18 WHEN 5 THEN 26 ELSE 0 END AS KDV, STOK.sto_plu_no AS STOKID, BKOD.bar_kodu AS BARKOD,
  STOK.sto_birim1_en AS EN, STOK.sto_birim1_boy AS BOY, STOK.sto_birim1_yukseklik AS YUKSEKLIK, STOK.sto_birim1_ad AS BIRIMADI, ABS(STOK.sto_birim1_katsayi) AS CARPAN,
  ISNULL((SELECT TOP 1 sfiyat_fiyati FROM STOK_SATIS_FIYAT_LISTELERI WHERE sfiyat_fiyati <> 0 AND sfiyat_listesirano = 1 AND sfiyat_birim_pntr = 1 AND sfiyat_stokkod = STOK.sto_kod), 0) AS F1,
  ISNULL((SELECT TOP 1 sfiyat_fiyati FROM STOK_SATIS_FIYAT_LISTELERI WHERE sfiyat_fiyati <> 0 AND sfiyat_listesirano = 2 AND sfiyat_birim_pntr = 1 AND sfiyat_stokkod = STOK.sto_kod), 0) AS F2,
  ISNULL((SELECT TOP 1 sfiyat_fiyati FROM STOK_SATIS_FIYAT_LISTELERI WHERE sfiyat_fiyati <> 0 AND sfiyat_listesirano = 3 AND sfiyat_birim_pntr = 1 AND sfiyat_stokkod = STOK.sto_kod), 0) AS F3,
  ISNULL((SELECT TOP 1 sfiyat_fiyati FROM STOK_SATIS_FIYAT_LISTELERI WHERE sfiyat_fiyati <> 0 AND sfiyat_listesirano = 4 AND sfiyat_birim_pntr = 1 AND sfiyat_stokkod = STOK.sto_kod), 0) AS F4
FROM STOKLAR STOK WITH(INDEX=NDX_STOKLAR_21) LEFT OUTER JOIN BARKOD_TANIMLARI BKOD ON BKOD.bar_stokkodu = STOK.sto_kod AND BKOD.bar_birimpntr = 1
WHERE ISNULL(STOK.sto_birim1_ad, '') <> ''
UNION ALL
SELECT ((STOK.sto_plu_no - 1) * 4) + 2 AS KARTNO, CASE STOK.sto_toptan_vergi WHEN 1 THEN 0 WHEN 2 THEN 1 WHEN 3 THEN 8 WHEN 4 THEN 18 WHEN 5 THEN 26 ELSE 0 END AS KDV, STOK.sto_plu_no AS STOKID, BKOD.bar_kodu AS BARKOD,
  STOK.sto_birim2_en AS EN, STOK.sto_birim2_boy AS BOY, STOK.sto_birim2_yukseklik AS YUKSEKLIK, STOK.sto_birim2_ad AS BIRIMADI, ABS(STOK.sto_birim2_katsayi) AS CARPAN,
  ISNULL((SELECT TOP 1 sfiyat_fiyati FROM STOK_SATIS_FIYAT_LISTELERI WHERE sfiyat_fiyati <> 0 AND sfiyat_listesirano = 1 AND sfiyat_birim_pntr = 2 AND sfiyat_stokkod = STOK.sto_kod), 0) AS F1,
  ISNULL((SELECT TOP 1 sfiyat_fiyati FROM STOK_SATIS_FIYAT_LISTELERI WHERE sfiyat_fiyati <> 0 AND sfiyat_listesirano = 2 AND sfiyat_birim_pntr = 2 AND sfiyat_stokkod = STOK.sto_kod), 0) AS F2,
  ISNULL((SELECT TOP 1 sfiyat_fiyati FROM STOK_SATIS_FIYAT_LISTELERI WHERE sfiyat_fiyati <> 0 AND sfiyat_listesirano = 3 AND sfiyat_birim_pntr = 2 AND sfiyat_stokkod = STOK.sto_kod), 0) AS F3,
  ISNULL((SELECT TOP 1 sfiyat_fiyati FROM STOK_SATIS_FIYAT_LISTELERI WHERE sfiyat_fiyati <> 0 AND sfiyat_listesirano = 4 AND sfiyat_birim_pntr = 2 AND sfiyat_stokkod = STOK.sto_kod), 0) AS F4
FROM STOKLAR STOK WITH(INDEX=NDX_STOKLAR_21) LEFT OUTER JOIN BARKOD_TANIMLARI BKOD ON BKOD.bar_stokkodu = STOK.sto_kod AND BKOD.bar_birimpntr = 2
WHERE ISNULL(STOK.sto_birim2_ad, '') <> ''
UNION ALL
SELECT ((STOK.sto_plu_no - 1) * 4) + 3 AS KARTNO, CASE STOK.sto_toptan_vergi WHEN 1 THEN 0 WHEN 2 THEN 1 WHEN 3 THEN 8 WHEN 4 THEN 18 WHEN 5 THEN 26 ELSE 0 END AS KDV, STOK.sto_plu_no AS STOKID, BKOD.bar_kodu AS BARKOD,
  STOK.sto_birim3_en AS EN, STOK.sto_birim3_boy AS BOY, STOK.sto_birim3_yukseklik AS YUKSEKLIK, STOK.sto_birim3_ad AS BIRIMADI, ABS(STOK.sto_birim3_katsayi) AS CARPAN,
  ISNULL((SELECT TOP 1 sfiyat_fiyati FROM STOK_SATIS_FIYAT_LISTELERI WHERE sfiyat_fiyati <> 0 AND sfiyat_listesirano = 1 AND sfiyat_birim_pntr = 3 AND sfiyat_stokkod = STOK.sto_kod), 0) AS F1,
  ISNULL((SELECT TOP 1 sfiyat_fiyati FROM STOK_SATIS_FIYAT_LISTELERI WHERE sfiyat_fiyati <> 0 AND sfiyat_listesirano = 2 AND sfiyat_birim_pntr = 3 AND sfiyat_stokkod = STOK.sto_kod), 0) AS F2,
  ISNULL((SELECT TOP 1 sfiyat_fiyati FROM STOK_SATIS_FIYAT_LISTELERI WHERE sfiyat_fiyati <> 0 AND sfiyat_listesirano = 3 AND sfiyat_birim_pntr = 3 AND sfiyat_stokkod = STOK.sto_kod), 0) AS F3,
  ISNULL((SELECT TOP 1 sfiyat_fiyati FROM STOK_SATIS_FIYAT_LISTELERI WHERE sfiyat_fiyati <> 0 AND sfiyat_listesirano = 4 AND sfiyat_birim_pntr = 3 AND sfiyat_stokkod = STOK.sto_kod), 0) AS F4
FROM STOKLAR STOK WITH(INDEX=NDX_STOKLAR_21) LEFT OUTER JOIN BARKOD_TANIMLARI BKOD ON BKOD.bar_stokkodu = STOK.sto_kod AND BKOD.bar_birimpntr = 3
WHERE ISNULL(STOK.sto_birim3_ad, '') <> ''
UNION ALL
SELECT ((STOK.sto_plu_no - 1) * 4) + 4 AS KARTNO, CASE STOK.sto_toptan_vergi WHEN 1 THEN 0 WHEN 2 THEN 1 WHEN 3 THEN 8 WHEN 4 THEN 18 WHEN 5 THEN 26 ELSE 0 END AS KDV, STOK.sto_plu_no AS STOKID, BKOD.bar_kodu AS BARKOD,
  STOK.sto_birim4_en AS EN, STOK.sto_birim4_boy AS BOY, STOK.sto_birim4_yukseklik AS YUKSEKLIK, STOK.sto_birim4_ad AS BIRIMADI, ABS(STOK.sto_birim4_katsayi) AS CARPAN,
  ISNULL((SELECT TOP 1 sfiyat_fiyati FROM STOK_SATIS_FIYAT_LISTELERI WHERE sfiyat_fiyati <> 0 AND sfiyat_listesirano = 1 AND sfiyat_birim_pntr = 4 AND sfiyat_stokkod = STOK.sto_kod), 0) AS F1,
  ISNULL((SELECT TOP 1 sfiyat_fiyati FROM STOK_SATIS_FIYAT_LISTELERI WHERE sfiyat_fiyati <> 0 AND sfiyat_listesirano = 2 AND sfiyat_birim_pntr = 4 AND sfiyat_stokkod = STOK.sto_kod), 0) AS F2,
  ISNULL((SELECT TOP 1 sfiyat_fiyati FROM STOK_SATIS_FIYAT_LISTELERI WHERE sfiyat_fiyati <> 0 AND sfiyat_listesirano = 3 AND sfiyat_birim_pntr = 4 AND sfiyat_stokkod = STOK.sto_kod), 0) AS F3,
  ISNULL((SELECT TOP 1 sfiyat_fiyati FROM STOK_SATIS_FIYAT_LISTELERI WHERE sfiyat_fiyati <> 0 AND sfiyat_listesirano = 4 AND sfiyat_birim_pntr = 4 AND sfiyat_stokkod = STOK.sto_kod), 0) AS F4
FROM STOKLAR STOK WITH(INDEX=NDX_STOKLAR_21) LEFT OUTER JOIN BARKOD_TANIMLARI BKOD ON BKOD.bar_stokkodu = STOK.sto_kod AND BKOD.bar_birimpntr = 4
WHERE ISNULL(STOK.sto_birim4_ad, '') <> ''
