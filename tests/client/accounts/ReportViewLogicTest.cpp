/*
 * Drives the report viewer's logic against a seeded database and a scripted user interface,
 * checking what it lists, which buttons it offers, which screens it asks for and which rows it
 * changes. A test typically builds a viewer from a composed request, loads it with show(), finds a
 * row by its text and calls a command with that index. The outcome is read from the lists the
 * interface recorded and from the tables themselves. Both belong to the fixture, so within one
 * test they carry over from case to case.
 */
#include "ReportWorld.h"

#include "client/accounts/ReportSql.h"
#include "client/accounts/ReportViewLogic.h"
#include "client/core/db/TvlDM.h"
#include "client/core/messages/NoRowSelected.h"
#include "client/shell/CariScreenRequest.h"
#include "client/shell/FaturaFormRequest.h"
#include "client/shell/ListPrintRequest.h"
#include "client/shell/PrintDialogRequest.h"
#include "client/shell/StockFormRequest.h"

#include <gtest/gtest.h>

namespace vl::client {
namespace {

using R = TReportType;

// Records what the viewer asks; questions are answered with `answer`, and
// screens close at once.
class ScriptedUi : public ReportViewUi {
public:
    void message(const QString& title, const QString& text) override { messages.append(title + u'|' + text); }
    void ask(const QString& title, const QString& text, std::function<void()> onOk) override
    {
        questions.append(title + u'|' + text);
        if (answer)
            onOk();
    }
    void openScreen(ShellScreen screen, const QVariantMap& args, std::function<void()> closed) override
    {
        opened.append({screen, args});
        // The callback runs before openScreen returns, so whatever the viewer does on closing is
        // finished when the test looks. Calling an empty std::function would throw.
        if (closed)
            closed();
    }

    bool answer = true;
    QStringList messages;
    QStringList questions;
    QList<std::pair<ShellScreen, QVariantMap>> opened;
};

class ReportViewLogicTest : public ::testing::Test {
protected:
    // The composed request is dereferenced unchecked, so pass a kind and code that compose
    // accepts. The date is the day the world's clock stands at.
    ReportViewLogic logic(R kind, int code = 0)
    {
        return ReportViewLogic(world.home.dm(), ui, *ReportSql::compose(kind, code, 1, {}, QDate(2024, 5, 2)));
    }

    // Index of the detail item with this text.
    static int row(const ReportViewLogic& l, const QString& text)
    {
        for (int i = 0; i < l.detail().size(); ++i) {
            if (l.detail()[i].text == text)
                return i;
        }
        // The commands take the same value for no chosen row, so callers that need a real row
        // assert r >= 0 before using it.
        return -1;
    }

    void user(const std::function<void(TActiveUser&)>& change) { world.home.dm().updateActiveUser(change); }

