#pragma once

// "Tahsilat": one collection from one customer in cash, cheque, note and
// card lines, new (edtAdd) or a stored one to edit or view. The tool bar
// and the side menu (the header's menu key) run the form's actions; lines
// are entered on the number pad and in TcekFrm, TsenetFrm and TvisaFrm. A
// save emits OnOkClick and closes the form with OK, or, for "Yazdır", opens
// the print dialog for the stored collection and closes when that closes. A
// save that fails closes the form with Cancel after saying why; nothing of
// it is stored. The form deletes itself when closed. GUI thread only; reads
// vlDM().

#include "client/accounts/TahsilatLogic.h"
#include "client/shell/CariScreenRequest.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QToolButton;

namespace vl::client {

class ScreenRegistry;

class TtahsilatForm : public QDialog {
    Q_OBJECT

public:
    // registry opens the print dialog and must outlive the form.
    TtahsilatForm(const ScreenRegistry& registry, const CariScreenRequest& request, QWidget* parent = nullptr);

    // Runs action number 1 to 9.
    void runAction(TahsilatLogic::Action action);

    // Escape closes the form in view mode only; otherwise it hides the
    // on-screen keyboard.
    void reject() override;

signals:
    void OnOkClick();

private:
    void buildToolBar();
    void BuildTahsilatMenu();
    void showMenu(bool shown);
    void NakitEkle();
    void CekEkle();
    void SenetEkle();
    void VISAEkle();
    void SatirDuzelt();
    void SatirSil();
    void TahsilatIptal();
    void TahsilatSakla(bool print);
    void refreshList();
    void TahsilatToplam();

    const ScreenRegistry& m_registry;
    TahsilatLogic m_logic;
    QStackedWidget* m_pages;
    QDateEdit* m_tarih;
    QLineEdit* m_toplam;
    QLineEdit* m_sonBakiye;
    QWidget* m_toolBar;
    QToolButton* m_backButton;
    QListWidget* m_tahsilatList;
    QLabel* m_vadeLabel;
    QLineEdit* m_ok1;
    QLineEdit* m_ok2;
    QLineEdit* m_bakiye;
    QLineEdit* m_aciklama;
    QCheckBox* m_isteCheck;
    QListWidget* m_menuListBox;
};

} // namespace vl::client
