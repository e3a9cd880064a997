// The overdue-debt check end to end: vlServer on a 4M1A back office with
// [GENEL] BORCVADESI=1 and BORCVADEGUNU=30, a device that downloads the
// options and each customer's open debt by due date (credits paying the
// oldest debts first), and the visit menu of that device refusing a sale to
// the customer whose debt is past the allowed days while selling to one
// whose debt is not.

#include "ErpProgram.h"
#include "FieldDevice.h"
#include "FourM1aTestServer.h"

#include "client/accounts/MusteriMenuLogic.h"
#include "client/accounts/RecordingMenuUi.h"
#include "client/core/db/Query.h"
#include "demoerp/FirebirdConnection.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

using namespace vl::test;
using vl::client::MusteriMenuLogic;
using vl::client::TFaturaType;

namespace {

class OverdueDebt : public ::testing::Test {
protected:
    void SetUp() override
    {
        FourM1aTestServer::copyGenerated(erp.databasePath());
        prepareBackOffice();
        ASSERT_GT(onTime, 0);
        const auto salesperson = FourM1aTestServer::generated().salespeople.front();
        ASSERT_NO_THROW(erp.start(true));
        device.useServer(erp.port(), QString::fromLatin1(ErpProgram::apiKey()));
        ASSERT_NO_THROW(device.download());
        // The options the download wrote take effect when the program starts.
        device.restart();
        ASSERT_NO_THROW(device.signIn(salesperson.userName, salesperson.password));
    }
    void TearDown() override { erp.stop(); }

    // Two customers with movements of their own; the embedded engine lets
    // the program open the database only once this connection is closed.
    void prepareBackOffice()
    {
        vl::tools::FirebirdConnection connection(erp.databasePath());
        QSqlQuery q(connection.db());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT FIRST 2 IDFIRMALAR FROM FIRMALAR WHERE COALESCE(IDPERSONEL, -1) < 1 "
                                          "AND COALESCE(DURUMU, 0) = 0 ORDER BY IDFIRMALAR")));
        while (q.next())
            (late == 0 ? late : onTime) = q.value(0).toInt();
        ASSERT_GT(onTime, 0);
        // late: 500 from 200 days ago, paid; 1000 due 60 days ago, open.
        // onTime: 1000 due 5 days ago.
        const struct {
            int cari;
            QDate vade;
            double borc;
            double alacak;
        } movements[] = {{late, today.addDays(-200), 500, 0},
                         {late, today.addDays(-150), 0, 500},
                         {late, today.addDays(-60), 1000, 0},
                         {onTime, today.addDays(-5), 1000, 0}};
        for (int cari : {late, onTime})
            ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM CARIHAREKETLER WHERE IDFIRMA = %1").arg(cari)));
        for (const auto& m : movements) {
            q.prepare(QStringLiteral("INSERT INTO CARIHAREKETLER (IDCARIHAREKET, IDFIRMA, BORC, ALACAK, TARIH, "
                                     "VADETARIHI, KASAHAREKET, DEVIR) VALUES (GEN_ID(CARIHAREKETLER_GEN, 1), ?, ?, ?, "
                                     "?, ?, 0, 0)"));
            for (const QVariant& v : {QVariant(m.cari), QVariant(m.borc), QVariant(m.alacak),
                                      QVariant(m.vade.addDays(-30)), QVariant(m.vade)})
                q.addBindValue(v);
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
        connection.db().commit();
    }

    // Opens the visit menu of cari and presses the sales invoice.
    RecordingMenuUi sell(int cari)
    {
        RecordingMenuUi ui;
        HandSensor sensor;
        MusteriMenuLogic menu(device.dm(), ui, sensor, cari);
        menu.show();
        for (int tag = 0; tag <= 8; ++tag)
            if (MusteriMenuLogic::kindOfTag(tag) == TFaturaType::ftSatis)
                menu.OnFatura(tag);
        return ui;
    }

    ErpProgram erp{128, "BORCVADESI=1\r\nBORCVADEGUNU=30\r\n"};
    FieldDevice device;
    int late = 0;
    int onTime = 0;
    // The day the movements were dated from; the server and the device run
    // on the real clock, so the test must not ask for today again should a
    // day begin while it runs.
    const QDate today = QDate::currentDate();
};

} // namespace

TEST_F(OverdueDebt, ADeviceWithTheCheckOnRefusesASaleToACustomerPastTheAllowedDays)
{
    EXPECT_TRUE(device.dm().activeUser().FBorcVadesi);
    EXPECT_EQ(device.dm().activeUser().FVadeGunu, 30);

    vl::client::Query q;
    device.dm().openQ(QStringLiteral("SELECT CARIID, VADE, BORC FROM TBLBORCVADESI WHERE CARIID IN (%1, %2) "
                                     "ORDER BY CARIID, VADE")
                          .arg(late)
                          .arg(onTime),
                      &q);
    QStringList rows;
    for (; !q.eof(); q.next())
        rows << QStringLiteral("%1 %2 %3")
                    .arg(q.asInteger(QStringLiteral("CARIID")))
                    .arg(q.asString(QStringLiteral("VADE")).left(10))
                    .arg(q.asDouble(QStringLiteral("BORC")));
    EXPECT_EQ(rows,
              QStringList({QStringLiteral("%1 %2 1000").arg(late).arg(today.addDays(-60).toString(Qt::ISODate)),
                           QStringLiteral("%1 %2 1000").arg(onTime).arg(today.addDays(-5).toString(Qt::ISODate))}))
        << "the paid debt of 200 days ago is not open";

    const RecordingMenuUi refused = sell(late);
    EXPECT_EQ(refused.messages,
              QStringList(QString::fromUtf8(MusteriMenuLogic::kRefusedTitle) + QLatin1Char('|')
                          + QString::fromUtf8(MusteriMenuLogic::kRefusedText)));
    EXPECT_TRUE(refused.opened.isEmpty());

    const RecordingMenuUi sold = sell(onTime);
    EXPECT_TRUE(sold.messages.isEmpty()) << sold.messages.join('\n').toStdString();
    EXPECT_EQ(sold.opened.size(), 1);
}
