#pragma once

// "Müşteri Ziyaret Notları": the salesperson writes a note about the visit
// of one customer, adding ready phrases as lines. "Tamam" stores the note
// with its activity-log row and closes with Accepted; a failed save keeps
// the form open (the data module has shown the error). "İptal" closes
// without storing. Deletes itself when closed. GUI thread only; vlDM().

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace vl::client {

class ZiyaretLogic;

class TziyaretForm : public QDialog {
    Q_OBJECT

public:
    // longitude and latitude: the visit's location fix, 0/0 without one.
    TziyaretForm(int kartNo, double longitude, double latitude, QWidget* parent = nullptr);
    ~TziyaretForm() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void tamam();

    std::unique_ptr<ZiyaretLogic> m_logic;
    QLabel* m_musteriLabel;
    QComboBox* m_phrases;
    QPlainTextEdit* m_memo;
};

} // namespace vl::client
