// A document the print dialog cannot print (amounts that are no whole kuruş,
// as a damaged database can hold) is told to the salesperson as "Hata" and
// prints nothing; the program goes on.

#include "PrintWorld.h"
#include "RecordingBluetooth.h"

#include "client/core/db/TvlDM.h"
#include "client/core/kinds/TFaturaType.h"
#include "client/printing/BluetoothPrinterLogic.h"

#include <gtest/gtest.h>

namespace vl::client {
namespace {

TEST(PrintDialogErrors, ADocumentWhoseTotalIsNoAmountIsToldAndNotPrinted)
{
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "Sakla" : "Yazdır");
        test::PrintWorld world;
        world.addStock({18, 8});
        const int kartNo = world.saveFatura(TFaturaType::ftSatis, 2);
        world.home.dm().ExecQ(QStringLiteral("UPDATE TBL%1BASLIK SET TUTARI = 9e999 WHERE KARTNO = :K")
                                  .arg(faturaStem(TFaturaType::ftSatis)),
                              false, nullptr, {{QStringLiteral("K"), kartNo}});
        world.home.dm().updateActiveUser([](TActiveUser& u) { u.FLocalPrinter = true; });
        test::RecordingBluetooth bluetooth;
        // No print server listens on port 9: nothing may be sent before the amounts are read.
        BluetoothPrinterLogic logic(world.home.dm(), bluetooth,
                                    {TPrintType::ptFatura, kartNo, TFaturaType::ftSatis, 9});
        logic.show();
        BluetoothPrinterLogic::Choice choice;
        choice.printServerIp = QStringLiteral("127.0.0.1");
        if (save)
            logic.save(choice);
        else
            EXPECT_FALSE(logic.print(choice));

        const QStringList messages = world.home.sink().messages();
        ASSERT_EQ(messages.size(), 1) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(messages.first().startsWith(QStringLiteral("Hata|"))) << messages.first().toStdString();
        EXPECT_TRUE(bluetooth.events.isEmpty());
    }
}

} // namespace
} // namespace vl::client
