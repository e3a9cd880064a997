/*
 * Runs the protocol editor: a header grid of protocols and three detail grids with the customer
 * rules, stock rules and campaigns of the selected one. All four work over one store connection.
 * selectProtocol ties the detail grids to the header row's key, and it runs again after loading,
 * after a delete and when the selected new row is first stored. The campaign grid's stock columns
 * have no choices until setStockCards is called.
 */
#include "admin/ProtocolEditorLogic.h"

#include "admin/ProtocolCodes.h"
#include "core/Clock.h"

namespace vl::server {

namespace {

const QString kProtokolId = QStringLiteral("PROTOKOLID");

StoreColumn column(const char* name, const char* header, StoreColumnKind kind = StoreColumnKind::Text,
                   std::shared_ptr<const ChoiceList> choices = {})
{
    // Headers hold Turkish letters and are read as UTF-8; the field names are plain ASCII.
    StoreColumn c{QString::fromLatin1(name), QString::fromUtf8(header), kind};
    c.choices = std::move(choices);
    return c;
}

StoreColumn text(const char* name, const char* header, int maxLength)
{
    StoreColumn c = column(name, header);
    c.maxLength = maxLength;
    return c;
}

StoreColumn required(StoreColumn c)
{
    c.required = true;
    return c;
}

// The compared value of a rule; "Boş" and "Dolu" compare with none.
StoreColumn ruleValue()
{
    // Required, unless the same row's OPERAND holds code 6 or 7. Both rule tables have that
    // column, so they can share this one.
    StoreColumn c = required(text("FLDVALUE", "Değer", 64));
    c.optionalWhen = QStringLiteral("OPERAND");
    c.optionalCodes = {ProtocolCodes::kBos, ProtocolCodes::kDolu};
    return c;
}

QVector<StoreColumn> headerColumns()
{
    return {required(text("KOD", "Protokol Kodu", 32)), column("BASLAMA", "Başlama Tarihi", StoreColumnKind::Date),
            column("BITIS", "Bitiş Tarihi", StoreColumnKind::Date),
            column("KDVDAHIL", "KDV Dahil", StoreColumnKind::Tick)};
}

QVector<StoreColumn> customerRuleColumns()
{
    return {required(column("FIELDNAME", "Alan Adı", StoreColumnKind::Choice)),
            required(column("OPERAND", "İşlem", StoreColumnKind::Choice)), ruleValue()};
}

// Appends ISKONTO1 to ISKONTO4; with the format "%1. İsk." the second is headed "2. İsk.".
void discounts(QVector<StoreColumn>& c, const char* headerFormat)
{
    for (int i = 1; i <= 4; ++i) {
        StoreColumn d{QStringLiteral("ISKONTO%1").arg(i), QString::fromUtf8(headerFormat).arg(i),
                      StoreColumnKind::Decimal};
        c.append(d);
    }
}

QVector<StoreColumn> stockRuleColumns()
{
    QVector<StoreColumn> c{
        required(column("FIELDNAME", "Alan Adı", StoreColumnKind::Choice)),
        required(column("OPERAND", "İşlem", StoreColumnKind::Choice)), ruleValue(),
        required(column("FIYATTIP", "Fiyat Adı", StoreColumnKind::Choice, ProtocolCodes::stockPriceKinds())),
        required(column("FIYAT", "Fiyat", StoreColumnKind::Decimal))};
    discounts(c, "%1. İsk.");
    return c;
}

QVector<StoreColumn> campaignColumns()
{
    // The choices for this column and HEDEFSTOK are ERP stock cards, which arrive later through
    // setStockCards.
    StoreColumn stok = required(column("STOKID", "İşlem Stok", StoreColumnKind::Choice));
    stok.unlistedShowsCode = false;
    StoreColumn hedef = required(column("HEDEFSTOK", "Hedef Stok", StoreColumnKind::Choice));
    hedef.unlistedShowsCode = false;
    // The price may stay empty: a campaign can give its target free.
    QVector<StoreColumn> c{stok,
                           required(column("MIKTAR", "İşlem Miktar", StoreColumnKind::Decimal)),
                           hedef,
                           required(column("HEDEFMIKTAR", "Hedef Miktar", StoreColumnKind::Decimal)),
                           column("FIATTIP", "Fiyat Adı", StoreColumnKind::Choice, ProtocolCodes::campaignPriceKinds()),
                           column("FIAT", "Fiyat Değeri", StoreColumnKind::Decimal)};
    discounts(c, "%1. İskonto");
    c.append(column("OPSIYONGUN", "Opsiyon Gün", StoreColumnKind::Integer));
    return c;
}

} // namespace

ProtocolEditorLogic::ProtocolEditorLogic(const QString& exeDir)
    : m_FProtokolDM(TsqliteDM::storeFile(exeDir))
    , m_protokolQ(m_FProtokolDM, QStringLiteral("TBLPROTOKOLBASLIK"), headerColumns())
    , m_prCariQ(m_FProtokolDM, QStringLiteral("TBLPROTOKOLCARI"), customerRuleColumns())
    , m_prStokQ(m_FProtokolDM, QStringLiteral("TBLPROTOKOLSTOK"), stockRuleColumns())
    , m_prKampanyaQ(m_FProtokolDM, QStringLiteral("TBLPROTOKOLKAMPANYA"), campaignColumns())
{
    FillFieldAndOperandCodes();
    m_protokolQ.setInsertValues([] {
        // The clock is read inside the callback, not at construction, so an editor left open past
        // midnight uses the new day. Both dates start as today at 00:00:00.
        const QString today = vl::Clock::today().startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return StoreTableModel::Values{{QStringLiteral("BASLAMA"), today}, {QStringLiteral("BITIS"), today}};
    });
    m_protokolQ.select();
    selectProtocol(m_protokolQ.rowCount() > 0 ? 0 : -1);
    // A new protocol takes its rules once its code has stored it.
    QObject::connect(&m_protokolQ, &StoreTableModel::rowStored, &m_protokolQ, [this](int row) {
        // Storing another row leaves the detail grids alone. For the selected row, selecting it
        // again replaces the cleared grids with ones bound to its key.
        if (row == m_protocol)
            selectProtocol(row);
    });
}

void ProtocolEditorLogic::FillFieldAndOperandCodes()
{
    // Customer and stock rules have their own field lists but share the operators. The price kind
    // choices are already set in the column definitions.
    m_prCariQ.setChoices(QStringLiteral("FIELDNAME"), ProtocolCodes::customerFields());
    m_prCariQ.setChoices(QStringLiteral("OPERAND"), ProtocolCodes::operators());
    m_prStokQ.setChoices(QStringLiteral("FIELDNAME"), ProtocolCodes::stockFields());
    m_prStokQ.setChoices(QStringLiteral("OPERAND"), ProtocolCodes::operators());
}

void ProtocolEditorLogic::selectProtocol(int row)
{
    // A row out of range becomes -1, meaning no selection, so idAt below is asked only for a row
    // that exists.
    m_protocol = row >= 0 && row < m_protokolQ.rowCount() ? row : -1;
    // A protocol not stored yet has no key for rules to belong to.
    const bool stored = m_protocol >= 0 && m_protokolQ.idAt(m_protocol) != 0;
    // The three grids change together, so they cannot show rules of different protocols.
    for (StoreTableModel* detail : {&m_prCariQ, &m_prStokQ, &m_prKampanyaQ}) {
        if (!stored)
            detail->clearRows();
        else
            detail->setFixedValues({{kProtokolId, m_protokolQ.idAt(m_protocol)}});
    }
}

bool ProtocolEditorLogic::deleteSelectedProtocol()
{
    if (m_protocol < 0)
        return false;
    const int row = m_protocol;
    // Id 0 marks a row that was never stored, so it is only dropped from the grid. A stored one is
    // deleted in the store and the grid is read again.
    if (m_protokolQ.idAt(row) == 0)
        m_protokolQ.removeRows(row, 1);
    else {
        m_FProtokolDM.deleteProtokol(m_protokolQ.idAt(row));
        m_protokolQ.select();
    }
    // Stays at the same position, or moves to the last row if that position is gone: deleting row
    // 4 of 0 to 4 leaves four rows and selects row 3. With no rows left the detail grids are
    // cleared.
    selectProtocol(m_protokolQ.rowCount() == 0 ? -1 : std::min(row, m_protokolQ.rowCount() - 1));
    return true;
}

void ProtocolEditorLogic::setStockCards(std::shared_ptr<const ChoiceList> cards)
{
    // The triggering stock and the target stock choose from the same shared list.
    m_prKampanyaQ.setChoices(QStringLiteral("STOKID"), cards);
    m_prKampanyaQ.setChoices(QStringLiteral("HEDEFSTOK"), cards);
}

} // namespace vl::server
