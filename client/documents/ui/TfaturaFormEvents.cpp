// The document entry form's set-up when shown, its events, and the binding
// of its controls to the logic: before each call the controls go into the
// session's fields, after it the session's state comes back onto them.

#include "client/documents/ui/TfaturaForm.h"

#include "client/core/db/DbError.h"
#include "client/core/settings/InputHints.h"
#include "client/core/texts/NumberTexts.h"
#include "client/core/ui/NumberEntry.h"
#include "client/core/ui/TreadMiktarFrm.h"
#include "client/core/ui/VirtualKeyboard.h"
#include "client/documents/FaturaFormLogic.h"
#include "client/documents/ui/DocumentsUi.h"
#include "client/documents/ui/ListRowDelegate.h"
#include "core/ui/NumberField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace vl::client {

namespace {

// The cash and card fields take 0 to 1000000.
constexpr double kMaxPayment = 1000000;

// A negative entry counts as 0 and 2500000 counts as 1000000. As showState writes the session's
// figure back, the field then shows the limited amount.
double paymentOf(const QLineEdit* edit)
{
    return std::clamp(SafeStrToFloat(edit->text()), 0.0, kMaxPayment);
}

void setItems(QComboBox* combo, const QStringList& items, const QString& current)
{
    // Refilling a combo moves its index. The blocker keeps that from being signalled as if the
    // user had picked another entry.
    const QSignalBlocker block(combo);
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i)
        shown.append(combo->itemText(i));
    // The list is rebuilt only when its texts or their order differ, since showState comes here
    // after each call of the logic.
    if (shown != items) {
        combo->clear();
        combo->addItems(items);
    }
    // A text that is not in the list gives -1, raised to 0, so the first entry is chosen. The next
    // readFields then takes that entry into the session.
    combo->setCurrentIndex(std::max(0, int(items.indexOf(current))));
}

} // namespace

void TfaturaForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    // Qt sends a show event again when a hidden window comes back. The flag is set before the
    // set-up, so a show event arriving during it cannot start a second one.
    m_shown = true;
    FormShow();
}

// The logic's set-up must come first: rights, payment visibility, menu entries and branches are
// all read from it below. After a database error the rest still runs on what the logic holds. The
// lists are appended to, not replaced, so a second run would double their entries.
void TfaturaForm::FormShow()
{
    try {
        m_logic->FormShow();
    } catch (const DbError&) {
        // The data module has shown the error; the form stays as far as it got.
    }
    const TActiveUser& user = m_logic->user();
    applyRights();
    const bool payments = m_logic->paymentsShown();
    m_pesinCB->setVisible(payments);
    m_kkKapat->setVisible(payments);
    m_tabs->setTabVisible(m_tabs->indexOf(m_paymentsTab), payments);

    m_barkod->setInputMethodHints(KeyboardTypeFromSetting(user.FBarkodKB));
    for (QLineEdit* edit : {m_miktar, m_isky1, m_isky2, m_iskt1, m_iskt2})
        setUpNumberEntry(edit, user.FMiktarKB);
    for (QLineEdit* edit : {m_nakitEdit, m_krediKartEdit})
        setUpNumberEntry(edit, user.FFiyatKB);
    // These settings come after applyRights and so have the last word over it for these fields.
    // applyViewLock comes later still and only switches controls off, so a locked document stays
    // locked whatever the user's settings allow.
    for (QLineEdit* edit : {m_isky1, m_isky2, m_iskt1, m_iskt2})
        edit->setEnabled(user.FIskonto);
    m_tarih->setEnabled(user.FTarihDegistir);

    const bool detail = user.FFaturaListDetay;
    // The taller row makes room for the third text line that showLines fills only in detail mode,
    // so the two must follow the same setting.
    setUpRowList(m_faturaList,
                 {.height = detail ? 65 : 40,
                  .titleSize = 16,
                  .titleBold = true,
                  .rightWidth = 150,
                  .line2Size = 12,
                  .line3Size = 12});
    setUpRowList(m_menuListBox, {.height = 75, .titleSize = 20, .titleBold = true, .line2Size = 16, .line3Size = 16});
    for (const SideMenuItem& entry : m_logic->sideMenu()) {
        auto* item = new QListWidgetItem(QString::fromUtf8(entry.title), m_menuListBox);
        // The text is cut at line breaks and the first two pieces are shown. With a single piece,
        // value(1) returns an empty string instead of failing; a third piece would not appear.
        const QStringList lines = QString::fromUtf8(entry.lines).split(QLatin1Char('\n'));
        // sideMenuTamam reads this tag back to know which command to run, so the order of the menu
        // rows is free to change.
        item->setData(ListRowDelegate::kKeyRole, entry.tag);
        item->setData(ListRowDelegate::kLine2Role, lines.value(0));
        item->setData(ListRowDelegate::kLine3Role, lines.value(1));
    }
    // The branches must be in the combo before showState, which selects the session's branch by
    // searching for its text.
    m_subeCombo->addItems(m_logic->subeler());
    applyViewLock();
    showState();
    m_tabs->setCurrentWidget(m_linesTab);
    if (!m_logic->viewLock())
        m_barkod->setFocus();
    layOutToolbar();
}

