#pragma once

// "Müşteri Listesi": the salesperson's customers with their balances.
// "search" lists those whose name contains at least 3 typed characters
// (Enter runs it too; Escape hides the on-screen keyboard), "all" every
// one. For the selected customer "Bilgi" opens the card and "Ekstre" the
// account statement through the screen registry; "Hareketler" asks for the
// report viewer, which this build does not have. Deletes itself when
// closed. GUI thread only; reads vlDM().

#include "client/shell/ShellScreen.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace vl::client {

class MusteriListLogic;
class ScreenRegistry;
class SearchList;

class TmusteriListForm : public QDialog {
    Q_OBJECT

public:
    // registry must outlive the form.
    explicit TmusteriListForm(const ScreenRegistry& registry, QWidget* parent = nullptr);
    ~TmusteriListForm() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill(const std::optional<QString>& text);
    // The selected customer's key; none without a selection.
    std::optional<int> selected() const;
    void open(ShellScreen screen);
    void hareketler();

    const ScreenRegistry& m_registry;
    std::unique_ptr<MusteriListLogic> m_logic;
    SearchList* m_search;
};

} // namespace vl::client
