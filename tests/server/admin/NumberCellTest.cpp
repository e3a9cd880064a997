// A number cell of an administration grid, on the protocol editor with the
// real 4M1A adapter and a real store file: typed on a Turkish keyboard,
// "12,5" is stored as 12.5; a text that is still no number is refused once,
// in Turkish, and the cell keeps its value.

#include "AdminWorld.h"
#include "ChildByName.h"
#include "NumberFieldKeys.h"
#include "admin/StoreTableModel.h"
#include "admin/ui/TprotokolForm.h"
#include "core/Clock.h"
#include "records/HeadPerCall.h"
#include "store/StoreDownloads.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace vl::server;
using namespace vl::test;

namespace {

class NumberCell : public ::testing::Test {
protected:
    void SetUp() override
    {
        vl::Clock::setInstance(std::make_shared<vl::FixedClock>(QDateTime(QDate(2026, 12, 17), QTime(9, 30))));
        m_form = ShowProtocols(m_world.context(), nullptr);
        auto* status = child<QLabel>(m_form, "lblErp");
        ASSERT_TRUE(AdminWorld::wait([&] { return status->text().isEmpty(); })) << status->text().toStdString();
        click(m_form, "gridProtokollerAppend");
        QTableView& protocols = *child<QTableView>(m_form, "gridProtokoller");
        auto& header = *static_cast<StoreTableModel*>(protocols.model());
        ASSERT_TRUE(header.setData(header.index(0, header.columnOf(QStringLiteral("KOD"))), QStringLiteral("P1"),
                                   Qt::EditRole));
        protocols.setCurrentIndex(header.index(0, 0));
        click(m_form, "gridStokAppend");
        // A rule with every value it needs, so that it is stored.
        choose("FIELDNAME", QStringLiteral("Stok Kodu"));
        choose("OPERAND", QStringLiteral("Başlar"));
        choose("FIYATTIP", QStringLiteral("Fiyat Grubu"));
        StoreTableModel& m = model();
        for (const auto& [column, value] : {std::pair{"FLDVALUE", "A"}, std::pair{"FIYAT", "2"}})
            ASSERT_TRUE(m.setData(m.index(0, m.columnOf(QString::fromLatin1(column))), QString::fromLatin1(value),
                                  Qt::EditRole));
        ASSERT_NE(m.idAt(0), 0);
    }
    void TearDown() override
    {
        delete m_form;
        vl::Clock::setInstance(nullptr);
    }

    QTableView& rules() { return *child<QTableView>(m_form, "gridStok"); }
    StoreTableModel& model() { return *static_cast<StoreTableModel*>(rules().model()); }

    // Chooses a drop-down entry of the rule by its text through the grid's own editor.
    void choose(const char* column, const QString& text)
    {
        const QModelIndex cell = model().index(0, model().columnOf(QString::fromLatin1(column)));
        std::unique_ptr<QWidget> editor(rules().itemDelegate()->createEditor(rules().viewport(), {}, cell));
        auto* combo = qobject_cast<QComboBox*>(editor.get());
        ASSERT_NE(combo, nullptr) << column;
        rules().itemDelegate()->setEditorData(combo, cell);
        combo->setCurrentIndex(combo->findText(text));
        rules().itemDelegate()->setModelData(combo, &model(), cell);
    }
    // Types into the cell's own editor and presses Return.
    void typeInto(const char* column, const QString& text)
    {
        const QModelIndex cell = model().index(0, model().columnOf(QString::fromLatin1(column)));
        rules().setCurrentIndex(cell);
        rules().edit(cell);
        auto* editor = rules().viewport()->findChild<QLineEdit*>(QStringLiteral("numberEditor"));
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        typeAndEnter(editor, text);
        AdminWorld::wait([&] { return !rules().viewport()->findChild<QLineEdit*>(QStringLiteral("numberEditor")); });
        QApplication::processEvents();
    }
    // The rule as the devices download it.
    double downloaded()
    {
        const auto page = vl::records::readProtocolPage(CreateProtokolStream(m_world.storeFile(), -1));
        EXPECT_TRUE(page.has_value());
        EXPECT_EQ(page->stoklar.size(), 1u);
        return page->stoklar.empty() ? -1 : page->stoklar[0].ISKONTO1;
    }

    AdminWorld m_world;
    TprotokolForm* m_form = nullptr;
};

} // namespace

TEST_F(NumberCell, ACommaTypedIsTheDecimalPoint)
{
    typeInto("ISKONTO1", QStringLiteral("12,5"));
    EXPECT_EQ(downloaded(), 12.5);
    model().select();
    EXPECT_EQ(model().valueAt(0, QStringLiteral("ISKONTO1")).toDouble(), 12.5);
    EXPECT_TRUE(m_world.notifier().errors.isEmpty()) << m_world.notifier().errors.join('\n').toStdString();
}

TEST_F(NumberCell, ATextThatIsNoNumberIsRefusedOnceAndTheCellKeepsItsValue)
{
    typeInto("ISKONTO1", QStringLiteral("7,5"));
    typeInto("ISKONTO1", QStringLiteral("-"));
    ASSERT_EQ(m_world.notifier().errors.size(), 1) << m_world.notifier().errors.join('\n').toStdString();
    EXPECT_EQ(m_world.notifier().errors[0], QStringLiteral("1. İsk.: \"-\" geçerli bir sayı değil."));
    EXPECT_EQ(model().data(model().index(0, model().columnOf(QStringLiteral("ISKONTO1"))), Qt::DisplayRole),
              QStringLiteral("7.5"));
    EXPECT_EQ(downloaded(), 7.5);
}
