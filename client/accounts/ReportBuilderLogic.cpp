/*
 * Turns a pressed report code into an open viewer. run either goes straight to openViewer or opens
 * the customer picker first and continues in its callback, which holds this object and so needs it
 * alive until the picker returns.
 */
#include "client/accounts/ReportBuilderLogic.h"

#include "client/core/db/TvlDM.h"
#include "client/shell/ShellUi.h"
#include "core/Clock.h"

namespace vl::client {

ReportBuilderLogic::ReportBuilderLogic(TvlDM& dm, ShellUi& ui, TReportType kind)
    : m_dm(dm)
    , m_ui(ui)
    , m_kind(kind)
{
}

QList<ReportSql::Button> ReportBuilderLogic::buttons() const
{
    return ReportSql::buttons(m_kind, m_dm.activeUser().FKarlilikRapor);
}

void ReportBuilderLogic::run(int code)
{
    if (!ReportSql::asksCustomer(m_kind, code)) {
        openViewer(code, 0, {});
        return;
    }
    m_ui.openScreenWith(ShellScreen::CariSec, {}, [this, code](int, const QVariantMap& values) {
        // A result without kartNo also reads as 0, so closing without a choice ends here.
        const int customer = values.value(QStringLiteral("kartNo")).toInt();
        if (customer == 0)
            return;
        const QString name = m_dm.GetDBValue(QStringLiteral("SELECT FIRMAADI FROM TBLCARI WHERE KARTNO = :K"),
                                             QString(), {{QStringLiteral("K"), customer}})
                                 .toString();
        openViewer(code, customer, name);
    });
}

void ReportBuilderLogic::openViewer(int code, int customer, const QString& name)
{
    // A code that makes no report gives an empty optional, and no screen opens.
    const auto report = ReportSql::compose(m_kind, code, customer, name, vl::Clock::now().date());
    if (report)
        m_ui.openScreenWith(ShellScreen::ReportView, report->toArgs(), {});
}

} // namespace vl::client
