#pragma once

// The report viewer: the title, the "Özet" tab (summary list and total),
// the "Detay" tab (the detail list with its search box, tool bar and total)
// and the "Grafik" tab (the summary's first ten rows as bars). Made per
// report over ReportViewLogic, opened with open(), deleting itself on close
// when the screen registry opens it (ShellScreen::ReportView). The entry
// forms, the print dialog and the list print open through the registry.
// GUI thread only.

#include "client/accounts/ReportViewLogic.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QToolButton;
class QWidget;

namespace vl::client {

class BarChart;
class ScreenRegistry;

class TreportViewFrm : public QDialog, private ReportViewUi {
    Q_OBJECT

public:
    // dm and registry must outlive the form.
    TreportViewFrm(TvlDM& dm, const ScreenRegistry& registry, ReportViewRequest request, QWidget* parent = nullptr);

    const ReportViewLogic& logic() const { return m_logic; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void message(const QString& title, const QString& text) override;
    void ask(const QString& title, const QString& text, std::function<void()> onOk) override;
    void openScreen(ShellScreen screen, const QVariantMap& args, std::function<void()> closed) override;

    QToolButton* toolButton(const char* name, const QString& caption, int icon);
    void run(const std::function<void()>& action);
    void fillSummary();
    void fillDetail();
    void addDetailRows();
    void filter(const QString& text);
    int selectedRow() const;

    const ScreenRegistry& m_registry;
    ReportViewLogic m_logic;
    QLabel* m_title;
    QTabWidget* m_tabs;
    QListWidget* m_ozet;
    QLabel* m_ozetTotal;
    QListWidget* m_detay;
    QLineEdit* m_search;
    QWidget* m_toolBar;
    QLabel* m_detayTotal;
    BarChart* m_chart;
};

} // namespace vl::client
