#pragma once

// "Araç Deposu": the stock of the salesperson's vehicle depot. "search"
// lists the items whose name (or code) contains at least 3 typed
// characters, "all" every item on hand; each row shows the price, the
// multiplier, the quantity and the unit, and the total quantity is shown
// below. "Yazdır" prints the depot's items as a list on a paired printer
// through the screen registry's list print. Errors are shown in messages.
// Deletes itself when closed. GUI thread only; reads vlDM().

#include <QDialog>

#include <memory>
#include <optional>

class QLabel;

namespace vl::client {

class AracDepoLogic;
class ScreenRegistry;
class SearchList;

class TaracDepoFrm : public QDialog {
    Q_OBJECT

public:
    // registry must outlive the form.
    explicit TaracDepoFrm(const ScreenRegistry& registry, QWidget* parent = nullptr);
    ~TaracDepoFrm() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill(const std::optional<QString>& text);
    void print();

    const ScreenRegistry& m_registry;
    std::unique_ptr<AracDepoLogic> m_logic;
    SearchList* m_search;
    QLabel* m_toplamLabel;
};

} // namespace vl::client
