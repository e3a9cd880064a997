/*
 * Keeps the region list and the customers of one region and weekday in step, and writes regions
 * and customer links to the SQLite store. The shared state is m_region and m_gun: selectRegion and
 * setWeekday change them and then call reloadCustomers, which filters m_cariQ by both. Commands
 * that add or delete rows write to the store first and read the model again afterwards, so the
 * grids show what was stored. After such a change m_bolgeQ must be read again before
 * setWeekdayState gets a row number, because selectRegion checks that number against the rows now
 * loaded.
 */
#include "admin/RegionEditorLogic.h"

#include "core/Error.h"
#include "store/AdapterError.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <QSet>
#include <QStringList>

namespace vl::server {

namespace {

QVector<StoreColumn> regionColumns()
{
    StoreColumn aciklama{QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")};
    aciklama.maxLength = 128;
    StoreColumn personel{QStringLiteral("PERSONELADI"), QStringLiteral("Personel")};
    personel.editable = false;
    return {aciklama, personel};
}

QVector<StoreColumn> customerColumns()
{
    // The tick lives only in the grid: with stored off it stays out of the SELECT and starts at 0
    // on each read.
    StoreColumn tick{QStringLiteral("ISSEL"), QStringLiteral("Seçim"), StoreColumnKind::Tick};
    tick.stored = false;
    QVector<StoreColumn> c{tick};
    for (const auto& [name, header] : {std::pair{"FIRMAKODU", "Firma Kodu"}, std::pair{"FIRMAADI", "Firma Adı"},
                                       std::pair{"FIRMAUNVANI", "Ünvanı"}}) {
        StoreColumn column{QString::fromLatin1(name), QString::fromUtf8(header)};
        column.editable = false;
        c.append(column);
    }
    // The ERP key, for the list of customers already on the weekday; not shown.
    StoreColumn key{QStringLiteral("CARIID"), QStringLiteral("CARIID"), StoreColumnKind::Integer};
    key.editable = false;
    c.append(key);
    return c;
}

// Returns what f returns and rethrows an SQLite exception as an AdapterError; other exceptions
// pass through unchanged.
template <class F>
auto guarded(F&& f)
{
    try {
        return f();
    } catch (const SQLite::Exception& e) {
        throw AdapterError(QStringLiteral("Sunucu veritabanı: %1").arg(vl::messageOf(e)));
    }
}

} // namespace

const QVector<Weekday>& RegionEditorLogic::weekdays()
{
    static const QVector<Weekday> days{
        {1, QStringLiteral("Pazartesi")}, {2, QStringLiteral("Salı")}, {3, QStringLiteral("Çarşamba")},
        {4, QStringLiteral("Perşembe")},  {5, QStringLiteral("Cuma")}, {6, QStringLiteral("Cumartesi")},
        {0, QStringLiteral("Pazar")},
    };
    return days;
}

// The connection is declared before both models in the class, so it is open when they receive it
// and closes after they are gone.
RegionEditorLogic::RegionEditorLogic(const QString& exeDir)
    : m_FBolgelerDM(TsqliteDM::storeFile(exeDir))
    , m_bolgeQ(m_FBolgelerDM, QStringLiteral("TBLBOLGELER"), regionColumns())
    , m_cariQ(m_FBolgelerDM, QStringLiteral("TBLBOLGELERDETAY"), customerColumns())
{
    m_bolgeQ.select();
    setWeekdayState(m_bolgeQ.rowCount() > 0 ? 0 : -1);
}

void RegionEditorLogic::selectRegion(int row)
{
    // A row outside the list, such as the -1 rowOf gives for an unknown ID, becomes -1, so the
    // other methods need to test only m_region < 0.
    m_region = row >= 0 && row < m_bolgeQ.rowCount() ? row : -1;
    reloadCustomers();
}

void RegionEditorLogic::setWeekday(qint32 gun)
{
    if (!weekdayEnabled())
        return;
    m_gun = gun;
    reloadCustomers();
}

void RegionEditorLogic::setWeekdayState(int regionRow)
{
    // Set directly, since setWeekday does nothing while there is no region and would load the
    // customers a second time.
    m_gun = 1;
    selectRegion(regionRow);
}

void RegionEditorLogic::reloadCustomers()
{
    if (m_region < 0) {
        m_cariQ.clearRows();
        return;
    }
    // New fixed values make the model read again, so this call also clears the ticks and brings in
    // customers just inserted.
    m_cariQ.setFixedValues({{QStringLiteral("BOLGEID"), m_bolgeQ.idAt(m_region)}, {QStringLiteral("GUN"), m_gun}});
}

void RegionEditorLogic::addRegion(qint32 personel, const QString& personelAdi, const QString& aciklama)
{
    const qint32 id = guarded([&] {
        SQLite::Statement q(m_FBolgelerDM.conn(),
                            "INSERT INTO TBLBOLGELER(PERSONEL, PERSONELADI, ACIKLAMA) VALUES(?, ?, ?)");
        q.bind(1, personel);
        q.bind(2, personelAdi.toStdString());
        q.bind(3, aciklama.toStdString());
        q.exec();
        // Must be read on the same connection before another insert replaces it; it finds the new
        // region again after the list is reloaded.
        return static_cast<qint32>(m_FBolgelerDM.conn().getLastInsertRowid());
    });
    m_bolgeQ.select();
    setWeekdayState(m_bolgeQ.rowOf(id));
}

bool RegionEditorLogic::deleteSelectedRegion()
{
    if (m_region < 0)
        return false;
    m_FBolgelerDM.deleteBolge(m_bolgeQ.idAt(m_region));
    // The next row moves up into the deleted one's place. Deleting row 2 of three leaves two rows
    // and selects min(2, 1) = 1; deleting row 0 selects the new row 0.
    const int row = m_region;
    m_bolgeQ.select();
    setWeekdayState(m_bolgeQ.rowCount() == 0 ? -1 : std::min(row, m_bolgeQ.rowCount() - 1));
    return true;
}

QList<qint32> RegionEditorLogic::RegionCustomerIdList() const
{
    QList<qint32> ids;
    for (int row = 0; row < m_cariQ.rowCount(); ++row)
        ids.append(m_cariQ.valueAt(row, QStringLiteral("CARIID")).toInt());
    return ids;
}

// First compares the chosen cards with the rows read back, by KARTNO, to collect the missing
// names; then inserts from the rows, not from the chosen cards, so the stored codes and names are
// the ones just read.
QStringList RegionEditorLogic::addCustomers(const QList<SelectedCard>& chosen, const QueryRows& rows)
{
    QSet<qint32> read;
    for (const QSqlRecord& r : rows)
        read.insert(r.value(QStringLiteral("KARTNO")).toInt());
    QStringList notRead;
    for (const SelectedCard& card : chosen)
        if (!read.contains(card.KARTNO))
            notRead.append(card.name);
    // Without a region nothing is stored, yet the names the read missed are still returned.
    if (m_region < 0)
        return notRead;
    const qint32 bolgeId = m_bolgeQ.idAt(m_region);
    try {
        for (const QSqlRecord& r : rows) {
            guarded([&] {
                // One transaction for each customer: if the insert throws, tx is destroyed without
                // a commit and undoes only this one.
                SQLite::Transaction tx(m_FBolgelerDM.conn());
                SQLite::Statement q(m_FBolgelerDM.conn(),
                                    "INSERT INTO TBLBOLGELERDETAY(GUN, BOLGEID, CARIID, FIRMAKODU, FIRMAADI, "
                                    "FIRMAUNVANI) VALUES(?, ?, ?, ?, ?, ?)");
                q.bind(1, m_gun);
                q.bind(2, bolgeId);
                q.bind(3, r.value(QStringLiteral("KARTNO")).toInt());
                q.bind(4, r.value(QStringLiteral("FIRMAKODU")).toString().toStdString());
                q.bind(5, r.value(QStringLiteral("FIRMAADI")).toString().toStdString());
                q.bind(6, r.value(QStringLiteral("FIRMAUNVANI")).toString().toStdString());
                q.exec();
                tx.commit();
            });
        }
    } catch (...) {
        // Customers committed before the error are already in the store, so the list is read again
        // before the error goes on to the caller.
        reloadCustomers();
        throw;
    }
    reloadCustomers();
    return notRead;
}

QString RegionEditorLogic::notStoredMessage(const QStringList& names)
{
    return QStringLiteral("Şu cari kartlar ERP'den yeniden okunamadığı için bölgeye eklenmedi (kart bu arada silinmiş "
                          "ya da pasif yapılmış olabilir):\n")
        + names.join(QLatin1Char('\n'));
}

int RegionEditorLogic::deleteTickedCustomers()
{
    QStringList marks;
    QList<qint32> ids;
    for (int row = 0; row < m_cariQ.rowCount(); ++row)
        if (m_cariQ.valueAt(row, QStringLiteral("ISSEL")).toInt() == 1) {
            // This is the ID of the link row, not the CARIID, so the same customer on another
            // weekday or in another region stays.
            ids.append(m_cariQ.idAt(row));
            marks.append(QStringLiteral("?"));
        }
    if (ids.isEmpty())
        return 0;
    guarded([&] {
        // Only question marks are joined into the text: three ticks give IN(?,?,?), bound at
        // positions 1 to 3. A single statement deletes all of them or, on an error, none.
        SQLite::Statement q(
            m_FBolgelerDM.conn(),
            ("DELETE FROM TBLBOLGELERDETAY WHERE ID IN(" + marks.join(QLatin1Char(',')) + ")").toStdString());
        for (int i = 0; i < ids.size(); ++i)
            q.bind(i + 1, ids[i]);
        q.exec();
    });
    reloadCustomers();
    return static_cast<int>(ids.size());
}

} // namespace vl::server
