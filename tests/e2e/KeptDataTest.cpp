// What the device keeps reaches the back office whole: a warehouse transfer
// stored by its form goes in one pass of the sender, a card payment keeps
// the bank the card dialog named (by its code), and an edited sale paid at
// once leaves one collection, on the device and in the back office, with the
// customer's balance moved by it once. A sale closed at once in cash or by
// card and reopened on the entry form shows its payment, so changing only a
// quantity keeps it paid at the new total.

#include "EndToEndTest.h"

#include "client/core/db/LocalDocuments.h"
#include "client/core/db/Query.h"
#include "client/core/kinds/TEditType.h"
#include "client/documents/DepoHareketLogic.h"
#include "client/documents/FaturaCommands.h"
#include "client/documents/FaturaFormLogic.h"
#include "client/documents/ScriptedFaturaFormUi.h"
#include "client/documents/ScriptedSayimUi.h"
#include "core/Clock.h"

#include <QSqlRecord>

using namespace vl::test;
using vl::client::DepoHareketLogic;
using vl::client::LocalDocuments;
using vl::client::TFaturaType;
using vl::test::ScriptedFaturaFormUi;

namespace {

// The tests here store through LocalDocuments and the forms instead of the fixture's fatura and
// tahsilat. The list of written documents therefore stays empty, and each test checks the back
// office with its own queries. Each test gets a fixture object of its own, so counts such as
// "exactly one" see no rows of another test.
class KeptData : public EndToEndTest {};

// A NULL reads as 0, which lets the entry and exit columns of a stock row be subtracted directly.
double columnNumber(const QSqlRecord& r, const char* column)
{
    return r.value(QLatin1String(column)).toDouble();
}

} // namespace

TEST_F(KeptData, ATransferStoredByItsFormReachesTheBackOfficeOnceInOnePass)
{
    const QList<FieldDevice::Line> units = mainUnits(1);
    ASSERT_EQ(units.size(), 1);
    // The form takes warehouses by code, while the back office books them by key, so the test
    // needs the code of the salesperson's warehouse and the key of MERKEZ.
    const QString vehicle =
        device.value(QStringLiteral("SELECT KOD FROM TBLDEPOLAR WHERE KARTNO = :K"), {{"K", salesperson.depotId}})
            .toString();
    const QVariant mainDepot = device.value(QStringLiteral("SELECT KARTNO FROM TBLDEPOLAR WHERE KOD = 'MERKEZ'"), {});
    ASSERT_FALSE(vehicle.isEmpty());
    ASSERT_TRUE(mainDepot.isValid());

    ScriptedSayimUi ui;
    DepoHareketLogic form(device.dm(), ui);
    form.FEditType = vl::client::TEditType::edtAdd;
    form.FormShow();
    // Four pieces in a unit with multiplier 1, so the stock must move by exactly 4.
    form.AddByUnit(units[0].birimID, units[0].stokID, 4);
    form.cikisDepo = vehicle;
    form.girisDepo = QStringLiteral("MERKEZ");
    form.OnSave();
    // An empty optional (the form never closed) fails here as well as false does; the form's
    // messages then tell why.
    ASSERT_EQ(ui.closed, std::optional<bool>(true)) << ui.messages.join(QLatin1Char('\n')).toStdString();

    const FieldDevice::Pass pass = device.sendPass();
    EXPECT_EQ(pass.failures, 0);
    EXPECT_FALSE(pass.unreachable);
    // Checked besides unsentCount, which would also be 0 if the form had stored nothing.
    EXPECT_EQ(device.value(QStringLiteral("SELECT COUNT(*) FROM TBLDEPOHAREKETBASLIK WHERE ENTEGRE = 1")).toInt(), 1);
    EXPECT_EQ(device.unsentCount(), 0);

    // The queries below throw while the server runs, so it is stopped first; exit code 0 also
    // shows that it did not crash.
    ASSERT_EQ(erp.stop(), 0);
    // 4M1A logs a transfer as module 18 and books it as an exit and an entry.
    EXPECT_EQ(erp.value(QStringLiteral("SELECT COUNT(*) FROM TBLVLONLINEDATA WHERE MODUL = 18")).toInt(), 1);
    const auto moves = added("STOKHAREKET", "IDSTOKHAREKET", QStringLiteral("DEPOTRANSFERNO IS NOT NULL"));
    ASSERT_EQ(moves.size(), 2u);
    // Summing by warehouse makes the order of the two rows irrelevant: the exit gives 0 - 4 = -4
    // for the salesperson's warehouse, the entry 4 - 0 = 4 for MERKEZ. Comparing whole maps also
    // catches a row booked on a third warehouse.
    QMap<int, double> movedIn; // by warehouse: GIREN - CIKAN
    for (const QSqlRecord& m : moves) {
        EXPECT_EQ(m.value(QStringLiteral("IDSTOK")).toInt(), units[0].stokID);
        movedIn[m.value(QStringLiteral("IDDEPO")).toInt()] += columnNumber(m, "GIREN") - columnNumber(m, "CIKAN");
    }
    EXPECT_EQ(movedIn, (QMap<int, double>{{salesperson.depotId, -4}, {mainDepot.toInt(), 4}}));
    EXPECT_EQ(erp.scriptCount("HATA"), 0);
}

