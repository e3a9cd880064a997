#pragma once

// The number pad: a prompt, an entry field, the keys 0-9, "." and "C", a
// cancel key and a confirm key across the bottom. The caller creates it,
// sets the caption (setWindowTitle), the prompt and the start value, connects
// to accepted() and reads FTutar() there, then open()s it; the entry opens
// empty and the value changes only on confirm. The form deletes itself when
// closed. GUI thread only.

#include "client/core/dialogs/ReadMiktarLogic.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;

namespace vl {
class NumberHint;
}

namespace vl::client {

class TreadMiktarFrm : public QDialog {
    Q_OBJECT

public:
    explicit TreadMiktarFrm(QWidget* parent = nullptr);

    void setPrompt(const QString& prompt);
    double FTutar() const { return m_tutar; }
    void setFTutar(double value) { m_tutar = value; }

    // The confirm key: the entry read as a number, then OK; refused while a
    // refused separator leaves the number in doubt (NumberField.h).
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void press(const QString& key);

    ReadMiktarLogic m_logic;
    double m_tutar = 0;
    QLabel* m_prompt;
    QLineEdit* m_entry;
    NumberHint* m_hint = nullptr;
};

// Asks for one number: opens the pad with this caption and prompt, preset to
// value. done gets (true, the confirmed number) or, when cancelled, (false,
// 0). Returns the pad being shown.
TreadMiktarFrm* ReadAmount(double value, const QString& caption, const QString& prompt,
                           std::function<void(bool ok, double value)> done, QWidget* parent = nullptr);

} // namespace vl::client
