/*
 * Runs the two queries of a report request into summary and detail rows with totals, then carries
 * out the user's actions on a detail row. edit, view, remove, resend and printDocument first turn
 * a row number into an item through at, and the report kind then decides which form, table or
 * print type applies. Editing and deleting finish in callbacks that load both lists again, while
 * resend only changes the row in memory. The callbacks hold this object, so it must outlive an
 * open form or question.
 */
#include "client/accounts/ReportViewLogic.h"

#include "client/core/db/DbTransaction.h"
#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"
#include "client/core/messages/NoRowSelected.h"
#include "client/core/texts/NumberTexts.h"
#include "client/shell/CariScreenRequest.h"
#include "client/shell/FaturaFormRequest.h"
#include "client/shell/ListPrintRequest.h"
#include "client/shell/PrintDialogRequest.h"
#include "client/shell/StockFormRequest.h"

#include "client/accounts/ReportSql.h"

namespace vl::client {

namespace {

using R = TReportType;

const QString kMask = QStringLiteral(",0.00");

// Relies on the order of TReportType: a value inserted between rtSatis and rtVerilenSiparis would
// count as a trade document here, while one added elsewhere has to be named like rtStokCikis.
bool isTradeKind(R kind)
{
    return (kind >= R::rtSatis && kind <= R::rtVerilenSiparis) || kind == R::rtStokCikis;
}

// The header table whose ENTEGRE marks a document of the kind as sent.
QString sentTable(R kind)
{
    switch (kind) {
    case R::rtSatis: return QStringLiteral("TBLSATFATBASLIK");
    case R::rtAlis: return QStringLiteral("TBLALFATBASLIK");
    case R::rtSatisIrsaliye: return QStringLiteral("TBLSATIRSBASLIK");
    case R::rtAlisIrsaliye: return QStringLiteral("TBLALIRSBASLIK");
    case R::rtSatisIade: return QStringLiteral("TBLSATFATIADEBASLIK");
    case R::rtAlisIAde: return QStringLiteral("TBLALFATIADEBASLIK");
    case R::rtAlinanSiparis: return QStringLiteral("TBLALSIPBASLIK");
    case R::rtVerilenSiparis: return QStringLiteral("TBLVERSIPBASLIK");
    case R::rtTahsilat: return QStringLiteral("TBLCARIGIRIS");
    case R::rtDepoHareket: return QStringLiteral("TBLDEPOHAREKETBASLIK");
    case R::rtStokCikis: return QStringLiteral("TBLSTOKCIKISBASLIK");
    // Counts and requests have no entry because resend updates them by its own statements; for
    // other kinds the empty name tells it to do nothing.
    default: return {};
    }
}

// Reports differ in their columns: the stock detail query, for one, has no OZELKOD1 or OZELKOD2. A
// missing column reads as empty text.
QString text(const Query& q, const QString& column)
{
    return q.hasField(column) ? q.asString(column) : QString();
}

} // namespace

ReportViewLogic::ReportViewLogic(TvlDM& dm, ReportViewUi& ui, ReportViewRequest request)
    : m_dm(dm)
    , m_ui(ui)
    , m_request(std::move(request))
{
}

void ReportViewLogic::show()
{
    loadSummary();
    loadDetail();
}

void ReportViewLogic::loadSummary()
{
    // Returns before clearing, so a blank query leaves the rows and total as they were.
    if (m_request.ozetSql.trimmed().isEmpty())
        return;
    m_summary.clear();
    m_bars.clear();
    const std::unique_ptr<Query> q = m_dm.CreateQ();
    m_dm.openQ(m_request.ozetSql, q.get());
    const QString baslik = QStringLiteral("BASLIK");
    const QString tutar = QStringLiteral("TUTAR");
    const bool hasOzelKod = q->hasField(QStringLiteral("OZELKOD1"));
    const bool hasAciklama = q->hasField(QStringLiteral("ACIKLAMA"));
    double total = 0;
    for (q->first(); !q->eof(); q->next()) {
        const double amount = q->asDouble(tutar);
        // The first kBarCount rows become bars, in the order the query gives them; the list and
        // the total take in every row.
        if (m_bars.size() < kBarCount)
            m_bars.append({q->asString(baslik), amount});
        SummaryItem item;
        item.text = q->asString(baslik);
        if (hasOzelKod)
            item.text += QLatin1Char('\n') + q->asString(QStringLiteral("OZELKOD1"));
        if (hasAciklama)
            item.small = q->asString(QStringLiteral("ACIKLAMA"));
        item.right = formatPicture(kMask, amount);
        m_summary.append(item);
        // Adds the amount itself, not its formatted text, so display rounding does not build up in
        // the total.
        total += amount;
    }
    m_summaryTotal = QStringLiteral("Toplam: ") + formatPicture(kMask, total);
}

void ReportViewLogic::loadDetail()
{
    if (m_request.detaySql.trimmed().isEmpty())
        return;
    // Ends the life of the items that pointers from at refer to; such a pointer must not be used
    // across a reload.
    m_detail.clear();
    const std::unique_ptr<Query> q = m_dm.CreateQ();
    m_dm.openQ(m_request.detaySql, q.get());
    double total = 0;
    for (q->first(); !q->eof(); q->next()) {
        const double amount = q->asDouble(QStringLiteral("TUTARI"));
        DetailItem item;
        item.kartNo = q->asInteger(QStringLiteral("KARTNO"));
        item.text = q->asString(QStringLiteral("ACIKLAMA"));
        item.right = formatPicture(kMask, amount);
        // Only 1 counts as sent. edit and remove refuse a sent row until resend resets it.
        item.entegre = q->asInteger(QStringLiteral("ENTEGRE")) == 1;
        item.okText1 =
            text(*q, QStringLiteral("OZELKOD1")) + QStringLiteral(", ") + text(*q, QStringLiteral("OZELKOD2"));
        item.text1 = text(*q, QStringLiteral("TARIH"));
        m_detail.append(item);
        total += amount;
    }
    m_detailTotal = QStringLiteral("Toplam: ") + formatPicture(kMask, total);
}

bool ReportViewLogic::editVisible() const
{
    return !m_dm.activeUser().FAutoSend && !m_request.onlyListPrint;
}

// Trade documents and collections each depend on a right of their own; for the remaining kinds no
// right is asked.
bool ReportViewLogic::deleteEnabled() const
{
    const TActiveUser user = m_dm.activeUser();
    if (isTradeKind(m_request.reportType))
        return user.FFaturaSil;
    if (m_request.reportType == R::rtTahsilat)
        return user.FTahsilatSil;
    return true;
}

bool ReportViewLogic::sendVisible() const
{
    return m_dm.activeUser().FEntegreVisible && !m_request.onlyListPrint;
}

// Gives a pointer into m_detail, valid until the next loadDetail. A negative row or one past the
// end shows the no-row message and gives null, so callers just return.
const ReportViewLogic::DetailItem* ReportViewLogic::at(int row) const
{
    if (row >= 0 && row < m_detail.size())
        return &m_detail[row];
    m_ui.message(noRowSelectedTitle(), noRowSelectedText());
    return nullptr;
}

std::optional<std::pair<ShellScreen, QVariantMap>> ReportViewLogic::entryForm(TEditType editType,
                                                                              const DetailItem& item) const
{
    const R kind = m_request.reportType;
    if (isTradeKind(kind))
        return std::pair{ShellScreen::FaturaForm,
                         FaturaFormRequest{ReportTypeToFaturaType(kind), 0, editType, item.kartNo}.toArgs()};
    switch (kind) {
    case R::rtTahsilat: {
        CariScreenRequest r;
        r.editType = editType;
        r.belgeNo = item.kartNo;
        return std::pair{ShellScreen::Tahsilat, r.toArgs()};
    }
    // A count is found by its name, which the detail query put into the item's text; its kartNo is
    // only the filler -1.
    case R::rtSayim: return std::pair{ShellScreen::StockCount, StockFormRequest{editType, 0, item.text}.toArgs()};
    case R::rtDepoHareket:
        return std::pair{ShellScreen::WarehouseTransfer, StockFormRequest{editType, item.kartNo, {}}.toArgs()};
    case R::rtTalep: return std::pair{ShellScreen::StockRequest, StockFormRequest{editType, item.kartNo, {}}.toArgs()};
    default: return std::nullopt;
    }
}

void ReportViewLogic::openEntryForm(TEditType editType, const DetailItem& item, std::function<void()> closed)
{
    const auto form = entryForm(editType, item);
    // A kind without a form, such as rtFaaliyet, opens nothing, and closed is then never called.
    if (form)
        m_ui.openScreen(form->first, form->second, std::move(closed));
}

void ReportViewLogic::edit(int row)
{
    const DetailItem* item = at(row);
    if (!item)
        return;
    if (item->entegre) {
        m_ui.message(QStringLiteral("Bilgi"), QStringLiteral("Entegre Edilen İşlem Duzeltilemez..."));
        return;
    }
    openEntryForm(TEditType::edtEdit, *item, [this] {
        loadDetail();
        loadSummary();
    });
}

void ReportViewLogic::view(int row)
{
    // Sent rows can be viewed too, and the empty callback means that nothing is reloaded
    // afterwards.
    if (const DetailItem* item = at(row))
        openEntryForm(TEditType::edtView, *item, {});
}

void ReportViewLogic::remove(int row)
{
    const DetailItem* item = at(row);
    if (!item)
        return;
    if (item->entegre) {
        m_ui.message(QStringLiteral("Bilgi"), QStringLiteral("Entegre Edilen İşlem Silinemez..."));
        return;
    }
    const R kind = m_request.reportType;
    // Kinds for which deleteItem has no branch stop here, before the user is asked to confirm a
    // deletion that would not happen.
    if (!isTradeKind(kind) && kind != R::rtTahsilat && kind != R::rtSayim && kind != R::rtDepoHareket
        && kind != R::rtTalep)
        return;
    // Copied because item points into m_detail, which a reload may clear before the question is
    // answered.
    const DetailItem chosen = *item;
    m_ui.ask(QStringLiteral("Kayıt Silme Onayı"), QStringLiteral("Kayıt Silinecek\rEmin misiniz?"), [this, chosen] {
        deleteItem(chosen);
        loadSummary();
        loadDetail();
    });
}

void ReportViewLogic::deleteItem(const DetailItem& item)
{
    const R kind = m_request.reportType;
    if (isTradeKind(kind)) {
        m_dm.deleteFatura(ReportTypeToFaturaType(kind), item.kartNo);
        return;
    }
    if (kind == R::rtTahsilat) {
        m_dm.deleteTahsilat(item.kartNo);
        return;
    }
    const QVariantMap key{{QStringLiteral("K"), item.kartNo}};
    // Opened after the trade and collection branches have returned, so it covers only the
    // statements below. Lines and header of a transfer or request are deleted in one transaction,
    // and commit comes after both.
    DbTransaction transaction(m_dm);
    if (kind == R::rtSayim) {
        m_dm.ExecQ(QStringLiteral("DELETE FROM TBLSAYIM WHERE SAYIMADI = :A"), false, nullptr,
                   {{QStringLiteral("A"), item.text}});
    } else if (kind == R::rtDepoHareket) {
        m_dm.ExecQ(QStringLiteral("DELETE FROM TBLDEPOHAREKETHAREKET WHERE FATURAID = :K"), false, nullptr, key);
        m_dm.ExecQ(QStringLiteral("DELETE FROM TBLDEPOHAREKETBASLIK WHERE KARTNO = :K"), false, nullptr, key);
    } else if (kind == R::rtTalep) {
        m_dm.ExecQ(QStringLiteral("DELETE FROM TBLTALEPDETAY WHERE BASLIKID = :K"), false, nullptr, key);
        m_dm.ExecQ(QStringLiteral("DELETE FROM TBLTALEPBASLIK WHERE ID = :K"), false, nullptr, key);
    }
    transaction.commit();
}

void ReportViewLogic::resend(int row)
{
    const DetailItem* item = at(row);
    if (!item)
        return;
    const R kind = m_request.reportType;
    if (kind == R::rtSayim) {
        m_dm.ExecQ(QStringLiteral("UPDATE TBLSAYIM SET ENTEGRE = 0 WHERE SAYIMADI = :A"), false, nullptr,
                   {{QStringLiteral("A"), item->text}});
    } else if (kind == R::rtTalep) {
        m_dm.ExecQ(QStringLiteral("UPDATE TBLTALEPBASLIK SET SENDSERVER = 0 WHERE ID = :K"), false, nullptr,
                   {{QStringLiteral("K"), item->kartNo}});
    } else if (!sentTable(kind).isEmpty()) {
        // A table name cannot be a bound value, so it is written into the text from sentTable's
        // fixed list; the key is bound.
        m_dm.ExecQ(QStringLiteral("UPDATE %1 SET ENTEGRE = 0 WHERE KARTNO = :K").arg(sentTable(kind)), false, nullptr,
                   {{QStringLiteral("K"), item->kartNo}});
    } else {
        return;
    }
    // Brings the row in line with the database without a reload, so edit and remove accept it at
    // once.
    m_detail[row].entegre = false;
}

void ReportViewLogic::printDocument(int row)
{
    const DetailItem* item = at(row);
    if (!item)
        return;
    const R kind = m_request.reportType;
    PrintDialogRequest request;
    request.kartNo = item->kartNo;
    // A warehouse transfer shares the print type of the trade documents. A kind that matches
    // neither branch keeps the request's default types.
    if (isTradeKind(kind) || kind == R::rtDepoHareket) {
        request.printType = TPrintType::ptFatura;
        request.faturaType = ReportTypeToFaturaType(kind);
    } else if (kind == R::rtTahsilat) {
        request.printType = TPrintType::ptTahsilat;
    }
    m_ui.openScreen(ShellScreen::PrintDialog, request.toArgs(), {});
}

void ReportViewLogic::printList()
{
    const R kind = m_request.reportType;
    // Hands over the detail query itself, not the rows loaded here.
    const ListPrintRequest request{kind == R::rtFaaliyet ? ListPrintRequest::kActivityLayout
                                                         : ListPrintRequest::kListLayout,
                                   ReportSql::listTitle(kind), m_request.detaySql};
    m_ui.openScreen(ShellScreen::ListPrint, request.toArgs(), {});
}

} // namespace vl::client