void TfaturaForm::applyRights()
{
    for (QToolButton* button : m_commandButtons) {
        // A button's right is looked up by its object name, so renaming the object also changes
        // which right applies to it.
        const bool on = m_logic->isEnabled(button->objectName());
        button->setEnabled(on);
    }
    // Entry 3 of the command table is hidden when its right is missing, where the others are only
    // greyed. Reordering the table would move this to another button, and the name must belong to
    // a QToolButton of this form.
    const QString cariBilgi = QString::fromLatin1(toolbarCommands()[3].button);
    findChild<QToolButton*>(cariBilgi)->setVisible(m_logic->isEnabled(cariBilgi));
    for (const ControlRight& right : otherControlRights()) {
        // A control name without a widget in this form is passed over.
        if (auto* control = findChild<QWidget*>(QString::fromLatin1(right.control)))
            control->setEnabled(m_logic->isEnabled(QString::fromLatin1(right.control)));
    }
}

// Works in one direction only: nothing here shows or enables the entry controls again, so a form
// opened for viewing stays that way until it closes.
void TfaturaForm::applyViewLock()
{
    if (!m_logic->viewLock())
        return;
    for (QToolButton* button : m_commandButtons)
        button->hide();
    m_entryRow->hide();
    m_menuButton->hide();
    m_backButton->show();
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_ok1, m_ok2, m_isky1, m_isky2, m_iskt1, m_iskt2, m_tarih, m_belgeNo})
        w->setEnabled(false);
}

// Copies the controls as they stand, without checking them; run() makes the number check
// beforehand. Combos are handed over by their text, not their index, so the session does not
// depend on the order of the lists.
void TfaturaForm::readFields()
{
    DocumentSession::Fields& f = m_logic->session().fields;
    f.barkod = m_barkod->text();
    f.miktar = m_miktar->text();
    f.cbFast = m_cbFast->isChecked();
    f.isky1 = m_isky1->text();
    f.isky2 = m_isky2->text();
    f.iskt1 = m_iskt1->text();
    f.iskt2 = m_iskt2->text();
    f.KDVCheck = m_kdvCheck->isChecked();
    f.isteCheck = m_isteCheck->isChecked();
    f.pesinCB = m_pesinCB->isChecked();
    f.KKKapat = m_kkKapat->isChecked();
    f.nakitEdit = paymentOf(m_nakitEdit);
    f.krediKartEdit = paymentOf(m_krediKartEdit);
    f.belgeNo = m_belgeNo->text();
    f.aciklama = m_aciklama->text();
    f.ok1 = m_ok1->text();
    f.ok2 = m_ok2->text();
    f.subeAdi = m_subeCombo->currentText();
    f.banka = m_banka->currentText();
    f.kartAdi = m_kartAdi->currentText();
    f.tarih = m_tarih->date();
}

