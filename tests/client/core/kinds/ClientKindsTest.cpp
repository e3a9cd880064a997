/*
 * Pins down the values that the client's document and report kinds stand for, and the behaviour of
 * the line objects that hold amounts. The first two tests run tables of cases through the
 * mappings: document kind to ordinal, table stem and server code, and report kind to document
 * kind. The other two build line objects directly and check their starting values, the precision
 * of their amounts and the accessors of a collection line. Those accessors pick one of several
 * payment forms, and some fall back on the current date, so that test sets the clock first.
 */
#include "client/core/ClientTestSupport.h"

#include "client/core/db/TvlDM.h"
#include "client/core/kinds/TEditType.h"
#include "client/core/kinds/TFaturaSatirObject.h"
#include "client/core/kinds/TFaturaType.h"
#include "client/core/kinds/TReportType.h"
#include "client/core/kinds/TSiparisObject.h"
#include "client/core/kinds/TTahsilatSatir.h"

#include <gtest/gtest.h>

using namespace vl::client;
using vl::test::ClockAt;

TEST(ClientKinds, DocumentKindsTheirTablesAndServerCodes)
{
    struct Case {
        TFaturaType kind;
        int ordinal;
        const char* stem;
        int serverCode; // -1: never sent as a trade document
    };
    // Server codes are not the ordinals: ftSatis is 1 in both, but ftAlis has ordinal 2 and code
    // 0. ftDepoHareket has a table stem and yet no code, so a stem alone does not make a trade
    // document.
    const Case cases[] = {
        {TFaturaType::ftNone, 0, "", -1},
        {TFaturaType::ftSatis, 1, "SATFAT", 1},
        {TFaturaType::ftAlis, 2, "ALFAT", 0},
        {TFaturaType::ftSatisIrsaliye, 3, "SATIRS", 5},
        {TFaturaType::ftAlisIrsaliye, 4, "ALIRS", 4},
        {TFaturaType::ftSatisIade, 5, "SATFATIADE", 3},
        {TFaturaType::ftAlisIade, 6, "ALFATIADE", 2},
        {TFaturaType::ftAlinanSiparis, 7, "ALSIP", 6},
        {TFaturaType::ftVerilenSiparis, 8, "VERSIP", 7},
        {TFaturaType::ftAracDeposu, 9, "", -1},
        {TFaturaType::ftStokCikis, 10, "STOKCIKIS", 8},
        {TFaturaType::ftDepoHareket, 11, "DEPOHAREKET", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(int(c.kind), c.ordinal);
        EXPECT_EQ(TvlDM::FaturaTableHeader(c.kind), QLatin1String(c.stem)) << c.ordinal;
        // Zero is a real code, that of ftAlis, so a kind without one returns an empty optional.
        // value_or(-1) turns it into the table's marker.
        EXPECT_EQ(readFaturaCode(c.kind).value_or(-1), c.serverCode) << c.ordinal;
        // isTradeKind must agree with readFaturaCode: true exactly for the kinds that have a code.
        EXPECT_EQ(isTradeKind(c.kind), c.serverCode >= 0) << c.ordinal;
    }
    EXPECT_EQ(int(TEditType::edtView), 2);
}

TEST(ClientKinds, ReportsListTheirDocumentKind)
{
    // Reports without a document kind of their own, such as collections and stock counts, must
    // give ftNone. rtAracDeposu does so too, although a kind ftAracDeposu exists.
    const std::pair<TReportType, TFaturaType> cases[] = {
        {TReportType::rtSatis, TFaturaType::ftSatis},
        {TReportType::rtAlis, TFaturaType::ftAlis},
        {TReportType::rtSatisIrsaliye, TFaturaType::ftSatisIrsaliye},
        {TReportType::rtAlisIrsaliye, TFaturaType::ftAlisIrsaliye},
        {TReportType::rtSatisIade, TFaturaType::ftSatisIade},
        {TReportType::rtAlisIAde, TFaturaType::ftAlisIade},
        {TReportType::rtAlinanSiparis, TFaturaType::ftAlinanSiparis},
        {TReportType::rtVerilenSiparis, TFaturaType::ftVerilenSiparis},
        {TReportType::rtTahsilat, TFaturaType::ftNone},
        {TReportType::rtSayim, TFaturaType::ftNone},
        {TReportType::rtDepoHareket, TFaturaType::ftDepoHareket},
        {TReportType::rtAracDeposu, TFaturaType::ftNone},
        {TReportType::rtTalep, TFaturaType::ftNone},
        {TReportType::rtStokCikis, TFaturaType::ftStokCikis},
        {TReportType::rtFaaliyet, TFaturaType::ftNone},
    };
    for (const auto& [report, kind] : cases)
        EXPECT_EQ(TvlDM::ReportTypeToFaturaType(report), kind) << int(report);
}

TEST(ClientKinds, LinesStartEmptyAndKeepMoneyInDoubles)
{
    // Nothing is assigned, so the zeros and the empty text have to come from the type's own
    // initialisation.
    const TFaturaSatirObject line;
    EXPECT_EQ(line.OkumaSayisi, 0);
    EXPECT_EQ(line.Carpan, 0);
    EXPECT_EQ(line.Miktari, 0);
    EXPECT_EQ(line.OrgFiyat, 0);
    EXPECT_TRUE(line.Cinsi.isEmpty());

    TSiparisObject basket;
    // A float cannot hold this amount: near 123456 its steps are about 0.008 wide. The exact
    // comparison would fail if the field were narrowed.
    basket.Fiyati = 123456.78;
    EXPECT_EQ(basket.Fiyati, 123456.78);
}

TEST(ClientKinds, CollectionLineAccessors)
{
    ClockAt clock(QDateTime(QDate(2024, 6, 15), QTime(10, 30)));
    const QDateTime today(QDate(2024, 6, 15), QTime(0, 0));

    // With no payment form set the accessors still answer: the unknown text, zero, today at
    // midnight and an empty description.
    TTahsilatSatir none;
    EXPECT_EQ(none.DisplayText(), QStringLiteral("BİLİNMİYOR"));
    EXPECT_EQ(none.Tutari(), 0);
    EXPECT_EQ(none.Vade(), today);
    EXPECT_EQ(none.Aciklama(), QString());

    TTahsilatSatir cheque;
    cheque.Cek = TCekData{};
    cheque.Cek->Banka = QStringLiteral("BANKA");
    cheque.Cek->Vade = QDateTime(QDate(2021, 3, 5), QTime(0, 0));
    cheque.Cek->Tutari = 250.5;
    EXPECT_EQ(cheque.DisplayText(), QStringLiteral("ÇEK"));
    EXPECT_EQ(cheque.Tutari(), 250.5);
    EXPECT_EQ(cheque.Vade(), cheque.Cek->Vade);
    // The description is the bank, a backslash and the due date as day.month.year.
    EXPECT_EQ(cheque.Aciklama(), QStringLiteral("BANKA\\05.03.2021"));

    // Cash added to a line that held a cheque wins in every accessor.
    cheque.AddNakit(123456.78);
    EXPECT_EQ(cheque.DisplayText(), QStringLiteral("NAKİT"));
    EXPECT_EQ(cheque.Tutari(), 123456.78);
    EXPECT_EQ(cheque.Vade(), today);
    EXPECT_EQ(cheque.Aciklama(), QString());
    // AddNakit leaves the cheque in place, so cash wins by the order in which the accessors look
    // and not because the cheque was cleared.
    EXPECT_TRUE(cheque.Cek.has_value());

    TTahsilatSatir note;
    note.Senet = TSenetData{};
    note.Senet->CiroEden = QStringLiteral("AHMET");
    note.Senet->Vade = QDateTime(QDate(2024, 12, 31), QTime(0, 0));
    note.Senet->Tutari = 75;
    EXPECT_EQ(note.DisplayText(), QStringLiteral("SENET"));
    // A note is described by its endorser where a cheque shows the bank.
    EXPECT_EQ(note.Aciklama(), QStringLiteral("AHMET\\31.12.2024"));
    EXPECT_EQ(note.Tutari(), 75);

    TTahsilatSatir card;
    card.Visa = TVISAData{};
    card.Visa->Banka = QStringLiteral("BANKA");
    card.Visa->TaksitSayisi = 3;
    card.Visa->Tutari = 99.9;
    card.Visa->setKartNo(QStringLiteral("4543 1234 5678 9012"));
    EXPECT_EQ(card.DisplayText(), QStringLiteral("VISA"));
    // For a card the number of instalments stands where the other forms have the date, and its due
    // date is today.
    EXPECT_EQ(card.Aciklama(), QStringLiteral("BANKA\\3"));
    EXPECT_EQ(card.Vade(), today);
    // The spaces are dropped, the first six and last four digits are kept and the six between
    // become stars, so 16 digits give 16 characters.
    EXPECT_EQ(card.Visa->KartNo(), QStringLiteral("454312******9012"));
}
