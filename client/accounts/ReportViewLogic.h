#pragma once

// What the report viewer shows and does, without widgets: the summary items
// with their bars (the first ten rows) and total, the detail items (the
// stored documents of the report's kind) with their total, which tool-bar
// buttons are shown and enabled, and the buttons' actions on a detail item:
// edit or view in its entry form, delete (after a question; a sent item is
// refused), mark for sending again, print the document, print the list.
// Statements run on the data module's connection; a deletion runs in one
// transaction. UI thread; throws DbError for query errors.

#include "client/accounts/ReportViewUi.h"
#include "client/core/kinds/TEditType.h"
#include "client/shell/ReportViewRequest.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

namespace vl::client {

class TvlDM;

class ReportViewLogic {
public:
    struct SummaryItem {
        // BASLIK, with a line break and OZELKOD1 when the result has it.
        QString text;
        // ACIKLAMA when the result has it.
        std::optional<QString> small;
        QString right;
    };
    struct Bar {
        QString label;
        double value;
    };
    struct DetailItem {
        int kartNo;
        QString text;
        QString right;
        bool entegre;
        QString okText1;
        QString text1;
        // What tells the item apart when the list is loaded again: a count
        // has no key of its own (-1), its name tells it apart.
        QVariant key() const { return kartNo == -1 ? QVariant(text) : QVariant(kartNo); }
    };
    static constexpr int kBarCount = 10;

    // dm and ui must outlive the logic.
    ReportViewLogic(TvlDM& dm, ReportViewUi& ui, ReportViewRequest request);

    const ReportViewRequest& request() const { return m_request; }

    // Both lists.
    void show();
    void loadSummary();
    void loadDetail();

    const QList<SummaryItem>& summary() const { return m_summary; }
    const QList<Bar>& bars() const { return m_bars; }
    const QString& summaryTotal() const { return m_summaryTotal; }
    const QList<DetailItem>& detail() const { return m_detail; }
    const QString& detailTotal() const { return m_detailTotal; }

    bool editVisible() const;
    bool deleteVisible() const { return editVisible(); }
    bool deleteEnabled() const;
    bool sendVisible() const;
    bool viewVisible() const { return !m_request.onlyListPrint; }
    bool printVisible() const { return !m_request.onlyListPrint; }

    // The actions on the detail item at row; a row out of range (none
    // selected) is refused with a message.
    void edit(int row);
    void view(int row);
    void remove(int row);
    void resend(int row);
    void printDocument(int row);
    void printList();

    // The entry form of the report's kind for an item; none for the kinds
    // without one.
    std::optional<std::pair<ShellScreen, QVariantMap>> entryForm(TEditType editType, const DetailItem& item) const;

private:
    // The item at row; none, after saying so, when no row is selected.
    const DetailItem* at(int row) const;
    void openEntryForm(TEditType editType, const DetailItem& item, std::function<void()> closed);
    void deleteItem(const DetailItem& item);

    TvlDM& m_dm;
    ReportViewUi& m_ui;
    ReportViewRequest m_request;
    QList<SummaryItem> m_summary;
    QList<Bar> m_bars;
    QString m_summaryTotal;
    QList<DetailItem> m_detail;
    QString m_detailTotal;
};

} // namespace vl::client