TEST_F(KeptData, ACardPaymentKeepsItsBank)
{
    const int cari = customers(1).at(0);
    // The card dialog lists the banks by their code.
    vl::client::Query banks;
    device.dm().openQ(QStringLiteral("SELECT KARTNO, BANKAKODU, BANKAADI FROM TBLBANKALAR ORDER BY BANKAKODU"), &banks);
    ASSERT_FALSE(banks.eof());
    // The device's KARTNO is expected to be the back office's IDBANKA, against which it is
    // compared at the end.
    const int bank = banks.asInteger(QStringLiteral("KARTNO"));
    const QString code = banks.asString(QStringLiteral("BANKAKODU"));
    // If code and name were equal, the test could not tell which of the two the payment carried.
    ASSERT_NE(code, banks.asString(QStringLiteral("BANKAADI")));

    // Built by hand because the device's tahsilat makes only cash and cheque items.
    LocalDocuments::Tahsilat t;
    t.cariID = cari;
    t.tarih = vl::Clock::today();
    vl::client::TVISAData card;
    card.Banka = code;
    card.KartAdi = QStringLiteral("Bonus");
    card.BelgeNo = QStringLiteral("POS-1");
    card.Tarih = QDateTime(vl::Clock::today(), QTime(0, 0));
    card.SonKullanmaTarihi = card.Tarih;
    card.Tutari = 125.40;
    card.TaksitSayisi = 1;
    vl::client::TTahsilatSatir item;
    item.Visa = card;
    t.lines.append(item);
    LocalDocuments(device.dm()).TahsilatSakla(t);

    const FieldDevice::Pass pass = device.sendPass();
    EXPECT_EQ(pass.failures, 0);
    EXPECT_EQ(device.unsentCount(), 0);

    ASSERT_EQ(erp.stop(), 0);
    const auto cards = added("KREDIKARTIHAREKET", "IDKREDIKARTI");
    ASSERT_EQ(cards.size(), 1u);
    // The back office stores a key, so a match proves that the code given in Banka was resolved to
    // the right bank on the way.
    EXPECT_EQ(cards[0].value(QStringLiteral("IDBANKA")).toInt(), bank);
    EXPECT_DOUBLE_EQ(columnNumber(cards[0], "KREDIKARTITUTARI"), 125.40);
}

