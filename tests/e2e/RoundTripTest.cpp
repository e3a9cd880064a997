// The road of a day's work: the device downloads the back office, the
// salesperson writes a sales invoice with two lines, a sales return and a
// collection in cash and by cheque, the upload engine sends them to the real
// vlServer, and the back office holds each once with its stock and balance
// effects; the day-end check finds nothing missing; and a resend of
// everything changes nothing in the back office.

#include "EndToEndTest.h"

#include "client/core/upload/GunSonuLogic.h"

using namespace vl::test;
using vl::client::GunSonuLogic;
using vl::client::TFaturaType;

namespace {

class RoundTrip : public EndToEndTest {};

} // namespace

TEST_F(RoundTrip, DocumentsReachTheBackOfficeOnceAndAResendAddsNothing)
{
    const QList<int> cari = customers(1);
    QList<FieldDevice::Line> units = mainUnits(2);
    ASSERT_EQ(units.size(), 2);
    units[0].miktar = 3;
    units[1].miktar = 2;
    fatura(TFaturaType::ftSatis, cari[0], units);
    FieldDevice::Line back = units[0];
    back.miktar = 1;
    fatura(TFaturaType::ftSatisIade, cari[0], {back});
    tahsilat(cari[0], 20, 35.5, QStringLiteral("ÇK-1001"));
    ASSERT_GT(device.unsentCount(), 3) << "documents, collection and their log rows";

    const FieldDevice::Pass pass = device.sendPass();
    EXPECT_EQ(pass.failures, 0);
    EXPECT_FALSE(pass.unreachable);
    EXPECT_EQ(device.unsentCount(), 0);
    EXPECT_EQ(device.gunSonu(), QStringList{QString::fromUtf8(GunSonuLogic::kUpToDateText)});
    EXPECT_EQ(device.unsentCount(), 0);

    ASSERT_EQ(erp.stop(), 0);
    expectEachOnce();
    expectEffects();
    const QMap<QString, qint64> counts = erpCounts();
    EXPECT_EQ(counts.value(QStringLiteral("TBLLOG")),
              device.value(QStringLiteral("SELECT COUNT(*) FROM TBLLOG")).toLongLong());

    // Everything again, as after a device restored from a backup.
    ASSERT_NO_THROW(erp.start());
    device.markAllUnsent();
    const FieldDevice::Pass resend = device.sendPass();
    EXPECT_EQ(resend.failures, 0);
    EXPECT_EQ(device.unsentCount(), 0);
    ASSERT_EQ(erp.stop(), 0);
    EXPECT_EQ(erpCounts(), counts);
    expectEachOnce();
    expectEffects();
}
