/*
 * Builds the client's side of an upload test: a signed-in salesperson, server settings, cards and
 * unsent documents. Customers and stock cards are inserted straight into the tables, while
 * invoices and collections are filled in as objects and saved through LocalDocuments. Dates come
 * from vl::Clock, so they follow the clock the client code uses.
 */
#include "UploadDevice.h"

#include "InProcessServer.h"

#include "client/core/settings/ClientSettings.h"

#include "core/Clock.h"

#include <QDir>

#include <QFile>

namespace vl::test {

using namespace vl::client;

UploadDevice::UploadDevice()
{
    dm().updateActiveUser([](TActiveUser& u) {
        u.FPersonel = 7;
        u.FDepo = 2;
        u.FKasa = 1;
        u.FBelgeBaslik = QStringLiteral("AB");
        u.FPersonelAdi = QStringLiteral("Ali Veli");
    });
}

void UploadDevice::useServer(quint16 port)
{
    ClientSettings::modify(dm().settingsPath(), [port](ClientSettings& s) {
        s.setValue(QStringLiteral("SERVERIP"), QStringLiteral("127.0.0.1"));
        s.setValue(QStringLiteral("PORT"), QString::number(port));
        s.setApiKey(QString::fromLatin1(kTestKey));
    });
}

void UploadDevice::addCustomer(int kartNo, const QString& name)
{
    home.insert(QStringLiteral("TBLCARI"),
                {{QStringLiteral("KARTNO"), kartNo},
                 {QStringLiteral("FIRMAKODU"), QStringLiteral("C%1").arg(kartNo)},
                 {QStringLiteral("FIRMAADI"), name},
                 {QStringLiteral("SEHIR"), QStringLiteral("İzmir")},
                 {QStringLiteral("DELETED"), 0},
                 {QStringLiteral("BAKIYE"), 0}});
}

// The position in units decides the role: {21, 22} stores 21 as the main unit "Adet" with factor 1
// and 22 as "Koli" with factor 12. An empty list stores main unit 0 and no unit rows.
void UploadDevice::addStock(int kartNo, const QString& code, const QList<int>& units)
{
    home.insert(QStringLiteral("TBLSTOKLAR"),
                {{QStringLiteral("KARTNO"), kartNo},
                 {QStringLiteral("STOKKODU"), code},
                 {QStringLiteral("CINSI"), code + QStringLiteral(" cinsi")},
                 {QStringLiteral("ETKENMADDE"), QStringLiteral("Grup")},
                 {QStringLiteral("GRUPADI"), QStringLiteral("Alt grup")},
                 {QStringLiteral("ANABIRIM"), units.value(0)},
                 {QStringLiteral("KDV"), 18},
                 {QStringLiteral("KDVDAHIL"), 1}});
    for (int i = 0; i < units.size(); ++i) {
        // The barcode is built from the absolute key, so unit 21 gets 86921 and a negative key
        // gives digits only. Keys 5 and -5 would share a barcode.
        home.insert(QStringLiteral("TBLBIRIMLEREX"),
                    {{QStringLiteral("KARTNO"), units[i]},
                     {QStringLiteral("STOKID"), kartNo},
                     {QStringLiteral("BIRIMADI"), i == 0 ? QStringLiteral("Adet") : QStringLiteral("Koli")},
                     {QStringLiteral("BARKOD"), QStringLiteral("869%1").arg(qAbs(units[i]))},
                     {QStringLiteral("CARPAN"), i == 0 ? 1 : 12},
                     {QStringLiteral("SATISFIYATI1"), 12.5}});
    }
}

int UploadDevice::fatura(TFaturaType kind, int cari, const QList<LineInput>& lines, const QString& belgeNo)
{
    LocalDocuments::Fatura f;
    f.kind = kind;
    f.cariID = cari;
    f.belgeNo = belgeNo;
    f.tarih = vl::Clock::today();
    for (const LineInput& input : lines) {
        TFaturaSatirObject l;
        l.stokID = input.stok;
        l.BirimID = input.birim;
        l.Miktari = input.miktar;
        l.Fiyati = input.fiyat;
        // Stays 1 whichever unit is chosen, even for one that addStock stored with factor 12.
        l.Carpan = 1;
        l.KDV = 18;
        // The price is taken as net of tax. Two pieces at 10 give a tax of 3.6, and the line adds
        // 23.6 to the document total; change both factors together.
        l.KDVT = input.miktar * input.fiyat * 0.18;
        l.OkumaSayisi = 1;
        f.lines.append(l);
        f.kdvTutari += l.KDVT;
        f.faturaTutari += input.miktar * input.fiyat * 1.18;
    }
    return LocalDocuments(dm()).FaturaSakla(f);
}

// The cash line is added even when nakit is 0. tahsilat(10, 5) stores one line, tahsilat(10, 5,
// 20) a cash line and a cheque line.
int UploadDevice::tahsilat(int cari, double nakit, double cek)
{
    LocalDocuments::Tahsilat t;
    t.cariID = cari;
    t.tarih = vl::Clock::today();
    TTahsilatSatir cash;
    cash.AddNakit(nakit);
    t.lines.append(cash);
    if (cek > 0) {
        TTahsilatSatir cheque;
        TCekData c;
        c.Banka = QStringLiteral("Ziraat");
        c.CekNosu = QStringLiteral("CK-1");
        c.Tutari = cek;
        // Falls due 30 days after the issue date below, both at midnight.
        c.Vade = QDateTime(vl::Clock::today().addDays(30), QTime(0, 0));
        c.KesideTarihi = QDateTime(vl::Clock::today(), QTime(0, 0));
        cheque.Cek = c;
        t.lines.append(cheque);
    }
    return LocalDocuments(dm()).TahsilatSakla(t);
}

QString UploadDevice::errorText() const
{
    QFile f(QDir(downloads.path()).filePath(QStringLiteral("VELMORA.ERR")));
    // A file that is absent or can't be opened reads as empty text, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

} // namespace vl::test
