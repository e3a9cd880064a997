#include "admin/ProtocolEditorLogic.h"

#include "admin/ProtocolCodes.h"
#include "core/Clock.h"

namespace vl::server {

namespace {

const QString kProtokolId = QStringLiteral("PROTOKOLID");

StoreColumn column(const char* name, const char* header, StoreColumnKind kind = StoreColumnKind::Text,
                   std::shared_ptr<const ChoiceList> choices = {})
{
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

QVector<StoreColumn> headerColumns()
{
    return {text("KOD", "Protokol Kodu", 32), column("BASLAMA", "Başlama Tarihi", StoreColumnKind::Date),
            column("BITIS", "Bitiş Tarihi", StoreColumnKind::Date),
            column("KDVDAHIL", "KDV Dahil", StoreColumnKind::Tick)};
}

QVector<StoreColumn> customerRuleColumns()
{
    return {column("FIELDNAME", "Alan Adı", StoreColumnKind::Choice),
            column("OPERAND", "İşlem", StoreColumnKind::Choice), text("FLDVALUE", "Değer", 64)};
}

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
    QVector<StoreColumn> c{column("FIELDNAME", "Alan Adı", StoreColumnKind::Choice),
                           column("OPERAND", "İşlem", StoreColumnKind::Choice), text("FLDVALUE", "Değer", 64),
                           column("FIYATTIP", "Fiyat Adı", StoreColumnKind::Choice, ProtocolCodes::stockPriceKinds()),
                           column("FIYAT", "Fiyat", StoreColumnKind::Decimal)};
    discounts(c, "%1. İsk.");
    return c;
}

QVector<StoreColumn> campaignColumns()
{
    StoreColumn stok = column("STOKID", "İşlem Stok", StoreColumnKind::Choice);
    stok.unlistedShowsCode = false;
    StoreColumn hedef = column("HEDEFSTOK", "Hedef Stok", StoreColumnKind::Choice);
    hedef.unlistedShowsCode = false;
    QVector<StoreColumn> c{stok,
                           column("MIKTAR", "İşlem Miktar", StoreColumnKind::Decimal),
                           hedef,
                           column("HEDEFMIKTAR", "Hedef Miktar", StoreColumnKind::Decimal),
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
        const QString today = vl::Clock::today().startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return StoreTableModel::Values{{QStringLiteral("BASLAMA"), today}, {QStringLiteral("BITIS"), today}};
    });
    m_protokolQ.select();
    selectProtocol(m_protokolQ.rowCount() > 0 ? 0 : -1);
}

void ProtocolEditorLogic::FillFieldAndOperandCodes()
{
    m_prCariQ.setChoices(QStringLiteral("FIELDNAME"), ProtocolCodes::customerFields());
    m_prCariQ.setChoices(QStringLiteral("OPERAND"), ProtocolCodes::operators());
    m_prStokQ.setChoices(QStringLiteral("FIELDNAME"), ProtocolCodes::stockFields());
    m_prStokQ.setChoices(QStringLiteral("OPERAND"), ProtocolCodes::operators());
}

void ProtocolEditorLogic::selectProtocol(int row)
{
    m_protocol = row >= 0 && row < m_protokolQ.rowCount() ? row : -1;
    for (StoreTableModel* detail : {&m_prCariQ, &m_prStokQ, &m_prKampanyaQ}) {
        if (m_protocol < 0)
            detail->clearRows();
        else
            detail->setFixedValues({{kProtokolId, m_protokolQ.idAt(m_protocol)}});
    }
}

bool ProtocolEditorLogic::deleteSelectedProtocol()
{
    if (m_protocol < 0)
        return false;
    m_FProtokolDM.deleteProtokol(m_protokolQ.idAt(m_protocol));
    const int row = m_protocol;
    m_protokolQ.select();
    selectProtocol(m_protokolQ.rowCount() == 0 ? -1 : std::min(row, m_protokolQ.rowCount() - 1));
    return true;
}

void ProtocolEditorLogic::setStockCards(std::shared_ptr<const ChoiceList> cards)
{
    m_prKampanyaQ.setChoices(QStringLiteral("STOKID"), cards);
    m_prKampanyaQ.setChoices(QStringLiteral("HEDEFSTOK"), cards);
}

} // namespace vl::server
