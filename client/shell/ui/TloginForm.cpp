/*
 * Builds the login window, fills it from the stored state on its first show and passes what the
 * user enters to LoginLogic, which decides the outcome. A refusal or a database error leaves the
 * form open for another try, while a successful sign-in hides it and opens one of the two menus.
 * The hidden form stays alive to receive the menu's finished signal, on which it accepts itself.
 * Enter in the fields is routed by the event filter, and input method signals adjust the bottom
 * margin.
 */
#include "client/shell/ui/TloginForm.h"

#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/settings/ClientSettings.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/Shell.h"
#include "client/core/ui/ShellStyle.h"
#include "client/core/ui/VirtualKeyboard.h"
#include "client/shell/AdminPasswordSetup.h"
#include "client/shell/ui/AdminPasswordForm.h"
#include "client/shell/ui/TadminForm.h"
#include "client/shell/ui/TmainForm.h"
#include "core/ui/NumberField.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vl::client {

namespace {

constexpr int kMargin = 16;

} // namespace

TloginForm::TloginForm(const ScreenRegistry& registry, QWidget* parent)
    : QDialog(parent)
    , Image1(new QLabel(QStringLiteral("Velmora"), this))
    , uName(new QLineEdit(this))
    , uPass(new QLineEdit(this))
    , KMEdit(new QLineEdit(this))
    , hatirlaCB(new QCheckBox(QStringLiteral("Hatırla"), this))
    , binaIciCB(new QCheckBox(QStringLiteral("Bina İçi"), this))
    , Button1(new QPushButton(QStringLiteral("Programa Giriş"), this))
    , Label1(new QLabel(QCoreApplication::applicationVersion(), this))
    , Label2(new QLabel(this))
    , m_registry(registry)
    , m_logic(vlDM())
{
    setWindowTitle(QStringLiteral("Login"));
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    QFont logo = Image1->font();
    logo.setPointSize(32);
    logo.setBold(true);
    Image1->setFont(logo);

    uName->setObjectName(QStringLiteral("uName"));
    uName->setPlaceholderText(QStringLiteral("Kullanıcı Adı"));
    uName->setClearButtonEnabled(true);
    uPass->setObjectName(QStringLiteral("uPass"));
    uPass->setPlaceholderText(QStringLiteral("Şifre"));
    uPass->setEchoMode(QLineEdit::Password);
    uPass->setClearButtonEnabled(true);
    addShowPasswordButton(uPass);
    KMEdit->setObjectName(QStringLiteral("KMEdit"));
    KMEdit->setPlaceholderText(QStringLiteral("Araç Kilometresi"));
    setUpNumberField(KMEdit, {}, KMEdit->placeholderText());
    KMEdit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Stays hidden until prepareShow() learns from LoginLogic whether the kilometre reading is
    // wanted.
    KMEdit->setVisible(false);
    hatirlaCB->setObjectName(QStringLiteral("hatirlaCB"));
    binaIciCB->setObjectName(QStringLiteral("binaIciCB"));
    Button1->setObjectName(QStringLiteral("Button1"));
    SetButtonImage(Button1, 2, 32, 2);
    // A push button in a dialog is auto-default, so QDialog would click it on Enter, for instance
    // while a check box has the focus. With both flags off, Enter signs in only through
    // eventFilter().
    Button1->setDefault(false);
    Button1->setAutoDefault(false);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    const QString web = m_logic.webAddress();
    // The address goes into rich text twice, as attribute and as visible text, so it is escaped
    // first; an & in it becomes &amp; and a quote cannot end the href early.
    Label2->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(web.toHtmlEscaped()));
    connect(Label2, &QLabel::linkActivated, this, [](const QString& link) { OpenWithShell(link); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addWidget(Image1);
    layout->addSpacing(kMargin);
    layout->addWidget(uName);
    layout->addWidget(uPass);
    layout->addWidget(KMEdit);
    layout->addWidget(hatirlaCB);
    layout->addWidget(binaIciCB);
    layout->addWidget(Button1);
    layout->addStretch();
    layout->addWidget(Label1);
    layout->addWidget(Label2);

    for (QLineEdit* edit : {uName, uPass, KMEdit})
        edit->installEventFilter(this);
    connect(Button1, &QPushButton::clicked, this, &TloginForm::signIn);
    // Both signals are needed: the keyboard can change its size while it stays visible, and it can
    // appear or vanish without a new rectangle.
    connect(QGuiApplication::inputMethod(), &QInputMethod::keyboardRectangleChanged, this, &TloginForm::followKeyboard);
    connect(QGuiApplication::inputMethod(), &QInputMethod::visibleChanged, this, &TloginForm::followKeyboard);
    resize(480, 800);
}

void TloginForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time the window is shown again. Repeating the preparation would
    // overwrite a password being typed and reset the check box.
    if (m_prepared)
        return;
    m_prepared = true;
    prepareShow();
    bool needed = false;
    try {
        needed = AdminPasswordSetup(vlDM().settingsPath()).needed();
    } catch (const SettingsError&) {
        // A damaged settings file has been reported by the data module; a
        // password stored now could not be read back either.
    }
    // The zero timer lets this show event finish first, so the password form opens from the event
    // loop over a login form already on screen.
    if (needed)
        QTimer::singleShot(0, this, &TloginForm::askAdminPassword);
}

