/*
 * Fills a test device's database with linked records and saves documents against them. The
 * constructor writes the fixed ones: the active user, customer 10 and its branch, the salesperson
 * and two warehouses. Stock cards come next through addStock, since saveFatura takes its lines
 * from them, and layouts and the customer's balance can be set whenever a test needs them.
 */
#include "PrintWorld.h"

#include "client/core/db/TvlDM.h"

namespace vl::test {

using vl::client::TFaturaSatirObject;

PrintWorld::PrintWorld()
{
    // These numbers must match the rows inserted below: FPersonel 7 is the TBLPERSONEL row and
    // FDepo 2 the first warehouse. Warehouse 5 is one the user does not work from.
    home.dm().updateActiveUser([](vl::client::TActiveUser& u) {
        u.FPersonel = 7;
        u.FDepo = 2;
        u.FKasa = 3;
        u.FFiyatGrubu = 2;
        u.FBelgeBaslik = QStringLiteral("SF");
        u.FPersonelAdi = QStringLiteral("Ali Veli");
    });
    home.insert(QStringLiteral("TBLCARI"),
                {{"KARTNO", 10},
                 {"FIRMAKODU", "C-010"},
                 {"FIRMAADI", "Çınar Gıda"},
                 {"FIRMAUNVANI", "Çınar Gıda Ltd."},
                 {"VERGIDAIRESI", "Kadıköy"},
                 {"VERGINO", "1234567890"},
                 {"ADRES", "Moda Cad. 1"},
                 {"URL", "cinar.example"},
                 {"EMAIL", "info@cinar.example"},
                 {"KOD1", "K1"},
                 {"KOD5", "K5"},
                 {"BAKIYE", 0},
                 {"DELETED", 0}});
    home.insert(QStringLiteral("TBLCARISUBELER"),
                {{"CARIID", 10}, {"EXTERNALID", 44}, {"SUBEADI", "Şube"}, {"ADRESI", "Şube Sok. 5"}});
    home.insert(QStringLiteral("TBLPERSONEL"), {{"KARTNO", 7}, {"AD", "Ali"}, {"SOYAD", "Veli"}});
    home.insert(QStringLiteral("TBLDEPOLAR"), {{"KARTNO", 2}, {"KOD", "D2"}, {"ACIKLAMA", "Araç Deposu"}});
    home.insert(QStringLiteral("TBLDEPOLAR"), {{"KARTNO", 5}, {"KOD", "D5"}, {"ACIKLAMA", "Merkez Depo"}});
}

void PrintWorld::addStock(const QList<int>& rates, int kdvDahil)
{
    for (const int rate : rates) {
        // The counter runs on over several calls, so a second call gets new card numbers and new
        // units at 100 + k instead of repeating the first ones.
        const int k = ++m_stocks;
        home.insert(QStringLiteral("TBLSTOKLAR"),
                    {{"KARTNO", k},
                     {"STOKKODU", QStringLiteral("S%1").arg(k, 3, 10, QLatin1Char('0'))},
                     {"CINSI", QStringLiteral("Ürün %1").arg(k)},
                     {"KDV", rate},
                     {"KDVDAHIL", kdvDahil},
                     {"ANABIRIM", 100 + k},
                     {"GIREN", 0},
                     {"CIKAN", 0}});
        // SATISFIYATI2 holds 10 * k, the same price saveFatura writes on its lines; the other
        // columns hold fixed values that differ from it.
        home.insert(QStringLiteral("TBLBIRIMLEREX"),
                    {{"KARTNO", 100 + k},
                     {"STOKID", k},
                     {"BIRIMADI", "ADET"},
                     {"BARKOD", QStringLiteral("869%1").arg(k)},
                     {"CARPAN", 1},
                     {"SATISFIYATI1", 1},
                     {"SATISFIYATI2", 10 * k},
                     {"SATISFIYATI3", 3},
                     {"SATISFIYATI4", 4}});
    }
}

int PrintWorld::saveFatura(vl::client::TFaturaType kind, int lines, double satirIskontosu, const QString& sube)
{
    vl::client::LocalDocuments::Fatura f;
    f.kind = kind;
    f.cariID = 10;
    f.tarih = QDate(2024, 5, 2);
    f.subeAdi = sube;
    f.satirIskontosu = satirIskontosu;
    f.ozelKod1 = QStringLiteral("OK1");
    double net = 0;
    double kdv = 0;
    for (int i = 0; i < lines; ++i) {
        // Needs at least one stock card, as the remainder divides by their count. With two cards,
        // three lines use cards 1, 2 and 1.
        const int k = i % m_stocks + 1;
        const double rate = home.number(QStringLiteral("SELECT KDV FROM TBLSTOKLAR WHERE KARTNO = %1").arg(k));
        TFaturaSatirObject l;
        l.stokID = k;
        l.BirimID = 100 + k;
        l.Cinsi = QStringLiteral("Ürün %1").arg(k);
        l.Miktari = 2;
        l.Carpan = 1;
        l.OkumaSayisi = 1;
        l.Fiyati = 10 * k;
        l.KDV = rate;
        // VAT is added on top of the price. Card 1 at 18 % gives 2 * 10 * 18 / 100 = 3.60, and
        // card 2 at 8 % gives 3.20, so two such lines make a net of 60 and a total of 66.80.
        // satirIskontosu is stored but not taken off this total.
        l.KDVT = 2 * 10 * k * rate / 100;
        net += 2 * 10 * k;
        kdv += l.KDVT;
        f.lines.append(l);
    }
    f.faturaTutari = net + kdv;
    f.kdvTutari = kdv;
    return vl::client::LocalDocuments(home.dm()).FaturaSakla(f);
}

void PrintWorld::layout(int prnType, const QList<QPair<int, QString>>& rows)
{
    // Rows are added to those already there, so a second call for the same prnType extends that
    // layout.
    for (const auto& row : rows)
        home.insert(QStringLiteral("TBLPRINTER"),
                    {{"PRNTYPE", prnType}, {"ISLEM", row.first}, {"PRNDATA", row.second}});
}

void PrintWorld::setCustomerBalance(double bakiye)
{
    // Sets the balance outright, replacing what saved documents have made of it.
    home.dm().ExecQ(QStringLiteral("UPDATE TBLCARI SET BAKIYE = :B WHERE KARTNO = 10"), false, nullptr,
                    {{QStringLiteral("B"), bakiye}});
}

} // namespace vl::test