TEST_F(KeptData, AnEditedSalePaidAtOnceLeavesOneCollection)
{
    const int cari = customers(1).at(0);
    QList<FieldDevice::Line> units = mainUnits(1);
    ASSERT_EQ(units.size(), 1);
    // Read before anything is stored, as the base for the comparison after the edit.
    const double deviceBalance =
        device.value(QStringLiteral("SELECT BAKIYE FROM TBLCARI WHERE KARTNO = :K"), {{"K", cari}}).toDouble();

    units[0].miktar = 2;
    LocalDocuments::Fatura sale = FieldDevice::faturaOf(TFaturaType::ftSatis, cari, units);
    sale.pesin = true;
    const int first = LocalDocuments(device.dm()).FaturaSakla(sale);
    // Edited before it was sent: one more piece, the same number.
    units[0].miktar = 3;
    LocalDocuments::Fatura edited = FieldDevice::faturaOf(TFaturaType::ftSatis, cari, units);
    edited.pesin = true;
    // editKartNo makes this save replace the first sale instead of adding another, and the number
    // read back from the stored row keeps the document's identity.
    edited.editKartNo = first;
    edited.belgeNo =
        device.value(QStringLiteral("SELECT BELGENO FROM TBLSATFATBASLIK WHERE KARTNO = :K"), {{"K", first}})
            .toString();
    LocalDocuments(device.dm()).FaturaSakla(edited);

    // An assertion, because the next query reads TUTARI without a condition and means something
    // only when there is a single row.
    ASSERT_EQ(device.value(QStringLiteral("SELECT COUNT(*) FROM TBLCARIGIRIS")).toInt(), 1);
    EXPECT_NEAR(device.value(QStringLiteral("SELECT TUTARI FROM TBLCARIGIRIS")).toDouble(), edited.faturaTutari, 0.005);
    // The sale and its payment cancel out. A payment left over from the first save would shift the
    // balance by the total of two pieces.
    EXPECT_NEAR(device.value(QStringLiteral("SELECT BAKIYE FROM TBLCARI WHERE KARTNO = :K"), {{"K", cari}}).toDouble(),
                deviceBalance, 0.005);

    const FieldDevice::Pass pass = device.sendPass();
    EXPECT_EQ(pass.failures, 0);
    EXPECT_EQ(device.unsentCount(), 0);

    ASSERT_EQ(erp.stop(), 0);
    const auto sales = added("ALISSATIS", "IDALISSATIS");
    // One row with the total of three pieces: the sale as first stored must not arrive beside the
    // edited one.
    ASSERT_EQ(sales.size(), 1u);
    EXPECT_NEAR(columnNumber(sales[0], "TUTAR"), edited.faturaTutari, 0.005);
    const auto cash = added("CARIHAREKETLER", "IDCARIHAREKET", QStringLiteral("IDISLEM = 1"));
    ASSERT_EQ(cash.size(), 1u);
    EXPECT_NEAR(columnNumber(cash[0], "ALACAK"), edited.faturaTutari, 0.005);
    // The sale and its payment: the balance is where it was.
    EXPECT_NEAR(balanceMoved(cari), 0, 0.005);
    // The device saved the sale twice, yet the server logged it once.
    EXPECT_EQ(erp.value(QStringLiteral("SELECT COUNT(*) FROM TBLVLONLINEDATA WHERE MODUL = 1")).toInt(), 1);
}