void TloginForm::prepareShow()
{
    const LoginLogic::ShowState state = m_logic.prepareShow();
    if (state.styleChosen)
        applyShellStyle(state.styleName);
    // An empty remembered password leaves the field as it is. The error comes last, when the
    // fields already hold their prepared values.
    if (!state.rememberedPassword.isEmpty())
        uPass->setText(state.rememberedPassword);
    binaIciCB->setChecked(state.binaIci);
    KMEdit->setVisible(state.kilometreVisible);
    if (!state.error.isEmpty())
        vlMessageBox(QStringLiteral("Hata"), state.error, this);
}

void TloginForm::askAdminPassword()
{
    auto* form = new AdminPasswordForm(vlDM().settingsPath(), this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    // Without an administrator password the installation cannot be run.
    connect(form, &QDialog::rejected, this, &TloginForm::reject);
    // open() returns at once; the outcome arrives through signals. Only rejection is connected, so
    // after acceptance the login form simply stays for the sign-in.
    form->open();
}

void TloginForm::signIn()
{
    // Runs before LoginLogic is asked, so a field that is not ready causes no sign-in attempt.
    if (!numberFieldReady(KMEdit))
        return;
    LoginLogic::Result result;
    try {
        result = m_logic.signIn(uName->text(), uPass->text(), KMEdit->text(), hatirlaCB->isChecked(),
                                binaIciCB->isChecked());
    } catch (const DbError&) {
        // The data module has shown it; the form stays.
        return;
    }
    // A warning does not decide the outcome: the result's kind is still acted on below, so a
    // warning can accompany a successful sign-in.
    if (!result.warning.isEmpty())
        vlMessageBox(QStringLiteral("Hata"), result.warning, this);
    switch (result.kind) {
    case LoginLogic::Result::Kind::Refused: vlMessageBox(result.title, result.text, this); return;
    case LoginLogic::Result::Kind::Administrator:
        hide();
        ShowAdminForm();
        return;
    case LoginLogic::Result::Kind::Salesperson:
        hide();
        ShowMainForm();
        return;
    }
}

void TloginForm::ShowAdminForm()
{
    // The menu has no parent, so WA_DeleteOnClose is what frees it. The finished handler ignores
    // the menu's result, and accept() follows however the menu was closed.
    auto* form = new TadminForm(m_registry);
    form->setAttribute(Qt::WA_DeleteOnClose);
    connect(form, &QDialog::finished, this, [this] { accept(); });
    form->open();
}

void TloginForm::ShowMainForm()
{
    auto* form = new TmainForm(m_registry);
    form->setAttribute(Qt::WA_DeleteOnClose);
    connect(form, &QDialog::finished, this, [this] { accept(); });
    form->open();
}

void TloginForm::keyPressEvent(QKeyEvent* event)
{
    // When the keyboard helper has not taken the key, QDialog handles it, and its answer to Escape
    // is reject().
    if (escapeHidesKeyboard(event))
        return;
    QDialog::keyPressEvent(event);
}

bool TloginForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Each decision looks at the other field: Enter in uPass passes the name, while Enter
            // in uName or KMEdit passes the password. The answer is to sign in or to move the
            // focus to a field.
            const LoginLogic::EnterAction action = watched == uPass ? LoginLogic::enterInPassword(uName->text())
                                                                    : LoginLogic::enterInNameOrKilometre(uPass->text());
            switch (action) {
            case LoginLogic::EnterAction::SignIn: signIn(); break;
            case LoginLogic::EnterAction::FocusName: uName->setFocus(); break;
            case LoginLogic::EnterAction::FocusPassword: uPass->setFocus(); break;
            }
            // Consumes the key, so neither the line edit nor QDialog acts on the same Enter again.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TloginForm::followKeyboard()
{
    // Keep the fields above the on-screen keyboard.
    QInputMethod* input = QGuiApplication::inputMethod();
    // The margin is computed from the constant, not from its current value, so repeated signals do
    // not add up: a visible keyboard 300 high gives 316 at the bottom, a hidden one gives 16
    // again.
    const int covered = input->isVisible() ? int(input->keyboardRectangle().height()) : 0;
    layout()->setContentsMargins(kMargin, kMargin, kMargin, kMargin + covered);
}

} // namespace vl::client
