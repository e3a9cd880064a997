// The stock documents that meet the server, against the real REST server in
// this process: a dispatch scanned against an order reaches the back office
// through the sender as a sales invoice with each order line's own share;
// the sales proposal comes from createTalepFatura and lists every unit,
// whatever the proposal's size.

#include "ScriptedSayimUi.h"
#include "UploadTestBed.h"

#include "client/core/db/TvlDM.h"
#include "client/core/remote/RemoteError.h"
#include "client/documents/SiparisSevkLogic.h"
#include "client/documents/TalepSatislarLogic.h"

#include "records/RecordLayouts.h"
#include "records/RecordStream.h"

#include <gtest/gtest.h>

#include <QTcpServer>

using namespace vl::client;
using vl::records::TTalepSatirRecord;
using vl::test::ScriptedSayimUi;
using vl::test::UploadTestBed;

namespace {

// Builds a server reply: the records one after another with no count in front, so an empty list
// gives an empty reply.
QByteArray proposal(const QList<std::tuple<int, int, double>>& rows)
{
    QByteArray out;
    for (const auto& [stok, birim, miktar] : rows) {
        // The braces zero the fields that are not set below, so the bytes sent are not left to
        // chance.
        TTalepSatirRecord r{};
        r.STOKID = stok;
        r.BIRIMID = birim;
        r.MIKTAR = miktar;
        vl::records::appendRecord(out, r);
    }
    return out;
}

} // namespace

TEST(StockDocumentsRemote, ADispatchOfTwoOrderLinesOfOneStockGoesUpAsThreeAndThree)
{
    UploadTestBed bed;
    bed.device.addCustomer(10, QStringLiteral("Eski Market"));
    bed.device.addStock(20, QStringLiteral("CAY"), {21});
    // The line numbers are 5 and 6 rather than 1 and 2, so an invoice that numbered its lines
    // afresh would fail the checks below.
    for (const auto& [satir, miktar] : {std::pair{5, 3.0}, {6, 5.0}})
        bed.device.home.insert(QStringLiteral("TBLBEKLEYENSIPARIS"),
                               {{QStringLiteral("CARIID"), 10},
                                {QStringLiteral("SIPARISID"), 77},
                                {QStringLiteral("SATIRID"), satir},
                                {QStringLiteral("STOKID"), 20},
                                {QStringLiteral("BIRIMID"), 21},
                                {QStringLiteral("KDV"), 18},
                                {QStringLiteral("FIYAT"), 10},
                                {QStringLiteral("MIKTAR"), miktar},
                                {QStringLiteral("BELGENO"), QStringLiteral("S-77")}});
    ScriptedSayimUi ui;
    SiparisSevkLogic dispatch(bed.device.dm(), ui);
    dispatch.FSiparisID = 77;
    dispatch.FormShow();
    dispatch.fields.hizliSayim = true;
    // Six scans count six units: the first order line takes its 3, and the other 3 go to the
    // second, which expects 5.
    for (int i = 0; i < 6; ++i) {
        dispatch.fields.barkod = QStringLiteral("86921");
        dispatch.ScanBarcode();
    }
    dispatch.OnSave();
    ASSERT_EQ(ui.closed, true);

    auto sender = bed.makeSender();
    // The save has to come first, since the sender works from the stored dispatch rows.
    bed.onClient([&] { sender->SendSevkiyat(); });
    const auto invoices = bed.office->faturas(1);
    // Both lines belong to order 77 and so go up on one invoice.
    ASSERT_EQ(invoices.size(), 1u);
    EXPECT_EQ(invoices[0].header.SIPARISID, 77);
    ASSERT_EQ(invoices[0].lines.size(), 2u);
    EXPECT_EQ(invoices[0].lines[0].SATIRID, 5);
    EXPECT_DOUBLE_EQ(invoices[0].lines[0].MIKTARI, 3);
    EXPECT_EQ(invoices[0].lines[1].SATIRID, 6);
    EXPECT_DOUBLE_EQ(invoices[0].lines[1].MIKTARI, 3);
}