TEST_F(KeptData, ASaleClosedAtOnceAndEditedOnItsFormStaysPaidAtTheNewTotal)
{
    struct Case {
        const char* name;
        bool pesin;
        bool kkKapat;
    };
    // Case i belongs to customer i, so the rows of the two sales can be told apart although both
    // are stored on one device and sent together.
    const Case cases[] = {{"Peşin", true, false}, {"Kredi Kartı İle Kapat", false, true}};
    const QList<int> cari = customers(2);
    ASSERT_EQ(cari.size(), 2);
    QList<FieldDevice::Line> units = mainUnits(1);
    ASSERT_EQ(units.size(), 1);
    const QString bank =
        device.value(QStringLiteral("SELECT BANKAKODU FROM TBLBANKALAR ORDER BY BANKAKODU")).toString();
    ASSERT_FALSE(bank.isEmpty());
    QList<double> newTotals;
    for (int i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const QVariantMap customer{{"K", cari[i]}};
        const double before =
            device.value(QStringLiteral("SELECT BAKIYE FROM TBLCARI WHERE KARTNO = :K"), customer).toDouble();
        units[0].miktar = 2;
        LocalDocuments::Fatura sale = FieldDevice::faturaOf(TFaturaType::ftSatis, cari[i], units);
        sale.pesin = c.pesin;
        sale.kkKapat = c.kkKapat;
        // Bank and card name are filled only for the card case, and are checked again once the
        // form has loaded the sale.
        sale.banka = c.kkKapat ? bank : QString();
        sale.kartAdi = c.kkKapat ? QStringLiteral("Bonus") : QString();
        const int stored = LocalDocuments(device.dm()).FaturaSakla(sale);

        // Raporlar, Satışlar, Detay, "Düzelt": the entry form on the stored sale.
        ScriptedFaturaFormUi ui;
        vl::client::FaturaFormLogic form(device.dm(), ui, TFaturaType::ftSatis);
        // EditType and KartNo must be set before FormShow, which loads the stored sale they point
        // to.
        form.EditType = vl::client::TEditType::edtEdit;
        form.KartNo = stored;
        form.FormShow();
        const auto& fields = form.session().fields;
        // The form has to take the payment from the stored sale: nothing below sets it again, so
        // the save can only keep what is loaded here.
        EXPECT_EQ(fields.pesinCB, c.pesin);
        EXPECT_EQ(fields.KKKapat, c.kkKapat);
        if (c.kkKapat) {
            EXPECT_EQ(fields.banka, bank);
            EXPECT_EQ(fields.kartAdi, QStringLiteral("Bonus"));
        }
        // Only a quantity changes, in the line editor, then "Sakla".
        form.KomutCalistir(vl::client::kSatirBilgileri, 0);
        // The scripted screen holds the line and the callback the form passed to the line editor;
        // without the callback the edit could not be handed back.
        ASSERT_TRUE(ui.lineEdited);
        // A copy of the form's own line, so that everything but the quantity returns unchanged.
        vl::client::TFaturaSatirObject line = ui.editedLine;
        line.Miktari = 3;
        ui.lineEdited(line);
        form.KomutCalistir(vl::client::kSakla, -1);
        ASSERT_EQ(ui.closed, std::optional<bool>(true)) << ui.messages.join(QLatin1Char('\n')).toStdString();

        const double total = form.session().totals().FFaturaTutari;
        // Guards the checks below: had the new quantity been ignored, they would compare the old
        // total with itself.
        EXPECT_GT(total, sale.faturaTutari);
        newTotals.append(total);
        const QVariantMap payments{{"C", cari[i]}};
        // Exactly one collection for this customer, so the single-value queries that follow can
        // only mean that one.
        ASSERT_EQ(device.value(QStringLiteral("SELECT COUNT(*) FROM TBLCARIGIRIS WHERE CARIID = :C"), payments).toInt(),
                  1);
        EXPECT_NEAR(
            device.value(QStringLiteral("SELECT TUTARI FROM TBLCARIGIRIS WHERE CARIID = :C"), payments).toDouble(),
            total, 0.005);
        // The kind of payment must survive the edit as well as its amount: the detail row has 3
        // for the card and 0 for cash.
        EXPECT_EQ(device
                      .value(QStringLiteral("SELECT ISLEM FROM TBLCARIGIRISDETAY D JOIN TBLCARIGIRIS G ON G.KARTNO = "
                                            "D.BASLIKID WHERE G.CARIID = :C"),
                             payments)
                      .toInt(),
                  c.kkKapat ? 3 : 0);
        EXPECT_NEAR(device.value(QStringLiteral("SELECT BAKIYE FROM TBLCARI WHERE KARTNO = :K"), customer).toDouble(),
                    before, 0.005);
    }

    // Sent after the loop, so one pass carries both customers' sales and payments.
    const FieldDevice::Pass pass = device.sendPass();
    EXPECT_EQ(pass.failures, 0);
    EXPECT_EQ(device.unsentCount(), 0);

    ASSERT_EQ(erp.stop(), 0);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].name);
        // The filter by customer pairs each sale with the total its form showed.
        const auto sales = added("ALISSATIS", "IDALISSATIS", QStringLiteral("IDFIRMA = %1").arg(cari[i]));
        ASSERT_EQ(sales.size(), 1u);
        EXPECT_NEAR(columnNumber(sales[0], "TUTAR"), newTotals[i], 0.005);
        // The sale and its payment: the balance is where it was.
        EXPECT_NEAR(balanceMoved(cari[i]), 0, 0.005);
    }
    // Cash is case 0 and the card case 1, hence the indexes into newTotals. One row in each table
    // also shows that neither payment was booked both ways.
    const auto cash = added("CARIHAREKETLER", "IDCARIHAREKET", QStringLiteral("IDISLEM = 1"));
    ASSERT_EQ(cash.size(), 1u);
    EXPECT_NEAR(columnNumber(cash[0], "ALACAK"), newTotals[0], 0.005);
    const auto cards = added("KREDIKARTIHAREKET", "IDKREDIKARTI");
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_NEAR(columnNumber(cards[0], "KREDIKARTITUTARI"), newTotals[1], 0.005);
    // The expected key is looked up in the back office by the bank's code, the value the device
    // was given.
    EXPECT_EQ(cards[0].value(QStringLiteral("IDBANKA")).toInt(),
              erp.value(QStringLiteral("SELECT IDBANKA FROM BANKA WHERE BANKAKODU = '%1'").arg(bank)).toInt());
}
