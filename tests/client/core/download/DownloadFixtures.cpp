/*
 * Supplies the data that the download tests expect to find on the client. standardFixture() fills
 * the record lists of the back office, and announce() then derives the announced counts from those
 * lists. standardStore() returns the SQL for the rows kept in the server's own database. The two
 * halves belong together: the store's regions and protocols use customer and stock numbers of the
 * fixture, and the tests state many of these values literally.
 */
#include "DownloadFixtures.h"

#include "records/DayNumber.h"
#include "secrets/PasswordHash.h"

namespace vl::test {

using namespace vl::records;

void setText(TString255& field, const QString& text)
{
    StrToWideArray(text, field);
}

void setText(TString64& field, const QString& text)
{
    StrToShortWideArray(text, field);
}

double day(const QDateTime& at)
{
    return toDayNumber(at);
}

namespace {

// The times are in UTC, so the day numbers do not depend on the time zone of the machine.
QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC);
}

// Hashing is slow on purpose; the fixture hashes once.
const QString& salespersonHash()
{
    // Made at the first call and kept until the process ends, so the salespeople of every fixture
    // share it.
    static const QString hash = vl::hashLoginPassword(QStringLiteral("Sifre1"));
    return hash;
}

} // namespace

// Has to be called again after a list changes, or the counts describe the old lists. It takes no
// lock itself; the tests hold f.lock around it while the server is up.
void announce(DownloadFixture& f)
{
    TSendData& d = f.sendData;
    // Starts from zero, so a value that a test put into sendData earlier is lost. Special values
    // have to be set after this call.
    d = zeroed<TSendData>();
    d.FCari = qint32(f.cari.size());
    d.FStok = qint32(f.stok.size());
    d.FPicture = qint32(f.pictures.size());
    d.FBirim = qint32(f.birim.size());
    d.FPersonel = qint32(f.personel.size());
    d.FDepo = qint32(f.depo.size());
    d.FBayrak = qint32(f.bayrak.size());
    d.FKasa = qint32(f.kasa.size());
    // The print designs are not in the fixture. The 3 stands for the TBLPRINTER rows of
    // standardStore() and has to change with them.
    d.FDizayn = 3;
    d.FBanka = qint32(f.banka.size());
    d.FKartAnlasma = qint32(f.kartAnlasma.size());
    d.FYeniKayit = 1;
    d.FKrediKartTahsilatFiyatDegistir = 1;
    d.FKrediKartTahsilatFiyatGrubu = 2;
    d.FGPSDogrulama = 1;
    d.FBorcVadesi = 1;
    d.FIstenenVadeGunu = 30;
    // Three decimals, so that the rounding to 2.46 can be seen in the client's settings.
    d.FKredKartKomisyonu = 2.456;
}

