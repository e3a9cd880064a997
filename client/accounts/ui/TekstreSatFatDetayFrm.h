#pragma once

// "Fatura Detay": the lines of one invoice as the server sent them, with
// "Ara Toplam: " (the sum of the amounts sent) and "Genel Toplam: " (the
// text the opener gives). Read-only; "Kapat" closes it, and it deletes
// itself when closed. GUI thread only.

#include <QByteArray>
#include <QDialog>

namespace vl::client {

class TekstreSatFatDetayFrm : public QDialog {
    Q_OBJECT

public:
    // T: the document kind asked for; stream: the TFaturaDetayRecord
    // stream (empty: no lines and both totals empty); GT: the grand total's
    // text.
    TekstreSatFatDetayFrm(int T, const QByteArray& stream, const QString& GT, QWidget* parent = nullptr);

    int FTip() const { return m_tip; }

    // Opens the form over parent.
    static TekstreSatFatDetayFrm* ShowFaturaDetayForm(int T, const QByteArray& stream, const QString& GT,
                                                      QWidget* parent);

private:
    int m_tip;
};

} // namespace vl::client
