// The day-end check of the 4M1A adapter over HTTP: of the documents a
// device still holds, exactly those that 4M1A lacks come back.

#include "FourM1aUploads.h"

#include "adapters/base/AdapterKinds.h"
#include "records/RecordStream.h"
#include "records/UploadStreams.h"

#include <gtest/gtest.h>

using namespace vl::test;
using namespace vl::records;
using vl::server::TFaturaTip;

namespace {

// Day-end kinds of the device.
enum GunSonuTip : qint32 {
    // These numbers go into TGunSonuRecord.TIP as they stand, so they must not be renumbered.
    // Nothing here uses 3 or 5.
    kSatisFaturasi = 1,
    kSatisIade = 2,
    kAlisFaturasi = 4,
    kAlisIrsaliye = 6,
    kAlinanSiparis = 7,
    kVerilenSiparis = 8,
    kTahsilat = 9,
    kStokCikis = 10,
};

// One line of the scenario: sent decides whether the document is uploaded first or appears only in
// the day-end list.
struct Document {
    GunSonuTip tip;
    bool sent;
    qint32 kartNo;
};

// The day-end numbers and TFaturaTip are separate numberings, so each kind is translated by name.
// A collection has no invoice type and would fall into the default, which is why the test handles
// kTahsilat before calling this.
TFaturaTip faturaTip(GunSonuTip t)
{
    switch (t) {
    case kSatisFaturasi: return TFaturaTip::ftSatis;
    case kSatisIade: return TFaturaTip::ftSatisIade;
    case kAlisFaturasi: return TFaturaTip::ftAlis;
    case kAlisIrsaliye: return TFaturaTip::ftAlisIrsaliye;
    case kAlinanSiparis: return TFaturaTip::ftAlinanSiparis;
    case kVerilenSiparis: return TFaturaTip::ftVerilenSiparis;
    default: return TFaturaTip::ftStokCikis;
    }
}

} // namespace

TEST(FourM1aDayEnd, ReturnsExactlyTheDocumentsTheErpLacks)
{
    const BackOffice& b = BackOffice::get();
    FourM1aTestServer::Setup setup;
    setup.extraTables = true;
    FourM1aTestServer server(setup);
    const qint32 cari = b.cariler[1];

    // Sales invoices and collections appear both sent and unsent, so a check that looked at the
    // kind alone would fail.
    const Document documents[] = {
        {kSatisFaturasi, true, 1}, {kSatisFaturasi, false, 2}, {kSatisIade, true, 3},     {kAlisIrsaliye, true, 4},
        {kTahsilat, true, 5},      {kTahsilat, false, 6},      {kAlinanSiparis, true, 7}, {kVerilenSiparis, false, 8},
        {kStokCikis, true, 9},     {kAlisFaturasi, false, 10},
    };
    QByteArray gunSonu;
    QByteArray expected;
    for (const Document& d : documents) {
        SCOPED_TRACE(d.kartNo);
        // Time, amount and number all follow from kartNo, so no two documents can be mistaken for
        // each other. Card 2 gets 20.25 and "G-2", card 3 gets 30.25 and "G-3".
        const QDateTime at = moment(16, d.kartNo, 30, 100 + d.kartNo);
        const double tutari = 10.0 * d.kartNo + 0.25;
        const QString belgeNo = QStringLiteral("G-%1").arg(d.kartNo);
        if (d.sent) {
            HttpResult r;
            if (d.tip == kTahsilat) {
                CollectionStream c;
                c.header = tahsilatBaslik(at, cari, tutari, belgeNo);
                c.items = {tahsilatSatir(kItemNakit, tutari)};
                r = server.post("ReadCariIslem", "0", writeCollection(c));
            } else {
                r = server.post(
                    "ReadFatura", QByteArray::number(int(faturaTip(d.tip))),
                    faturaStream(faturaBaslik(at, cari, tutari, belgeNo), {faturaSatir(b.units[0], 1, tutari, 18, 1)}));
            }
            ASSERT_EQ(r.status, 200) << r.body.constData();
        }
        // Starting from zeroes gives the fields not set here a known value, which the byte
        // comparison at the end relies on. The time, customer and amount are those of the upload,
        // so a sent document can be found again.
        auto row = zeroed<TGunSonuRecord>();
        row.TIP = d.tip;
        row.CARIID = cari;
        row.KARTNO = d.kartNo;
        row.TUTARI = tutari;
        row.KAYITTARIHI = dayNumber(at);
        appendRecord(gunSonu, row);
        if (!d.sent)
            appendRecord(expected, row);
    }

    const HttpResult reply = server.post("gunSonu", QByteArray::number(b.personel), gunSonu);
    ASSERT_EQ(reply.status, 200) << reply.body.constData();
    std::vector<qint32> missing;
    for (const TGunSonuRecord& r : readRecords<TGunSonuRecord>(reply.body))
        missing.push_back(r.KARTNO);
    // The key list is compared first because it makes a failure readable. The comparison of the
    // bytes then requires the rows back unchanged and in the order they were sent.
    EXPECT_EQ(missing, (std::vector<qint32>{2, 6, 8, 10}));
    EXPECT_EQ(reply.body, expected);
}