std::shared_ptr<DownloadFixture> standardFixture()
{
    auto f = std::make_shared<DownloadFixture>();

    for (int i = 1; i <= 2; ++i) {
        auto r = zeroed<TDovizRecord>();
        r.ID = i;
        setText(r.SEMBOL, i == 1 ? QStringLiteral("USD") : QStringLiteral("EUR"));
        setText(r.ACIKLAMA, i == 1 ? QStringLiteral("Amerikan Doları") : QStringLiteral("Euro"));
        r.ALISKURU = i == 1 ? 32.25 : 34.75;
        r.SATISKURU = i == 1 ? 32.5 : 35.0;
        f->doviz.push_back(r);
    }
    // Cards 101 to 107. Seven is not a multiple of the test's page size of three, so the last page
    // is a short one.
    for (int i = 1; i <= 7; ++i) {
        auto r = zeroed<TStokRecord>();
        r.KARTNO = 100 + i;
        setText(r.CINSI, QStringLiteral("Ürün %1").arg(i));
        setText(r.STOKKODU, QStringLiteral("S-%1").arg(i));
        setText(r.ETKENMADDE, QStringLiteral("Grup"));
        setText(r.GRUPADI, QStringLiteral("Alt Grup %1").arg(i));
        r.GIREN = i;
        r.KDV = 18;
        // Multiples of 1.25 are exact as doubles: card 103 costs 3.75.
        r.MALIYET = 1.25 * i;
        r.KAYITTARIHI = day(at(2024, 1, 2, 10, 30));
        f->stok.push_back(r);
    }
    for (int i = 1; i <= 8; ++i) {
        auto r = zeroed<TStokBirimRecord>();
        r.KARTNO = 200 + i;
        // Units 201 to 207 belong to cards 101 to 107. The eighth is a second unit of card 101, a
        // case of 12.
        r.STOKID = i == 8 ? 101 : 100 + i;
        setText(r.BARKOD, QStringLiteral("86900000000%1").arg(i));
        setText(r.BIRIMADI, i == 8 ? QStringLiteral("KOLI") : QStringLiteral("ADET"));
        r.CARPAN = i == 8 ? 12 : 1;
        r.SATISFIYATI1 = 10.5 * i;
        f->birim.push_back(r);
    }
    for (int i = 1; i <= 2; ++i) {
        auto r = zeroed<TMuadilKodRecord>();
        r.BIRIMKARTNO = 200 + i;
        r.RENK = i;
        setText(r.BARKOD, QStringLiteral("M-%1").arg(i));
        f->muadil.push_back(r);
    }
    for (int i = 1; i <= 5; ++i) {
        auto r = zeroed<TCariRecord>();
        r.KARTNO = 10 + i;
        setText(r.FIRMAKODU, QStringLiteral("C-%1").arg(i));
        setText(r.FIRMAADI, QStringLiteral("Çağrı Gıda %1").arg(i));
        setText(r.SATISISKONTO, QStringLiteral("5+3"));
        // The balances run from 100 to 500 and add up to the 1500 that the first test expects as
        // the user's region balance.
        r.BAKIYE = 100.0 * i;
        f->cari.push_back(r);
    }
    for (int i = 1; i <= 2; ++i) {
        auto r = zeroed<TCariSubeRecord>();
        r.CARIID = 11;
        r.ID = 900 + i;
        setText(r.SUBEADI, QStringLiteral("Şube %1").arg(i));
        f->cariSube.push_back(r);
    }
    for (int i = 1; i <= 2; ++i) {
        auto r = zeroed<TDepoRecord>();
        r.KARTNO = i;
        setText(r.KOD, QStringLiteral("D%1").arg(i));
        setText(r.ACIKLAMA, i == 1 ? QStringLiteral("Ana Depo") : QStringLiteral("Araç"));
        f->depo.push_back(r);
    }
    for (int i = 1; i <= 2; ++i) {
        auto r = zeroed<TPersonelRecord>();
        r.KARTNO = 4 + i;
        setText(r.AD, i == 1 ? QStringLiteral("Ayşe") : QStringLiteral("Mehmet"));
        setText(r.KULLANICIADI, i == 1 ? QStringLiteral("ayse") : QStringLiteral("mehmet"));
        setText(r.PASSWORD, salespersonHash());
        r.KAPASITE = 1200.5;
        r.FATURANO = 55;
        r.THSILATNO = 77;
        r.DEPOKARTNO = 2;
        f->personel.push_back(r);
    }
    for (int i = 1; i <= 2; ++i) {
        auto r = zeroed<TKodAdRecord>();
        r.KOD = i;
        setText(r.BIRIMADI, QStringLiteral("B%1").arg(i));
        f->bayrak.push_back(r);
    }
    f->pictures[102] = QByteArray("PICTURE-102");
    f->pictures[104] = QByteArray(); // a key without a picture
    // Zero bytes at the front show whether the picture is handled as binary data; taken as a C
    // string it would be empty.
    f->pictures[106] = QByteArray(2000, '\0') + QByteArray("end");
    {
        auto r = zeroed<TBankaRecord>();
        r.KARTNO = 1;
        setText(r.BANKAADI, QStringLiteral("Ziraat"));
        setText(r.IBANNO, QStringLiteral("TR00 0001"));
        f->banka.push_back(r);
    }
    for (int i = 1; i <= 2; ++i) {
        auto r = zeroed<TKasaRecord>();
        r.KARTNO = i;
        setText(r.KASAADI, QStringLiteral("Kasa %1").arg(i));
        f->kasa.push_back(r);
    }
    for (int i = 1; i <= 2; ++i) {
        auto r = zeroed<TKartAnlasmaRecord>();
        r.BASLIKID = 1;
        r.KARTNO = i;
        setText(r.ANLASMANO, i == 1 ? QStringLiteral("Peşin") : QStringLiteral("3 Taksit"));
        setText(r.BANKA, QStringLiteral("Ziraat"));
        f->kartAnlasma.push_back(r);
    }
    const struct {
        qint32 depo, stok;
        // The 10 of card 101 in warehouse 1 is the figure that the unsent invoice in the tests
        // works against.
        double envanter;
    } stock[] = {{1, 101, 10}, {1, 102, 5.5}, {2, 101, 3}};
    for (const auto& s : stock) {
        auto r = zeroed<TEnvanterRecord>();
        r.DEPOID = s.depo;
        r.STOKID = s.stok;
        r.ENVANTER = s.envanter;
        f->envanter.push_back(r);
    }
    {
        auto r = zeroed<TUrunKisitlamaRecord>();
        r.FILTREALANI = 1;
        setText(r.FILTREDEGERI, QStringLiteral("S-1"));
        r.MAXIMUMMIKTAR = 4;
        f->urunKisitlama.push_back(r);
    }
    for (int i = 1; i <= 2; ++i) {
        auto r = zeroed<TBekleyenSiparisRecord>();
        r.SIPARISID = 70;
        r.MUSTERIID = 12;
        r.SATIRID = i;
        r.STOKID = 100 + i;
        r.BIRIMID = 200 + i;
        r.FIYAT = 12.345;
        r.MIKTAR = 2;
        r.TARIH = day(at(2024, 5, 10));
        setText(r.BELGENO, QStringLiteral("SIP-70"));
        f->bekleyen.push_back(r);
    }
    for (int i = 1; i <= 2; ++i) {
        auto r = zeroed<TBorcVadesiRecord>();
        r.CARIID = 10 + i;
        // The time of 15:00 is there to be dropped: the client keeps the date alone.
        r.VADE = day(at(2024, 6, i, 15));
        r.BORC = 150.555;
        f->borcVadesi.push_back(r);
    }
    f->labelTemplates[1] = QByteArray("^XA\r\n^FDEAN8^FS\r\n^XZ\r\n");
    // The two bytes are Ş and ş in that code page. Read as Latin-1 they would turn into other
    // letters, and as UTF-8 they are not valid.
    f->labelTemplates[3] = QByteArray("GENEL \xDE\xFE"); // Windows-1254
    f->logo = QByteArray("^GFA,4,4,1,FF00\r\nFF00");
    // Comes last, because the counts are taken from the sizes of the lists above.
    announce(*f);
    return f;
}

