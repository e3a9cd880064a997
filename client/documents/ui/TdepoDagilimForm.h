#pragma once

// "Ürün Depo Dağılımı": the stock of one stock card in every warehouse that
// has movements of it. The caller creates it with the card's KARTNO and
// open()s it; "Kapat" closes; it deletes itself when closed. A database
// error (shown by the data module) leaves the list empty. GUI thread only;
// reads the program's data module (vlDM()).

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace vl::client {

class TdepoDagilimForm : public QDialog {
    Q_OBJECT

public:
    explicit TdepoDagilimForm(int stokID, QWidget* parent = nullptr);

private:
    QLabel* m_stokLabel;
    QListWidget* m_list;
    QPushButton* m_kapatButton;
};

} // namespace vl::client
