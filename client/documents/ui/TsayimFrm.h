#pragma once

// "Sayım", the stock count form, and the window the order dispatch,
// warehouse transfer and stock request forms are built on: the name row
// with the camera key, the barcode line (barcode, quantity, quick mode), the
// count panel (line list, total, tool bar "Ekle", "L. Ekle", "Düzelt",
// "Sil", "Fyt Gr", "Sakla", "Çıkış"). The opener creates it with the mode
// and, for edit or view, the stored count's name, and open()s it; it closes
// with OK when it stored the count, cancel otherwise, and deletes itself.
// The set-up runs when it is first shown. The price check is opened through
// the screen registry, which must outlive the form. GUI thread only; reads
// vlDM().

#include "client/documents/SayimUi.h"
#include "client/shell/StockFormRequest.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace vl::client {

class SayimLogic;
class ScreenRegistry;

class TsayimFrm : public QDialog, protected SayimUi {
    Q_OBJECT

public:
    TsayimFrm(const ScreenRegistry& registry, const StockFormRequest& opening, QWidget* parent = nullptr);
    ~TsayimFrm() override;

protected:
    using LogicMaker = std::function<std::unique_ptr<SayimLogic>(SayimUi& ui)>;
    // For the forms built on this one: their logic, made over this window.
    TsayimFrm(const ScreenRegistry& registry, const LogicMaker& makeLogic, QWidget* parent);

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // SayimUi.
    void message(const QString& title, const QString& text) override;
    void ask(const QString& title, const QString& text, Action onOk) override;
    void closeForm(bool saved) override;

    // The set-up when first shown; a form built on this one runs it first.
    virtual void FormShow();
    // The controls into the logic's fields, the call, then the logic's state
    // back onto the controls.
    void run(const std::function<void()>& call);
    // Before every call: the entry fields; a form built on this one adds its own.
    virtual void readFields();
    // After every call: the lines and the total; a form built on this one
    // adds its own.
    virtual void showState();
    SayimLogic& logic() { return *m_logic; }
    int selectedRow() const;
    // Puts a form's own button on the tool bar at position, sized as the others.
    void addToolButton(QToolButton* button, int position);

    const ScreenRegistry& m_registry;
    QVBoxLayout* m_layout;
    QLabel* m_title;
    QWidget* m_nameRow;
    QLabel* m_sayimAdiLabel;
    QLineEdit* m_sayimAdi;
    QPushButton* m_bKodButton;
    QWidget* m_entryRow;
    QLineEdit* m_barkod;
    QLineEdit* m_miktar;
    QCheckBox* m_hizliSayim;
    // The list and the total; a derived form may move it into a tab.
    QWidget* m_countPanel;
    QListWidget* m_sayimList;
    QLabel* m_toplamMiktar;
    QWidget* m_toolBar;
    QToolButton* m_backButton = nullptr;
    QToolButton* m_ekleBtn;
    QToolButton* m_listeEkleBtn;
    QToolButton* m_duzeltBtn;
    QToolButton* m_silBtn;
    QToolButton* m_fiyatGorBtn;
    QToolButton* m_saklaBtn;
    QToolButton* m_cikisBtn;

    // "L. Ekle": the basket form or the stock list with the logic's options.
    void listeEkleBtnClick();

private:
    void build();
    void layOutToolbar();
    void barkodEnter();
    void miktarEnter();
    void OnAddFromList();
    void bKodButtonClick();
    void OnReadMiktar();

    std::unique_ptr<SayimLogic> m_logic;
    bool m_shown = false;
    // The buttons sized by the form's width: all but "L. Ekle".
    QList<QToolButton*> m_sizedButtons;
};

// A tool-bar button of these forms: icon (25 high) above the caption.
QToolButton* sayimToolButton(const QString& caption, const char* name, int icon, QWidget* parent);

} // namespace vl::client
