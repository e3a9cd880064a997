// The print-layout editor's grid on a real store file: one type's rows
// only, the type written on every insert and update, codes outside the
// type's list left as stored, and the devices' download in key order.

#include "admin/PrintLayoutLogic.h"
#include "records/RecordLayouts.h"
#include "records/RecordStream.h"
#include "records/TextFields.h"
#include "store/StoreDownloads.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace vl::server;
using namespace vl::records;

namespace {

// Each test gets its own temporary directory with a store file seeded by SetUp. The logic under
// test and download() open that same file separately, so what a test reads back is what was really
// stored.
class PrintLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The module is local to SetUp, so it is gone before a test builds its logic on the same
        // file.
        TsqliteDM dm(TsqliteDM::storeFile(m_dir.path()));
        // A row of another type, and one of type 0 whose code only the reports offer.
        dm.conn().exec("INSERT INTO TBLPRINTER (PRNTYPE, ISLEM, PRNDATA) VALUES (998, 201, 'Rapor(1,1)'), "
                       "(0, 4242, 'Eski(2,3)')");
    }
    QModelIndex cell(StoreTableModel& m, int row, const char* column)
    {
        return m.index(row, m.columnOf(QString::fromLatin1(column)));
    }
    // Reads the rows of all types through a new stream, past the grid's model, so an edit held
    // only in the model would not show up here.
    std::vector<TDizaynRecord> download()
    {
        return readRecords<TDizaynRecord>(CreateDizaynStream(TsqliteDM::storeFile(m_dir.path())));
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(PrintLayout, ATypeWithoutRowsShowsNone)
{
    PrintLayoutLogic logic(m_dir.path(), 5);
    EXPECT_EQ(logic.dzQ().rowCount(), 0);
    EXPECT_EQ(logic.windowCaption(), QStringLiteral("Tahsilat Dizayn"));
    EXPECT_EQ(logic.operationCodes()->items().size(), 52);
    EXPECT_TRUE(PrintLayoutLogic(m_dir.path(), 12).windowCaption().isEmpty());
}

TEST_F(PrintLayout, EditsStayWithinTheTypeAndUnlistedCodesAreKept)
{
    PrintLayoutLogic logic(m_dir.path(), 0);
    StoreTableModel& m = logic.dzQ();
    // The store holds two seeded rows, and the one of type 998 must not be counted here.
    ASSERT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.data(cell(m, 0, "ISLEM"), Qt::DisplayRole).toString(), QStringLiteral("4242")) << "shown bare";
    ASSERT_TRUE(m.setData(cell(m, 0, "PRNDATA"), QStringLiteral("Yeni(5,6)"), Qt::EditRole));

    ASSERT_TRUE(m.insertRows(m.rowCount(), 1));
    // 300 characters are typed, but the download below carries only the first 128 of them.
    ASSERT_TRUE(m.setData(cell(m, 1, "PRNDATA"), QString(300, QLatin1Char('x')), Qt::EditRole));
    EXPECT_EQ(m.idAt(1), 0) << "without its code the row is not stored";
    // The code completes the row, which is now stored together with the text typed before it.
    ASSERT_TRUE(m.setData(cell(m, 1, "ISLEM"), 4, Qt::EditRole));
    EXPECT_EQ(m.data(cell(m, 1, "ISLEM"), Qt::DisplayRole).toString(), QStringLiteral("Firma Adı"));
    ASSERT_TRUE(m.insertRows(m.rowCount(), 1));
    ASSERT_TRUE(m.setData(cell(m, 2, "ISLEM"), 4, Qt::EditRole)) << "the same code twice is kept";

    const std::vector<TDizaynRecord> rows = download();
    // The loop below indexes expected by the row number, so any other size has to stop the test
    // here.
    ASSERT_EQ(rows.size(), 4u);
    struct Expected {
        qint32 prnType;
        qint32 islem;
        QString prnData;
    };
    // Key order is the order of insertion: the seeded rows come first, and the edited one keeps
    // its place. The last row got a code but no text, so its text is empty.
    const Expected expected[] = {{998, 201, QStringLiteral("Rapor(1,1)")},
                                 {0, 4242, QStringLiteral("Yeni(5,6)")},
                                 {0, 4, QString(128, QLatin1Char('x'))},
                                 {0, 4, QString()}};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].PRNTYPE, expected[i].prnType);
        EXPECT_EQ(rows[i].ISLEM, expected[i].islem);
        EXPECT_EQ(WideArrayToStr(rows[i].PRNDATA), expected[i].prnData);
    }
}

TEST_F(PrintLayout, DeletingEveryRowOfATypeLeavesTheOthers)
{
    PrintLayoutLogic logic(m_dir.path(), 0);
    // Row 1 gets a value and is stored, while row 2 is left blank, so the removal spans rows 0 to
    // 2 with both kinds in it.
    ASSERT_TRUE(logic.dzQ().insertRows(1, 1));
    ASSERT_TRUE(logic.dzQ().setData(logic.dzQ().index(1, 0), 3, Qt::EditRole));
    ASSERT_TRUE(logic.dzQ().insertRows(2, 1));
    ASSERT_TRUE(logic.dzQ().removeRows(0, logic.dzQ().rowCount())) << "stored rows and the new one";
    EXPECT_EQ(PrintLayoutLogic(m_dir.path(), 0).dzQ().rowCount(), 0);
    const std::vector<TDizaynRecord> rows = download();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].PRNTYPE, 998);
    EXPECT_EQ(TsqliteDM(TsqliteDM::storeFile(m_dir.path())).DizaynCount(), 1);
}

TEST_F(PrintLayout, ABadNumberIsRefusedWithAMessage)
{
    PrintLayoutLogic logic(m_dir.path(), 0);
    QStringList errors;
    QObject::connect(&logic.dzQ(), &StoreTableModel::storeError, [&](const QString& m) { errors.append(m); });
    // A refused value must do three things: return false, report one message that quotes the
    // input, and leave the old 4242 in the row.
    EXPECT_FALSE(logic.dzQ().setData(cell(logic.dzQ(), 0, "ISLEM"), QStringLiteral("4x"), Qt::EditRole));
    ASSERT_EQ(errors, QStringList{QStringLiteral("İşlem: \"4x\" geçerli bir sayı değil.")});
    EXPECT_EQ(logic.dzQ().valueAt(0, QStringLiteral("ISLEM")).toInt(), 4242);
}
