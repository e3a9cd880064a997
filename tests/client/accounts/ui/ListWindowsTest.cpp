// The vehicle depot and the customer list offscreen: search, all, the
// total, and the buttons that open other screens through the registry.

#include "CustomerScreens.h"
#include "fixtures/ChildByName.h"

#include "client/accounts/ui/TaracDepoFrm.h"
#include "client/accounts/ui/TcariBilgiForm.h"
#include "client/accounts/ui/TmusteriListForm.h"
#include "client/app/ShellScreens.h"
#include "client/core/db/TvlDM.h"
#include "client/core/ui/TAskForm.h"
#include "client/printing/ui/TbluetoothPrinter.h"
#include "client/shell/ui/ScreenRegistry.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

using namespace vl::client;
using vl::test::child;

namespace {

using ListWindows = vl::test::CustomerScreens;

// The depot screen reads three linked tables, so the test needs a product, its unit and its stock
// before it opens the window.
TEST_F(ListWindows, DepotListsTotalsAndPrintsThroughTheListPrint)
{
    world.home().insert(
        QStringLiteral("TBLSTOKLAR"),
        {{"KARTNO", 10}, {"CINSI", "Su 0.5 L"}, {"STOKKODU", "SU-001"}, {"ANABIRIM", 100}, {"KDV", 18}});
    // ANABIRIM 100 of the product points to this unit, and STOKID 10 points back to the product.
    world.home().insert(QStringLiteral("TBLBIRIMLEREX"),
                        {{"KARTNO", 100}, {"STOKID", 10}, {"BIRIMADI", "ADET"}, {"CARPAN", 1}, {"SATISFIYATI1", 10}});
    world.home().insert(QStringLiteral("TBLDEPOENVANTER"), {{"DEPOID", 1}, {"STOKID", 10}, {"ENVANTER", 12}});
    registry.open(ShellScreen::AracDepo, nullptr);
    auto* form = shown<TaracDepoFrm>();
    ASSERT_NE(form, nullptr);
    // Two letters bring a message box here as well, so the list is filled by listing all instead.
    child<QLineEdit>(form, "cinsi")->setText(QStringLiteral("Su"));
    child<QPushButton>(form, "searchButton")->click();
    auto* box = shown<TAskForm>();
    ASSERT_NE(box, nullptr);
    box->accept();
    child<QPushButton>(form, "searchAllButton")->click();
    auto* list = child<QListWidget>(form, "stokLB");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Su 0.5 L"));
    // The total adds up quantities, not values: 12 pieces at a price of 10 show as 12.00, not
    // 120.00.
    EXPECT_EQ(child<QLabel>(form, "toplamLabel")->text(), QStringLiteral("Toplam: 12.00"));
    child<QToolButton>(form, "cbBtn")->click();
    // Printing goes on to the printer window, which is as far as the test follows it; TearDown
    // closes it.
    EXPECT_NE(shown<TbluetoothPrinter>(), nullptr);
}

// The same button is pressed without and with a selected customer, and must open the card only in
// the second case.
TEST_F(ListWindows, CustomerListOpensTheCardOfTheSelectedCustomer)
{
    registry.open(ShellScreen::MusteriList, nullptr);
    auto* form = shown<TmusteriListForm>();
    ASSERT_NE(form, nullptr);
    child<QToolButton>(form, "cbBtn")->click();
    // shown runs the waiting events first, so a card that opened late would be caught here too.
    EXPECT_EQ(shown<TcariBilgiForm>(), nullptr);
    child<QLineEdit>(form, "firmaAdi")->setText(QStringLiteral("Deniz"));
    child<QPushButton>(form, "searchButton")->click();
    auto* list = child<QListWidget>(form, "cariLB");
    ASSERT_EQ(list->count(), 1);
    // Selects the row explicitly, so the test does not depend on whether the search leaves one
    // current.
    list->setCurrentRow(0);
    child<QToolButton>(form, "cbBtn")->click();
    auto* card = shown<TcariBilgiForm>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(child<QLabel>(card, "ad")->text(), QStringLiteral("Deniz Ltd"));
}

} // namespace
