#pragma once

// The document entry form: one window for the nine trade document kinds. The
// opener creates it with the kind, the customer (or, to edit or view a
// stored document, the mode and its KARTNO) and the visit's position, and
// open()s it; the set-up runs when it is first shown. OnOkClick is emitted
// after every successful save; the form then closes with OK (after the
// print dialog has closed when the document was printed), or with cancel.
// Deletes itself when closed, which empties the scratch table. The screens
// of other folders (customer card, collection, past prices, price check,
// print dialog) are opened through the screen registry, which must outlive
// the form. GUI thread only; reads vlDM().

#include "client/documents/FaturaFormUi.h"
#include "client/shell/FaturaFormRequest.h"

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace vl::client {

class FaturaFormLogic;
class ScreenRegistry;

class TfaturaForm : public QDialog, private FaturaFormUi {
    Q_OBJECT

public:
    // opening.faturaType must be a trade kind (std::invalid_argument otherwise).
    TfaturaForm(const ScreenRegistry& registry, const FaturaFormRequest& opening, QWidget* parent = nullptr);
    ~TfaturaForm() override;

signals:
    // A document was stored.
    void OnOkClick();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // FaturaFormUi.
    void message(const QString& title, const QString& text) override;
    void ask(const QString& title, const QString& text, Action onOk) override;
    void openStokSec(const StockPricing& pricing, std::function<void(int birimKartNo)> onOk) override;
    void openExtStokEkle(const StockPricing& pricing, std::function<void(const TFaturaSatirObject&)> onOk) override;
    void openStokList(const StokListOptions& options, bool basit,
                      std::function<void(const QList<TSiparisObject>&)> onOk) override;
    void openKamera(std::function<void(const QStringList&)> onOk) override;
    void openSatirBilgi(const TFaturaSatirObject& line, const SatirBilgiOptions& options,
                        std::function<void(const TFaturaSatirObject&)> onOk) override;
    void openYeniStok(std::function<void(const TStokKart&)> onOk) override;
    void openKampanyaSec(const KampanyaSecim& picker, std::function<void(int kampanyaID)> onOk) override;
    void openCariBilgi(int kartNo) override;
    void openFiyatGor() override;
    void openTahsilat(int kartNo, double longitude, double latitude) override;
    void openSatisFiyatlari(int cariID, int birimID, const QString& cinsi) override;
    void openPrintDialog(int kartNo, TFaturaType kind, Action onClosed) override;
    void documentSaved() override;
    void closeForm(bool saved) override;

    QWidget* buildTitleBar();
    QWidget* buildTotals();
    QWidget* buildHeader();
    QWidget* buildLinesTab();
    QWidget* buildInfoTab();
    QWidget* buildPaymentsTab();
    QFrame* buildSideMenu();

    // FormShow: the logic's set-up, then rights, view lock, lists, keyboards.
    void FormShow();
    void applyRights();
    void applyViewLock();
    // The controls into the session's fields, before each call of the logic.
    void readFields();
    // The session's lines, totals and fields onto the controls, after it.
    void showState();
    void showLines();
    // Runs a call of the logic between readFields and showState.
    void run(const std::function<void()>& call);
    int selectedRow() const;
    void layOutToolbar();

    void barkodEnter();
    void miktarEnter();
    void openSideMenu();
    void sideMenuTamam();
    void editDblClick(QLineEdit* edit);
    void paymentFinished(QLineEdit* edit, bool cash);

    const ScreenRegistry& m_registry;
    std::unique_ptr<FaturaFormLogic> m_logic;
    bool m_shown = false;

    QLabel* m_faturaLabel;
    QToolButton* m_menuButton;
    QToolButton* m_backButton;
    QLabel* m_toplam;
    QLabel* m_iskonto;
    QLabel* m_araToplam;
    QLabel* m_kdv;
    QLabel* m_otv;
    QLabel* m_genelToplam;
    QLabel* m_parcaSayisi;
    QLabel* m_sonOkunan;
    QDateEdit* m_tarih;
    QCheckBox* m_pesinCB;
    QLineEdit* m_belgeNo;
    QLineEdit* m_sonBakiye;
    QPushButton* m_tahsilatButton;
    QTabWidget* m_tabs;
    QWidget* m_linesTab;
    QWidget* m_infoTab;
    QWidget* m_paymentsTab;
    QListWidget* m_faturaList;
    QWidget* m_entryRow;
    QLineEdit* m_barkod;
    QLineEdit* m_miktar;
    QPushButton* m_stokListBtn;
    QCheckBox* m_cbFast;
    QWidget* m_toolBar;
    std::array<QToolButton*, 8> m_commandButtons;
    QToolButton* m_fiyatlarButton;
    QToolButton* m_kameraButton;
    QLineEdit* m_ok1;
    QLineEdit* m_ok2;
    QLineEdit* m_isky1;
    QLineEdit* m_isky2;
    QLineEdit* m_iskt1;
    QLineEdit* m_iskt2;
    QLineEdit* m_bakiye;
    QCheckBox* m_kdvCheck;
    QComboBox* m_subeCombo;
    QCheckBox* m_isteCheck;
    QLineEdit* m_aciklama;
    QLineEdit* m_nakitEdit;
    QLineEdit* m_krediKartEdit;
    QComboBox* m_banka;
    QComboBox* m_kartAdi;
    QComboBox* m_dovizCB;
    QLineEdit* m_kur;
    QCheckBox* m_kkKapat;
    QFrame* m_sideMenu;
    QListWidget* m_menuListBox;
};

} // namespace vl::client
