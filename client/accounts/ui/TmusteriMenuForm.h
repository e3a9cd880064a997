#pragma once

// "Müşteri Ziyareti": the screen of one customer visit. Shows the
// customer's name, balance (with the amount due under the overdue-debt
// rule) and the location fix, and opens the visit's documents, collection,
// statement, overdue invoices, visit notes and the customer card through
// the screen registry. Deletes itself when closed (Accepted). GUI thread
// only; reads vlDM().

#include "client/accounts/MusteriMenuUi.h"

#include <QDialog>

#include <array>
#include <memory>

class QLabel;
class QToolButton;

namespace vl::client {

class MusteriMenuLogic;
class PlatformLocationSensor;
class ScreenRegistry;

class TmusteriMenuForm : public QDialog, public MusteriMenuUi {
    Q_OBJECT

public:
    // registry must outlive the form.
    TmusteriMenuForm(const ScreenRegistry& registry, int cariKartNo, QWidget* parent = nullptr);
    ~TmusteriMenuForm() override;

    // What the logic asks of the window.
    void message(const QString& title, const QString& text) override;
    void openScreen(ShellScreen screen, const QVariantMap& args, Closed closed) override;
    void openZiyaret(int kartNo, double longitude, double latitude) override;
    void labelsChanged() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void run(const std::function<void()>& work);

    const ScreenRegistry& m_registry;
    PlatformLocationSensor* m_sensor;
    std::unique_ptr<MusteriMenuLogic> m_logic;
    QLabel* m_musteriLabel;
    QLabel* m_bakiyeLabel;
    QLabel* m_adresLabel;
    std::array<QToolButton*, 14> m_buttons{};
};

} // namespace vl::client