void TfaturaForm::showState()
{
    const DocumentSession& session = m_logic->session();
    const DocumentSession::Fields& f = session.fields;
    // Writing only a changed text keeps the cursor and selection of the field being edited, and
    // the blocker keeps the write from being signalled as a change of the text.
    const auto setText = [](QLineEdit* edit, const QString& text) {
        const QSignalBlocker block(edit);
        if (edit->text() != text)
            edit->setText(text);
    };
    setText(m_barkod, f.barkod);
    setText(m_miktar, f.miktar);
    setText(m_isky1, f.isky1);
    setText(m_isky2, f.isky2);
    setText(m_iskt1, f.iskt1);
    setText(m_iskt2, f.iskt2);
    setText(m_belgeNo, f.belgeNo);
    setText(m_aciklama, f.aciklama);
    setText(m_ok1, f.ok1);
    setText(m_ok2, f.ok2);
    setText(m_nakitEdit, FormatTwoDecimalsDot(f.nakitEdit));
    setText(m_krediKartEdit, FormatTwoDecimalsDot(f.krediKartEdit));
    // The check boxes are set without a blocker, so toggled is emitted when the session's value
    // differs from the box. Keep this in mind before connecting a slot that calls run().
    m_kdvCheck->setChecked(f.KDVCheck);
    m_isteCheck->setChecked(f.isteCheck);
    m_pesinCB->setChecked(f.pesinCB);
    m_kkKapat->setChecked(f.KKKapat);
    // Without a valid date in the session the date edit keeps what it shows, and the next
    // readFields takes that date over.
    if (f.tarih.isValid())
        m_tarih->setDate(f.tarih);
    // A branch that is not in the list leaves the selection alone, unlike setItems below, which
    // falls back to the first entry.
    if (const int sube = m_subeCombo->findText(f.subeAdi); sube >= 0)
        m_subeCombo->setCurrentIndex(sube);
    setItems(m_banka, m_logic->bankalar(), f.banka);
    setItems(m_kartAdi, m_logic->kartAdlari(), f.kartAdi);

    const Totals totals = m_logic->shownTotals();
    m_toplam->setText(totals.toplam);
    m_iskonto->setText(totals.iskonto);
    m_araToplam->setText(totals.araToplam);
    m_kdv->setText(totals.kdv);
    m_otv->setText(totals.otv);
    m_genelToplam->setText(totals.genelToplam);
    m_parcaSayisi->setText(totals.parcaSayisi);
    m_sonOkunan->setText(session.FLastUrun());
    m_sonBakiye->setText(m_logic->sonBakiyeText());
    m_bakiye->setText(m_logic->bakiyeText());
    showLines();
}

void TfaturaForm::showLines()
{
    const DocumentSession& session = m_logic->session();
    // Taken before clear(), which drops the items and the selection with them.
    const int selected = selectedRow();
    const bool detail = m_logic->user().FFaturaListDetay;
    m_faturaList->setUpdatesEnabled(false);
    m_faturaList->clear();
    for (int i = 0; i < session.lines().size(); ++i) {
        // rows() runs parallel to lines(): the texts at index i belong to the line at index i, so
        // the session must keep both the same length.
        const DocumentSession::RowTexts& texts = session.rows()[i];
        auto* item = new QListWidgetItem(session.lines()[i].Cinsi, m_faturaList);
        item->setData(ListRowDelegate::kRightRole, texts.right);
        // In detail mode the stock code stands on the second line and the stock information on the
        // third. Otherwise the information moves up to the second and the third stays empty.
        item->setData(ListRowDelegate::kLine2Role, detail ? texts.stokKodu : texts.stokBilgi);
        item->setData(ListRowDelegate::kLine3Role, detail ? texts.stokBilgi : QString());
    }
    // The selection returns by position, not by line. With three lines and row 2 selected,
    // removing one leaves a count of 2, the test fails and no row is selected.
    if (selected >= 0 && selected < m_faturaList->count())
        m_faturaList->setCurrentRow(selected);
    m_faturaList->setUpdatesEnabled(true);
}

// The refusal below drops the call altogether, and the caller is not told. Code that needs to know
// whether the call ran must set a variable inside it, as barkodEnter does.
void TfaturaForm::run(const std::function<void()>& call)
{
    // Every call takes the form's fields; a number in doubt is not taken.
    if (!numberFieldsReady(this))
        return;
    readFields();
    call();
    showState();
}

int TfaturaForm::selectedRow() const
{
    // In Qt the current item need not be selected, so both are required. The result is -1 when no
    // line is chosen, and callers pass that on to the logic.
    const QListWidgetItem* current = m_faturaList->currentItem();
    return current && current->isSelected() ? m_faturaList->row(current) : -1;
}

void TfaturaForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    layOutToolbar();
    // The side menu lies over the form outside its layouts, so its size is set by hand: 360 wide,
    // or the full width of a narrower window, such as 320 of 320.
    m_sideMenu->setGeometry(0, 0, std::min(width(), 360), height());
}

