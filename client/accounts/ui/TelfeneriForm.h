#pragma once

// "El Feneri": the back camera's torch. Tapping the dark lamp switches the
// torch on and shows the glow; tapping the lit lamp switches it off. A
// device without a flash cannot switch it. Deletes itself when closed. GUI
// thread only.

#include <QDialog>

#include <memory>

class QLabel;
class QToolButton;

namespace vl::client {

class Torch;

class TelfeneriForm : public QDialog {
    Q_OBJECT

public:
    // The platform's torch.
    explicit TelfeneriForm(QWidget* parent = nullptr);
    explicit TelfeneriForm(std::unique_ptr<Torch> torch, QWidget* parent = nullptr);
    ~TelfeneriForm() override;

private:
    void set(bool on);

    std::unique_ptr<Torch> m_torch;
    QToolButton* m_imageOff;
    QToolButton* m_imageOn;
    QLabel* m_light;
};

} // namespace vl::client