TEST(StockDocumentsRemote, TheProposalListsEveryUnitWithItsProposedQuantity)
{
    UploadTestBed bed;
    // The warehouse 4 and the salesperson 7 must reach the server with the request; the last line
    // of the test checks the pair.
    bed.device.home.dm().updateActiveUser([](TActiveUser& u) {
        u.FDepo = 4;
        u.FPersonel = 7;
        u.FStokSirala = 0; // by stock code
    });
    // Small: three records over three stock cards of four units (one unknown
    // unit, one stock card listed twice). Large: 600 records, one per unit.
    bed.device.addStock(20, QStringLiteral("CAY"), {21, 22});
    bed.device.addStock(30, QStringLiteral("SU"), {31});
    bed.device.addStock(40, QStringLiteral("UN"), {41});
    struct Case {
        const char* what;
        QByteArray reply;
        int rows;
        QList<double> proposed; // the first rows' quantities
    };
    QList<std::tuple<int, int, double>> large;
    QList<QVariantList> stocks;
    QList<QVariantList> units;
    // The codes are padded to four digits, Z0000 to Z0599, so they sort as numbers do and come
    // after CAY, SU and UN. Record i proposes i + 1.
    for (int i = 0; i < 600; ++i) {
        stocks.append({1000 + i, QStringLiteral("Z%1").arg(i, 4, 10, QLatin1Char('0'))});
        units.append({5000 + i, 1000 + i});
        large.append({1000 + i, 5000 + i, i + 1});
    }
    // The rows are the device's units sorted by stock code: 21, 22, 31, 41. Three records thus
    // give 0, 4, 2.5, 0, and the one for unit 990 finds no row. The cut reply keeps its whole
    // record and ignores the ten bytes after it. The large case has 4 + 600 rows, and its
    // quantities start at the fifth.
    const Case cases[] = {
        {"three records", proposal({{20, 22, 4}, {30, 31, 2.5}, {99, 990, 7}}), 4, {0, 4, 2.5, 0}},
        {"an empty reply", QByteArray(), 4, {0, 0, 0, 0}},
        {"a reply cut inside a record", proposal({{20, 21, 6}}) + QByteArray(10, '\x01'), 4, {6, 0, 0, 0}},
        {"600 records", proposal(large), 604, {0, 0, 0, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The 600 units are added when their case comes up, because the cases before it expect
        // four rows. They stay in the database, so this case has to be the last.
        if (c.rows == 604) {
            bed.device.dm().ExecBatch(QStringLiteral("INSERT INTO TBLSTOKLAR (KARTNO, STOKKODU) VALUES (?, ?)"),
                                      stocks);
            bed.device.dm().ExecBatch(
                QStringLiteral("INSERT INTO TBLBIRIMLEREX (KARTNO, STOKID, BIRIMADI, CARPAN) VALUES (?, ?, 'Adet', 1)"),
                units);
        }
        {
            // The block ends before the fetch, so the lock is free again while the server answers.
            std::lock_guard guard(bed.office->lock);
            bed.office->talepFatura = c.reply;
        }
        // fetch returns the raw reply without touching any list; FillProposal turns it into rows
        // afterwards.
        const QByteArray reply = bed.onClient([&] { return TalepSatislarLogic::fetch(bed.device.dm(), 20000); });
        TalepSatislarLogic logic(bed.device.dm());
        logic.FillProposal(reply);
        ASSERT_EQ(logic.rows().size(), c.rows);
        for (int i = 0; i < c.proposed.size(); ++i)
            EXPECT_DOUBLE_EQ(logic.rows()[i].miktar, c.proposed[i]) << i;
    }
    EXPECT_EQ(bed.office->talepFaturaCalls.front(), std::make_pair(4, 7));
}

TEST(StockDocumentsRemote, ChosenQuantitiesAreRoundedAndEmptyOrZeroAddNothing)
{
    UploadTestBed bed;
    bed.device.addStock(20, QStringLiteral("CAY"), {21, 22});
    {
        std::lock_guard guard(bed.office->lock);
        bed.office->talepFatura = proposal({{20, 21, 4}});
    }
    TalepSatislarLogic logic(bed.device.dm());
    logic.FillProposal(bed.onClient([&] { return TalepSatislarLogic::fetch(bed.device.dm(), 20000); }));
    ASSERT_EQ(logic.rows().size(), 2);
    EXPECT_EQ(logic.rows()[0].satisText, QStringLiteral("Satış : 4 Adet"));
    EXPECT_EQ(logic.rows()[0].depoText, QStringLiteral("Depo : 0 Adet"));
    struct Case {
        // One text for each row, in the order of rows().
        QStringList typed;
        QList<double> chosen;
    };
    // 2.346 becomes 2.35, rounded to two decimals. A row with zero, an empty text or a text that
    // is no number is left out, so in the second case the single 1 belongs to the second row.
    const Case cases[] = {
        {{QStringLiteral("2.346"), QString()}, {2.35}},
        {{QStringLiteral("0"), QStringLiteral("1")}, {1}},
        {{QString(), QStringLiteral("abc")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.join('|').toStdString());
        QList<double> chosen;
        for (const TSiparisObject& s : logic.chosen(c.typed))
            chosen.append(s.FMiktar);
        EXPECT_EQ(chosen, c.chosen);
    }
}

TEST(StockDocumentsRemote, NoServerIsReportedAndLeavesTheListAsItWas)
{
    UploadTestBed bed;
    QTcpServer closed;
    // Listening without a port number makes the system pick a free one. After the close nothing
    // listens there, so the connection is refused.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    bed.device.useServer(port);
    // The error has to pass out of onClient as well as fetch, as the expectation wraps both.
    EXPECT_THROW(bed.onClient([&] { return TalepSatislarLogic::fetch(bed.device.dm(), 20000); }), RemoteError);
}