void TfaturaForm::layOutToolbar()
{
    // The width the form gives its buttons is their least; a caption that
    // needs more widens its button and the row wraps (ButtonRowLayout).
    const int w = FaturaFormLogic::toolbarButtonWidth(m_tabs->width());
    for (QToolButton* button : m_commandButtons)
        button->setMinimumWidth(w);
}

void TfaturaForm::keyPressEvent(QKeyEvent* event)
{
    // entryWindowKey is asked first, and a key it reports as handled stops here. The rest go to
    // QDialog, which closes the window on Escape.
    if (entryWindowKey(this, event, m_logic->viewLock()))
        return;
    QDialog::keyPressEvent(event);
}

bool TfaturaForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    // Returning true keeps the double click from the line edit, which would otherwise select a
    // word while the number window opens.
    case QEvent::MouseButtonDblClick: editDblClick(edit); return true;
    case QEvent::MouseButtonPress:
        // A tap into the barcode field while its text is selected starts afresh.
        if (edit == m_barkod && edit->hasSelectedText())
            edit->clear();
        break;
    // Selecting waits for the next turn of the event loop, because the mouse press that brought
    // the focus is handled after this event and would undo the selection.
    case QEvent::FocusIn:
        if (edit == m_barkod || edit == m_miktar)
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
        // Scanners type into the barcode field: no on-screen keyboard unless asked for.
        if (edit == m_barkod && !m_logic->user().FBarkodKlavyeAc)
            HideVirtualKeyboard();
        break;
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

void TfaturaForm::barkodEnter()
{
    // Stays false when run() refuses the call, so the focus then returns to the barcode field.
    bool toMiktar = false;
    run([&] { toMiktar = m_logic->session().barkodKeyUp(); });
    (toMiktar ? m_miktar : m_barkod)->setFocus();
}

void TfaturaForm::miktarEnter()
{
    run([this] { m_logic->session().miktarKeyUp(); });
    // The focus goes back for the next scan even when run() did not take the quantity.
    m_barkod->setFocus();
}

void TfaturaForm::editDblClick(QLineEdit* edit)
{
    const double value = SafeStrToFloat(edit->text());
    // The answer comes through the callback. Cancelling leaves the field as it was.
    ReadAmount(
        value, windowTitle(), QString(),
        [this, edit](bool ok, double amount) {
            if (!ok)
                return;
            // A barcode keeps its digits as they are: no grouping, no decimals.
            edit->setText(
                FormatFloatDot(edit == m_barkod ? QStringLiteral("#,#0") : QStringLiteral("#,#0.##0"), amount));
            // setText does not count as finished editing, so the discount recalculation is started
            // here, after the new text is in the field for readFields. The other fields reach the
            // session with the next run().
            if (edit == m_isky1 || edit == m_isky2)
                run([this] { m_logic->session().OnIskChange(); });
            else if (edit == m_iskt1 || edit == m_iskt2)
                run([this] { m_logic->session().OnIskTutarChange(); });
        },
        this);
}

void TfaturaForm::paymentFinished(QLineEdit* edit, bool cash)
{
    // Return leaves the field focused (its change), a tap elsewhere does not (its exit).
    const bool left = !edit->hasFocus();
    // The focus is looked at before the call, since a window opened by the logic could take it and
    // make a Return look like an exit.
    run([this, cash, left] {
        if (cash)
            left ? m_logic->nakitEditExit() : m_logic->nakitEditChange();
        else
            left ? m_logic->krediKartEditExit() : m_logic->krediKartEditChange();
    });
}

void TfaturaForm::openSideMenu()
{
    m_sideMenu->setGeometry(0, 0, std::min(width(), 360), height());
    // The same button opens and closes the menu; raise() then puts it above the widgets it covers.
    m_sideMenu->setVisible(!m_sideMenu->isVisible());
    m_sideMenu->raise();
}

void TfaturaForm::sideMenuTamam()
{
    // Hidden before the selection is tested, so confirming with nothing selected just closes the
    // menu.
    m_sideMenu->hide();
    const QListWidgetItem* current = m_menuListBox->currentItem();
    if (!current || !current->isSelected())
        return;
    const int tag = current->data(ListRowDelegate::kKeyRole).toInt();
    // The line row is read while the list still matches the session, before showState rebuilds it.
    // It is -1 when no line is selected.
    run([this, tag] { m_logic->KomutCalistir(tag, selectedRow()); });
}

} // namespace vl::client