// The statements give IDs explicitly, so the detail rows can name their region or protocol. Region
// 1 lists customer 12 second, which the tests expect back as SIRANO 2, and the price 9.876 arrives
// as 9.88.
QStringList standardStore()
{
    return {
        QStringLiteral("INSERT INTO TBLPRINTER (PRNTYPE, ISLEM, PRNDATA) VALUES (0, 1, 'BASLIK'), (0, 12, 'DETAY'), "
                       "(5, 3, 'Tahsilat')"),
        QStringLiteral("INSERT INTO TBLBOLGELER (ID, PERSONEL) VALUES (1, 5), (2, 6), (3, 7)"),
        QStringLiteral("INSERT INTO TBLBOLGELERDETAY (BOLGEID, GUN, CARIID) VALUES (1, 1, 11), (1, 1, 12), (1, 2, 13), "
                       "(3, 3, 14)"),
        QStringLiteral("INSERT INTO TBLPROTOKOLBASLIK (ID, KOD, BASLAMA, BITIS, KDVDAHIL) VALUES "
                       "(1, 'P1', '2024-01-01 00:00:00', '2024-12-31 00:00:00', 1), "
                       "(2, 'P2', '2024-02-01 00:00:00', '2024-03-01 00:00:00', 0), "
                       "(3, 'P3', '2024-04-01 00:00:00', '2024-05-01 00:00:00', 0)"),
        QStringLiteral("INSERT INTO TBLPROTOKOLCARI (PROTOKOLID, OPERAND, FIELDNAME, FLDVALUE) VALUES "
                       "(1, 0, 0, 'C-'), (3, 4, 12, 'İzmir')"),
        QStringLiteral(
            "INSERT INTO TBLPROTOKOLSTOK (PROTOKOLID, OPERAND, FIELDNAME, FLDVALUE, FIYATTIP, FIYAT, ISKONTO1, "
            "ISKONTO2, ISKONTO3, ISKONTO4) VALUES (1, 4, 0, 'S-1', 1, 9.876, 5, 0, 0, 0), "
            "(2, 2, 1, 'Ürün', 0, 0, 10.005, 0, 0, 0)"),
        QStringLiteral(
            "INSERT INTO TBLPROTOKOLKAMPANYA (PROTOKOLID, STOKID, MIKTAR, FIATTIP, FIAT, ISKONTO1, ISKONTO2, "
            "ISKONTO3, ISKONTO4, OPSIYONGUN, FIELDNAME, HEDEFSTOK, HEDEFMIKTAR) VALUES "
            "(1, 101, 10, 0, 0, 0, 0, 0, 0, 0, 0, 102, 1)"),
    };
}

} // namespace vl::test
