/*
 * Fills the records the 4M1A import tests send and reads back what the server stored. Keys and
 * prices come from one set of queries against the generated back office, kept for the life of the
 * process; the header builders take salesperson and warehouse from it, so the first call to one of
 * them may run those queries. Builders start from a zeroed record and return it by value, so a
 * test can still change fields before faturaStream joins header and lines into one upload. After
 * the upload, the small readers pull single columns, balances, stock sums and script paths for the
 * assertions.
 */
#include "FourM1aUploads.h"

#include "records/DayNumber.h"
#include "records/TextFields.h"
#include "records/UploadStreams.h"

#include <QDir>
#include <QDirIterator>

#include <stdexcept>

namespace vl::test {

namespace {

// Picks rows by lowest key, so repeated runs over the same data choose the same ones. Throws
// std::runtime_error when there is no fitting salesperson, or too few customers or units.
BackOffice readBackOffice()
{
    BackOffice b;
    const auto personel = FourM1aTestServer::generatedRows(
        QStringLiteral("SELECT FIRST 1 IDKUL, ADI || ' ' || SOYADI AS AD, SATISYUZDESI, IDDEPO FROM KULLANICILAR "
                       "WHERE PLASIYER = 1 AND SATISYUZDESI > 0 ORDER BY IDKUL"));
    // Must come before front(), which is undefined on an empty result.
    if (personel.empty())
        throw std::runtime_error("the generated back office has no salesperson with a commission");
    b.personel = personel.front().value(0).toInt();
    b.personelAdi = personel.front().value(1).toString();
    b.personelPrim = personel.front().value(2).toDouble();
    b.depo = personel.front().value(3).toInt();
    const auto merkez =
        FourM1aTestServer::generatedRows(QStringLiteral("SELECT FIRST 1 IDDEPO, DEPOADI FROM DEPO ORDER BY IDDEPO"));
    b.merkezDepo = merkez.at(0).value(0).toInt();
    b.merkezDepoAdi = merkez.at(0).value(1).toString();
    // Customers that belong to no salesperson: a NULL, 0 or negative IDPERSONEL passes, and a NULL
    // DURUMU counts as 0.
    for (const QSqlRecord& r : FourM1aTestServer::generatedRows(
             QStringLiteral("SELECT FIRST 4 IDFIRMALAR FROM FIRMALAR WHERE COALESCE(IDPERSONEL, -1) < 1 "
                            "AND COALESCE(DURUMU, 0) = 0 ORDER BY IDFIRMALAR")))
        b.cariler.push_back(r.value(0).toInt());
    // The join keeps units whose name is the card's own BIRIMI, and grouping by card leaves one
    // unit per card, the one with the lowest key. Two rows therefore mean two different cards.
    for (const QSqlRecord& r : FourM1aTestServer::generatedRows(QStringLiteral(
             "SELECT B.IDSTOK, MIN(B.IDSTOKBIRIMLERI) FROM STOKBIRIMLERI B JOIN STOKLAR S ON S.IDSTOK = B.IDSTOK "
             "AND S.BIRIMI = B.BIRIM WHERE COALESCE(S.AKTIFSTOK, 1) = 1 GROUP BY B.IDSTOK ROWS 2"))) {
        // The grouped query yields just the keys, so name and prices are looked up by unit key.
        const auto unit = FourM1aTestServer::generatedRows(
            QStringLiteral("SELECT BIRIM, SATISFIYATI, ALISFIYATI FROM STOKBIRIMLERI WHERE IDSTOKBIRIMLERI = %1")
                .arg(r.value(1).toInt()));
        b.units.push_back(Unit{r.value(0).toInt(), r.value(1).toInt(), unit.at(0).value(0).toString(),
                               unit.at(0).value(1).toDouble(), unit.at(0).value(2).toDouble()});
    }
    const auto banka = FourM1aTestServer::generatedRows(
        QStringLiteral("SELECT FIRST 1 IDBANKA, BANKAADI FROM BANKA ORDER BY IDBANKA"));
    b.bankaId = banka.at(0).value(0).toInt();
    b.bankaAdi = banka.at(0).value(1).toString();
    // Tests index units[1] directly, so a shorter list has to stop here.
    if (b.cariler.size() < 4 || b.units.size() < 2)
        throw std::runtime_error("the generated back office is too small for the import tests");
    return b;
}

} // namespace

const BackOffice& BackOffice::get()
{
    // Initialised on the first call. If reading throws, the static stays unset and the next call
    // tries again.
    static const BackOffice b = readBackOffice();
    return b;
}

QDateTime moment(int hour, int minute, int second, int ms)
{
    return QDateTime(QDate(2024, 3, 5), QTime(hour, minute, second, ms), Qt::UTC);
}

double dayNumber(const QDateTime& t)
{
    return records::toDayNumber(t);
}

records::TFaturaBaslikRecord faturaBaslik(const QDateTime& at, qint32 cari, double tutari, const QString& belgeNo)
{
    const BackOffice& b = BackOffice::get();
    // Fields not set below go out as zero or empty text.
    auto h = records::zeroed<records::TFaturaBaslikRecord>();
    h.CARIID = cari;
    h.TUTARI = tutari;
    records::StrToWideArray(belgeNo, h.BELGENO);
    records::StrToWideArray(QStringLiteral("Deneme"), h.ACIKLAMA);
    // Both dates get the same moment; a test that needs them apart overwrites one in the returned
    // header.
    h.TARIH = dayNumber(at);
    h.KAYITTARIHI = dayNumber(at);
    h.DEPOID = b.depo;
    h.PERSONELID = b.personel;
    return h;
}

// The price is the caller's and need not match the prices held in unit.
records::TFaturaSatirRecord faturaSatir(const Unit& unit, double miktar, double fiyat, qint32 kdv, qint32 siraNo)
{
    auto l = records::zeroed<records::TFaturaSatirRecord>();
    l.STOKID = unit.stokId;
    l.BIRIMID = unit.birimId;
    l.MIKTARI = miktar;
    l.FIYATI = fiyat;
    l.KDV = kdv;
    l.SIRANO = siraNo;
    records::StrToShortWideArray(unit.birimAdi, l.BIRIMADI);
    return l;
}

QByteArray faturaStream(const records::TFaturaBaslikRecord& header,
                        const std::vector<records::TFaturaSatirRecord>& lines)
{
    return records::writeDocument(header, lines);
}

records::TCariGirisRecord tahsilatBaslik(const QDateTime& at, qint32 cari, double tutari, const QString& belgeNo)
{
    const BackOffice& b = BackOffice::get();
    auto h = records::zeroed<records::TCariGirisRecord>();
    records::StrToWideArray(QStringLiteral("Tahsilat"), h.ACIKLAMA);
    records::StrToWideArray(belgeNo, h.BELGENO);
    h.TARIH = dayNumber(at);
    h.KAYITTARIHI = dayNumber(at);
    h.CARIID = cari;
    h.PERSONELID = b.personel;
    h.TUTARI = tutari;
    h.KASA = 1;
    return h;
}

records::TCariGirisSatirRecord tahsilatSatir(qint32 islem, double tutar)
{
    auto item = records::zeroed<records::TCariGirisSatirRecord>();
    item.ISLEM = islem;
    item.TUTAR = tutar;
    return item;
}

// An unknown column name gives an invalid QVariant, so a misspelt column reads as empty text here
// and as 0 in number and integer. NULL reads the same way; use isNull to tell it apart.
QString text(const QSqlRecord& row, const char* column)
{
    return row.value(QLatin1String(column)).toString();
}

double number(const QSqlRecord& row, const char* column)
{
    return row.value(QLatin1String(column)).toDouble();
}

qint64 integer(const QSqlRecord& row, const char* column)
{
    return row.value(QLatin1String(column)).toLongLong();
}

double bakiye(FourM1aTestServer& server, qint32 cari)
{
    return server.rows(QStringLiteral("SELECT BAKIYE FROM FIRMABAKIYE(%1)").arg(cari)).at(0).value(0).toDouble();
}

// Incoming minus outgoing over the card's movements. SUM over no rows is NULL, which COALESCE
// turns into 0.
double stokMiktari(FourM1aTestServer& server, qint32 stok, qint32 depo)
{
    return server
        .rows(
            QStringLiteral("SELECT COALESCE(SUM(GIREN - CIKAN), 0) FROM STOKHAREKET WHERE IDSTOK = %1 AND IDDEPO = %2")
                .arg(stok)
                .arg(depo))
        .at(0)
        .value(0)
        .toDouble();
}

QStringList scriptFiles(const FourM1aTestServer& server, const char* kind)
{
    QStringList out;
    // Searches the day folders below the kind. A folder that does not exist gives an empty list,
    // so a test can assert that no script was saved.
    QDirIterator it(server.programDir() + QStringLiteral("/SQL/") + QLatin1String(kind), {QStringLiteral("*.SQL")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    // Directory iteration has no fixed order; sorting makes results comparable.
    out.sort();
    return out;
}

} // namespace vl::test