    test::ReportWorld world;
    ScriptedUi ui;
};

// Invoice k is worth 10k + 20.25, so the first row shows 30.25 and all twelve make 10 * 78 + 12 *
// 20.25 = 1,023.00. The total covers the whole list, while the chart stops at ten bars.
TEST_F(ReportViewLogicTest, TwelveSummaryRowsGiveTwelveItemsAndTenBars)
{
    ReportViewLogic l = logic(R::rtSatis);
    l.show();
    ASSERT_EQ(l.summary().size(), 12);
    ASSERT_EQ(l.bars().size(), 10);
    EXPECT_EQ(l.bars().first().label, QStringLiteral("Firma 01"));
    EXPECT_DOUBLE_EQ(l.bars().first().value, 30.25);
    EXPECT_EQ(l.summary().first().right, QStringLiteral("30.25"));
    EXPECT_EQ(l.summaryTotal(), QStringLiteral("Toplam: 1,023.00"));
    ASSERT_EQ(l.detail().size(), 12);
    EXPECT_EQ(l.detail().first().kartNo, 101);
    EXPECT_TRUE(l.detail().first().entegre);
    EXPECT_EQ(l.detail().first().okText1, QStringLiteral("O1, O2"));
    EXPECT_EQ(l.detail().first().text1, QStringLiteral("01.04.2024\\\\SF1"));
    EXPECT_EQ(l.detailTotal(), QStringLiteral("Toplam: 1,023.00"));

    // With code 7 the summary goes by article and unit, whose names share one text with a line
    // break between them. The row's place in the list is left open.
    ReportViewLogic stock = logic(R::rtSatis, 7);
    stock.show();
    QStringList texts;
    for (const auto& item : stock.summary())
        texts.append(item.text);
    EXPECT_TRUE(texts.contains(QStringLiteral("Çay\nADET")));
}

// Visibility and enabling are separate answers: automatic sending hides edit and delete together,
// while the delete rights decide whether delete is enabled. In the first case delete is therefore
// hidden and yet enabled.
TEST_F(ReportViewLogicTest, ButtonsFollowTheSwitchesAndRights)
{
    struct Case {
        const char* name;
        R kind;
        bool autoSend;
        bool faturaSil;
        bool tahsilatSil;
        bool edit;
        bool deleteEnabled;
    };
    // The second and third cases give the two delete rights opposite values, so reading the wrong
    // one would show up as an enabled delete. The counts case refuses both rights and still
    // expects delete to be enabled.
    const Case cases[] = {
        {"automatic sending hides edit and delete", R::rtSatis, true, true, true, false, true},
        {"documents follow the document right", R::rtSatis, false, false, true, true, false},
        {"stock issues too", R::rtStokCikis, false, false, true, true, false},
        {"collections follow the collection right", R::rtTahsilat, false, false, false, true, false},
        {"collections allowed", R::rtTahsilat, false, false, true, true, true},
        {"counts are not restricted", R::rtSayim, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All the switches are written in each round because the user record outlives the case.
        // They are set before the viewer is built, so it may read them then or later.
        user([&](TActiveUser& u) {
            u.FAutoSend = c.autoSend;
            u.FFaturaSil = c.faturaSil;
            u.FTahsilatSil = c.tahsilatSil;
            u.FEntegreVisible = true;
        });
        ReportViewLogic l = logic(c.kind, c.kind == R::rtSayim ? 4 : 0);
        EXPECT_EQ(l.editVisible(), c.edit);
        EXPECT_EQ(l.deleteVisible(), c.edit);
        EXPECT_EQ(l.deleteEnabled(), c.deleteEnabled);
        EXPECT_TRUE(l.sendVisible());
    }
    // The user still has the last case's switches, under which a count shows edit, delete and
    // send. The activity report offers none of the buttons checked here even so.
    ReportViewLogic activity(world.home.dm(), ui, ReportSql::faaliyet());
    EXPECT_FALSE(activity.editVisible());
    EXPECT_FALSE(activity.viewVisible());
    EXPECT_FALSE(activity.printVisible());
    EXPECT_FALSE(activity.sendVisible());
}

// Row 0 is invoice 101, the one seeded as sent. Both commands must stop at their message, before a
// confirmation is asked or a form opens.
TEST_F(ReportViewLogicTest, ASentItemIsNeitherEditedNorDeleted)
{
    ReportViewLogic l = logic(R::rtSatis);
    l.show();
    l.edit(0);
    l.remove(0);
    EXPECT_EQ(ui.messages,
              (QStringList{QStringLiteral("Bilgi|Entegre Edilen İşlem Duzeltilemez..."),
                           QStringLiteral("Bilgi|Entegre Edilen İşlem Silinemez...")}));
    EXPECT_TRUE(ui.opened.isEmpty());
    EXPECT_TRUE(ui.questions.isEmpty());
    EXPECT_EQ(world.home.count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATBASLIK")), 12);
}

TEST_F(ReportViewLogicTest, EachKindsDeleteRemovesExactlyItsRows)
{
    struct Case {
        const char* name;
        R kind;
        int code;
        const char* item;
        // gone counts rows that must exist before the delete and be zero after it; kept counts
        // other rows whose number must not move.
        const char* gone;
        const char* kept;
    };
    const Case cases[] = {
        {"a document with its lines", R::rtSatis, 0, "Firma 02",
         "SELECT COUNT(*) FROM TBLSATFATBASLIK WHERE KARTNO = 102",
         "SELECT COUNT(*) FROM TBLSATFATHAREKET WHERE FATURAID <> 102"},
        {"a collection with its parts", R::rtTahsilat, 0, "Firma 02",
         "SELECT COUNT(*) FROM TBLCARIGIRISDETAY WHERE BASLIKID = 2",
         "SELECT COUNT(*) FROM TBLCARIGIRISDETAY WHERE BASLIKID <> 2"},
        {"a count by its name", R::rtSayim, 4, "Depo", "SELECT COUNT(*) FROM TBLSAYIM WHERE SAYIMADI = 'Depo'",
         "SELECT COUNT(*) FROM TBLSAYIM WHERE SAYIMADI <> 'Depo'"},
        {"a transfer with its lines", R::rtDepoHareket, 4, "Merkez",
         "SELECT COUNT(*) FROM TBLDEPOHAREKETHAREKET WHERE FATURAID = 7", "SELECT COUNT(*) FROM TBLDEPOLAR"},
        {"a request with its lines", R::rtTalep, 4, "Çay", "SELECT COUNT(*) FROM TBLTALEPDETAY WHERE BASLIKID = 3",
         "SELECT COUNT(*) FROM TBLTALEPBASLIK WHERE ID <> 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, since earlier cases have already deleted rows from the shared
        // database.
        const qint64 keptBefore = world.home.count(QString::fromUtf8(c.kept));
        ReportViewLogic l = logic(c.kind, c.code);
        l.show();
        const int r = row(l, QString::fromUtf8(c.item));
        ASSERT_GE(r, 0);
        const int before = int(l.detail().size());
        // The first attempt is declined and must leave the rows alone. It also shows that the gone
        // query matches something, without which its later zero would say nothing.
        ui.answer = false;
        l.remove(r);
        EXPECT_GT(world.home.count(QString::fromUtf8(c.gone)), 0);
        ui.answer = true;
        l.remove(r);
        EXPECT_EQ(ui.questions.last(), QStringLiteral("Kayıt Silme Onayı|Kayıt Silinecek\rEmin misiniz?"));
        EXPECT_EQ(world.home.count(QString::fromUtf8(c.gone)), 0);
        EXPECT_EQ(world.home.count(QString::fromUtf8(c.kept)), keptBefore);
        // The list is up to date without another show(). One item goes even where several rows
        // did: transfer 7 is a single item with two lines.
        EXPECT_EQ(l.detail().size(), before - 1);
    }
    // The collection's amount was given back to the customer's balance.
    EXPECT_DOUBLE_EQ(world.home.number(QStringLiteral("SELECT BAKIYE FROM TBLCARI WHERE KARTNO = 2")), 75);
}

// Counts are addressed by name. Pasted between quotes as it is, this name would turn the condition
// into one that holds for every row, and Raf A would be reset as well, so it has to be handled as
// a plain value.
TEST_F(ReportViewLogicTest, ResendingACountResetsOnlyThatCountWhateverItsName)
{
    world.home.insert(QStringLiteral("TBLSAYIM"),
                      {{"SAYIMADI", "x' OR '1'='1"}, {"STOKID", 1}, {"MIKTAR", 1}, {"ENTEGRE", 1}});
    ReportViewLogic l = logic(R::rtSayim, 4);
    l.show();
    const int r = row(l, QStringLiteral("x' OR '1'='1"));
    ASSERT_GE(r, 0);
    ASSERT_TRUE(l.detail()[r].entegre);
    l.resend(r);
    EXPECT_FALSE(l.detail()[r].entegre);
    // Three rows were sent before: two of Raf A and the new one. Raf A's two stay sent, and the
    // new row joins Depo's as unsent.
    EXPECT_EQ(world.home.count(QStringLiteral("SELECT COUNT(*) FROM TBLSAYIM WHERE ENTEGRE = 1")), 2);
    EXPECT_EQ(world.home.count(QStringLiteral("SELECT COUNT(*) FROM TBLSAYIM WHERE ENTEGRE = 0")), 2);
}

TEST_F(ReportViewLogicTest, ResendMarksTheKindsRowUnsent)
{
    struct Case {
        R kind;
        int code;
        const char* item;
        const char* check;
    };
    // Collections, the transfer and the request are not seeded as sent, so they are marked first;
    // otherwise the checks for zero could pass without resend doing anything. Invoice 101 is
    // already sent and needs no such step.
    world.home.dm().ExecQ(QStringLiteral("UPDATE TBLCARIGIRIS SET ENTEGRE = 1"), false);
    world.home.dm().ExecQ(QStringLiteral("UPDATE TBLDEPOHAREKETBASLIK SET ENTEGRE = 1"), false);
    world.home.dm().ExecQ(QStringLiteral("UPDATE TBLTALEPBASLIK SET SENDSERVER = 1"), false);
    const Case cases[] = {
        {R::rtSatis, 0, "Firma 01", "SELECT ENTEGRE FROM TBLSATFATBASLIK WHERE KARTNO = 101"},
        {R::rtTahsilat, 0, "Firma 01", "SELECT ENTEGRE FROM TBLCARIGIRIS WHERE KARTNO = 1"},
        {R::rtDepoHareket, 4, "Merkez", "SELECT ENTEGRE FROM TBLDEPOHAREKETBASLIK WHERE KARTNO = 7"},
        {R::rtTalep, 4, "Çay", "SELECT SENDSERVER FROM TBLTALEPBASLIK WHERE ID = 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        ReportViewLogic l = logic(c.kind, c.code);
        l.show();
        const int r = row(l, QString::fromUtf8(c.item));
        ASSERT_GE(r, 0);
        l.resend(r);
        EXPECT_EQ(world.home.number(QString::fromUtf8(c.check)), 0);
        EXPECT_FALSE(l.detail()[r].entegre);
    }
    // Invoice 101 was the only sent invoice, so none is left. Both collections were marked sent
    // and one was resent, so one remains.
    EXPECT_EQ(world.home.count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATBASLIK WHERE ENTEGRE = 1")), 0);
    EXPECT_EQ(world.home.count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIGIRIS WHERE ENTEGRE = 1")), 1);
}

TEST_F(ReportViewLogicTest, EntryFormsOpenWithTheKindsFields)
{
    ReportViewLogic sales = logic(R::rtSatis);
    sales.show();
    sales.view(0);
    // Row 1 is invoice 102, which is unsent. Row 0 can be viewed, but edit would refuse it as
    // already sent.
    sales.edit(1);
    ASSERT_EQ(ui.opened.size(), 2);
    EXPECT_EQ(ui.opened[0].first, ShellScreen::FaturaForm);
    const FaturaFormRequest view = FaturaFormRequest::fromArgs(ui.opened[0].second);
    EXPECT_EQ(view.editType, TEditType::edtView);
    EXPECT_EQ(view.kartNo, 101);
    EXPECT_EQ(view.faturaType, TFaturaType::ftSatis);
    EXPECT_EQ(FaturaFormRequest::fromArgs(ui.opened[1].second).editType, TEditType::edtEdit);

    ReportViewLogic collections = logic(R::rtTahsilat);
    collections.show();
    collections.edit(1);
    EXPECT_EQ(ui.opened.last().first, ShellScreen::Tahsilat);
    // belgeNo carries the collection's key 2, not its document number T2.
    EXPECT_EQ(CariScreenRequest::fromArgs(ui.opened.last().second).belgeNo, 2);
    EXPECT_EQ(CariScreenRequest::fromArgs(ui.opened.last().second).editType, TEditType::edtEdit);

    struct Case {
        R kind;
        const char* item;
        ShellScreen screen;
        int kartNo;
        // A count travels by its name with kartNo 0, transfers and requests by their key with an
        // empty name.
        const char* sayimAdi;
    };
    const Case cases[] = {
        {R::rtSayim, "Raf A", ShellScreen::StockCount, 0, "Raf A"},
        {R::rtDepoHareket, "Merkez", ShellScreen::WarehouseTransfer, 7, ""},
        {R::rtTalep, "Çay", ShellScreen::StockRequest, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        ReportViewLogic l = logic(c.kind, 4);
        l.show();
        l.view(row(l, QString::fromUtf8(c.item)));
        // Consecutive cases expect different screens, so a view that opened nothing would leave
        // the previous screen as the last one and fail here.
        EXPECT_EQ(ui.opened.last().first, c.screen);
        const StockFormRequest r = StockFormRequest::fromArgs(ui.opened.last().second);
        EXPECT_EQ(r.editType, TEditType::edtView);
        EXPECT_EQ(r.kartNo, c.kartNo);
        EXPECT_EQ(r.sayimAdi, QString::fromUtf8(c.sayimAdi));
    }
    const qsizetype before = ui.opened.size();
    ReportViewLogic activity(world.home.dm(), ui, ReportSql::faaliyet());
    activity.show();
    activity.view(0);
    activity.view(-1);
    EXPECT_EQ(ui.opened.size(), before);
}

TEST_F(ReportViewLogicTest, PrintingPicksTheDialogsKindAndTheListsLayout)
{
    struct Case {
        R kind;
        int code;
        TPrintType printType;
        TFaturaType faturaType;
    };
    // Collections and requests are expected to carry ftSatis just as sales do, so for them
    // printType is the field that tells the kinds apart.
    const Case cases[] = {
        {R::rtSatis, 0, TPrintType::ptFatura, TFaturaType::ftSatis},
        {R::rtStokCikis, 0, TPrintType::ptFatura, TFaturaType::ftStokCikis},
        {R::rtDepoHareket, 4, TPrintType::ptFatura, TFaturaType::ftDepoHareket},
        {R::rtTahsilat, 0, TPrintType::ptTahsilat, TFaturaType::ftSatis},
        {R::rtTalep, 4, TPrintType::ptNone, TFaturaType::ftSatis},
    };
    // The world has no stock issue. Without this row the second case would have no row 0 to print
    // and no first detail item to compare with.
    world.home.insert(QStringLiteral("TBLSTOKCIKISBASLIK"), {{"KARTNO", 9}, {"CARIID", 1}, {"TARIH", "2024-04-01"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        ReportViewLogic l = logic(c.kind, c.code);
        l.show();
        l.printDocument(0);
        EXPECT_EQ(ui.opened.last().first, ShellScreen::PrintDialog);
        const PrintDialogRequest r = PrintDialogRequest::fromArgs(ui.opened.last().second);
        EXPECT_EQ(r.printType, c.printType);
        EXPECT_EQ(r.faturaType, c.faturaType);
        EXPECT_EQ(r.kartNo, l.detail().first().kartNo);
    }
    ReportViewLogic counts = logic(R::rtSayim, 4);
    // No show() is needed before printing a list: the request's detail statement is handed over,
    // not the loaded rows.
    counts.printList();
    EXPECT_EQ(ui.opened.last().first, ShellScreen::ListPrint);
    ListPrintRequest list = ListPrintRequest::fromArgs(ui.opened.last().second);
    EXPECT_EQ(list.dizayn, 998);
    EXPECT_EQ(list.title, QStringLiteral("SAYIM RAPORLARI"));
    EXPECT_EQ(list.sql, counts.request().detaySql);
    ReportViewLogic(world.home.dm(), ui, ReportSql::faaliyet()).printList();
    list = ListPrintRequest::fromArgs(ui.opened.last().second);
    EXPECT_EQ(list.dizayn, 999);
    EXPECT_EQ(list.title, QStringLiteral("FAALİYET RAPORU"));
}

TEST_F(ReportViewLogicTest, ACommandWithoutAChosenRowSaysSo)
{
    ReportViewLogic l = logic(R::rtSatis);
    l.show();
    using Command = void (ReportViewLogic::*)(int);
    // One loop can call all of these through a member pointer because they share the signature
    // void(int); a command with other parameters cannot join the list.
    for (const Command command : {&ReportViewLogic::edit, &ReportViewLogic::view, &ReportViewLogic::remove,
                                  &ReportViewLogic::resend, &ReportViewLogic::printDocument}) {
        ui.messages.clear();
        (l.*command)(-1);
        EXPECT_EQ(ui.messages, QStringList{noRowSelectedTitle() + u'|' + noRowSelectedText()});
    }
    EXPECT_TRUE(ui.opened.isEmpty());
    EXPECT_TRUE(ui.questions.isEmpty());
}

TEST_F(ReportViewLogicTest, EveryReportDatesItsRowsAlike)
{
    struct Case {
        R kind;
        int code;
        const char* item;
        const char* date;
    };
    // Invoices are seeded with a time of day, such as 2024-04-01 10:00:00, the other tables with a
    // bare date, and both must come out as dd.MM.yyyy. A null item stands for the first row.
    const Case cases[] = {
        {R::rtSatis, 0, "Firma 01", "01.04.2024"}, {R::rtTahsilat, 0, nullptr, "20.04.2024"},
        {R::rtTahsilat, 1, nullptr, "20.04.2024"}, {R::rtDepoHareket, 4, "Merkez", "30.04.2024"},
        {R::rtTalep, 4, "Çay", "29.04.2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(int(c.kind)).arg(c.code).toStdString());
        ReportViewLogic l = logic(c.kind, c.code);
        l.show();
        const int at = c.item ? row(l, QString::fromUtf8(c.item)) : 0;
        ASSERT_GE(at, 0);
        // With a null item the index is 0 without any search, so an empty list is caught here and
        // not by the access below.
        ASSERT_LT(at, l.detail().size());
        EXPECT_TRUE(l.detail()[at].text1.startsWith(QString::fromLatin1(c.date))) << l.detail()[at].text1.toStdString();
    }
}

} // namespace
} // namespace vl::client
