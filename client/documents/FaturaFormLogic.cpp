// The form's state and its set-up when shown.

#include "client/documents/FaturaFormLogic.h"

#include "client/core/db/DbError.h"
#include "client/core/db/Query.h"
#include "client/core/db/SalePayment.h"
#include "client/core/db/TurkishSql.h"
#include "client/core/db/TvlDM.h"
#include "client/core/settings/ClientSettings.h"
#include "client/core/texts/ConvertError.h"
#include "client/core/texts/NumberTexts.h"
#include "client/documents/FaturaFormUi.h"
#include "client/documents/FaturaTemp.h"
#include "client/documents/ScaleBarcode.h"

#include <algorithm>

namespace vl::client {

namespace {

const QString kFormErrorTitle = QStringLiteral("Hata");
const QString kZero = QStringLiteral("0.00");

// Gives an empty list when no row matches; a DbError goes on to the caller.
QStringList firstColumn(TvlDM& dm, const QString& sql, const QVariantMap& params = {})
{
    Query q;
    dm.openQ(sql, &q, params);
    QStringList values;
    for (; !q.eof(); q.next())
        values.append(Query::toText(q.value(0)));
    return values;
}

} // namespace

// The session gets this object as its DocumentUi, so its messages and questions arrive at the
// overrides at the end of the file, which hand them on to the window.
FaturaFormLogic::FaturaFormLogic(TvlDM& dm, FaturaFormUi& ui, TFaturaType kind)
    : m_dm(dm)
    , m_ui(ui)
    , m_kind(faturaKind(kind))
    , m_session(dm, *this, kind)
    , m_user(dm.activeUser())
{
}

FaturaFormLogic::~FaturaFormLogic()
{
    // An exception that leaves a destructor ends the program, so a failing database must be caught
    // here.
    try {
        FaturaTemp(m_dm).clear();
    } catch (const DbError&) {
        // The data module has shown the message; the table is emptied again
        // when the next document form closes.
    }
}

QString FaturaFormLogic::caption() const
{
    return QString::fromUtf8(m_kind.caption);
}

void FaturaFormLogic::readRights()
{
    // The set names only the controls switched off. It starts empty, so each early return below
    // leaves all of them on, even after unreadable settings.
    m_off.clear();
    ClientSettings settings(m_dm.settingsPath());
    try {
        // Without a settings file every switch counts as missing, so on.
        if (!settings.load())
            return;
    } catch (const SettingsError& e) {
        m_ui.message(kFormErrorTitle, e.message());
        return;
    }
    auto read = [&](const char* control, const char* key) {
        const QString k = QString::fromLatin1(key);
        // A key that exists with "0" or an empty text switches its control off; the test for
        // existence keeps a missing key from counting as empty.
        if (settings.contains(k) && settings.ReadSetting(k, QString()) != QLatin1String("1"))
            m_off.insert(QString::fromLatin1(control));
    };
    for (const ToolbarCommand& c : toolbarCommands())
        read(c.button, c.rightsKey);
    for (const ControlRight& r : otherControlRights())
        read(r.control, r.rightsKey);
}

// Sets up the session in an order that matters: the customer's key first, then the customer's
// data, then the stored document, whose amounts are taken out of the balance just read, and last
// the bank and card fields. A DbError is not caught here and leaves the rest undone.
void FaturaFormLogic::FormShow()
{
    m_user = m_dm.activeUser();
    readRights();
    const bool stored = EditType != TEditType::edtAdd;
    if (stored) {
        // A stored document decides its own customer, so the key is replaced before the branches
        // and the customer's data are read with it.
        FCariKartNo =
            m_dm.GetDBValue(
                    QStringLiteral("SELECT CARIID FROM TBL%1BASLIK WHERE KARTNO = :K").arg(faturaStem(m_kind.kind)),
                    FCariKartNo, {{QStringLiteral("K"), KartNo}})
                .toInt();
    }
    DocumentSession::Fields& f = m_session.fields;
    // Only an outgoing sale can be closed by cash or card at once, so other kinds drop both flags.
    if (!m_kind.outgoingSale) {
        f.pesinCB = false;
        f.KKKapat = false;
    }
    m_session.FSorguField = m_user.FSorguField == 1 ? QStringLiteral("STOKKODU")
        : m_user.FSorguField == 2                   ? QStringLiteral("CINSI")
                                                    : QStringLiteral("BARKOD");
    m_session.FBayrakKodList = readScaleFlags(m_dm);
    // Starts from an empty customer so that nothing of an earlier one remains; the key alone is
    // set before ReadMusteriData.
    m_session.FCariKart = TMusteri{};
    m_session.FCariKart.FKartNo = FCariKartNo;
    m_subeler = firstColumn(m_dm, QStringLiteral("SELECT SUBEADI FROM TBLCARISUBELER WHERE CARIID = :C"),
                            {{QStringLiteral("C"), FCariKartNo}});
    if (EditType == TEditType::edtAdd)
        f.belgeNo = m_session.YeniBelgeNo();
    // A value that is no number is reported, and the form still opens with the customer as far as
    // it was read.
    try {
        m_dm.ReadMusteriData(m_session.FCariKart, m_kind.kind);
    } catch (const ConvertError& e) {
        m_ui.message(kFormErrorTitle, e.message());
    }
    // Up to 15 significant digits without trailing zeros, so 12.5 gives "12.5" and 10 gives "10".
    f.isky1 = QString::number(m_session.FCariKart.FIskonto1, 'g', 15);
    f.isky2 = QString::number(m_session.FCariKart.FIskonto2, 'g', 15);
    m_session.FLongitude = FLongitude;
    m_session.FLatitude = FLatitude;
    // Both must be set before takeOutStoredDocument, because FaturaOku gets no arguments and
    // relies on the session's state.
    m_session.FEditType = EditType;
    m_session.FKartNo = KartNo;
    std::optional<SalePayment> paid;
    if (stored)
        paid = takeOutStoredDocument();
    f.nakitEdit = 0;
    f.krediKartEdit = 0;
    // The totals are computed again now that the balance no longer holds the document and the
    // payments are 0; the projected balance would otherwise count the document twice.
    if (stored)
        m_session.ToplamHesapla(true);
    const int customerGroup = m_session.FCariKart.FFiyatGrubu;
    const int cardGroup = m_user.FKrediKartTahsilkatFiyatGrubu;
    // The card group counts only when its switch is on and it lies in 1..4: 3 is taken, while 0 or
    // 5 falls back to the customer's own group.
    m_session.FKKFiyatGrubu =
        m_user.FKrediKartTahsilkatFiyatDegistir && cardGroup >= 1 && cardGroup <= 4 ? cardGroup : customerGroup;
    m_bankalar = firstColumn(m_dm,
                             QStringLiteral("SELECT BANKAKODU FROM TBLBANKALAR ORDER BY ")
                                 + TurkishSql::orderBy(QStringLiteral("BANKAKODU")));
    // A sale closed by card keeps its bank even when the list no longer holds it.
    const bool byCard = paid && paid->kkKapat;
    if (byCard && !m_bankalar.contains(paid->banka))
        m_bankalar.append(paid->banka);
    // Comes before showStoredPayment, because it reloads the card agreements and selects the
    // first, which would overwrite the stored one. An empty bank list gives an empty name.
    bankaChange(byCard ? paid->banka : m_bankalar.value(0));
    if (paid)
        showStoredPayment(*paid);
}

std::optional<SalePayment> FaturaFormLogic::takeOutStoredDocument()
{
    // The lines and totals must be read first, since the next step takes this document's total out
    // of the balance. With sign 1, a balance of 100 that includes a total of 31.60 and its own
    // payment of 31.60 goes to 68.40 and back to 100.
    m_session.FaturaOku();
    // The balance shown is the customer's without this document and without
    // the payment it wrote for itself, which the save replaces with it.
    m_session.FCariKart.FBakiye -= m_kind.balanceSign * m_session.totals().FFaturaTutari;
    std::optional<SalePayment> paid = SalePayment::read(m_dm, m_kind.kind, KartNo);
    if (paid)
        m_session.FCariKart.FBakiye += paid->tutari;
    return paid;
}

void FaturaFormLogic::showStoredPayment(const SalePayment& paid)
{
    DocumentSession::Fields& f = m_session.fields;
    f.pesinCB = paid.pesin;
    f.KKKapat = paid.kkKapat;
    // A sale not closed by card keeps the bank and agreement that bankaChange has selected.
    if (!paid.kkKapat)
        return;
    // The card's agreement stays even when the list no longer holds it.
    if (!m_kartAdlari.contains(paid.kartAdi))
        m_kartAdlari.append(paid.kartAdi);
    f.kartAdi = paid.kartAdi;
}

bool FaturaFormLogic::isEnabled(const QString& control) const
{
    // A control that is in neither rights table counts as enabled.
    return !m_off.contains(control);
}

// Turns a command number into the control whose right governs it, and refuses a number without
// one.
bool FaturaFormLogic::commandAllowed(int tag) const
{
    if (tag == kListedenEkle)
        return isEnabled(QString::fromLatin1(otherControlRights()[0].control));
    for (const ToolbarCommand& c : toolbarCommands()) {
        if (c.tag == tag)
            return isEnabled(QString::fromLatin1(c.button));
    }
    return false;
}

QList<SideMenuItem> FaturaFormLogic::sideMenu() const
{
    // A locked view offers no commands at all.
    if (viewLock())
        return {};
    return {sideMenuItems().begin(), sideMenuItems().end()};
}

QString FaturaFormLogic::bakiyeText() const
{
    return FormatBalance(m_session.FCariKart.FBakiye);
}

QString FaturaFormLogic::sonBakiyeText() const
{
    const QString projected = m_session.totals().sonBakiye;
    // The projected text is empty until totals have been computed; until then the customer's
    // current balance stands in for it.
    return projected.isEmpty() ? bakiyeText() : projected;
}

Totals FaturaFormLogic::shownTotals() const
{
    // Works on a copy, so the zero texts for a document without totals are for display and never
    // reach the session.
    Totals t = m_session.totals();
    if (t.toplam.isEmpty()) {
        t.toplam = t.iskonto = t.araToplam = t.kdv = t.otv = t.genelToplam = kZero;
        t.parcaSayisi = QStringLiteral("P: ") + kZero;
    }
    return t;
}

int FaturaFormLogic::toolbarButtonWidth(int width)
{
    // An eighth of the width less 1, kept within 40..60: 480 gives 59, 320 gives 40 instead of 39,
    // and 800 gives 60.
    return std::clamp(width / 8 - 1, 40, 60);
}

void FaturaFormLogic::bankaChange(const QString& banka)
{
    m_session.fields.banka = banka;
    // Agreements belong to one bank, so the old list goes first. With no bank the query is
    // skipped, and both the list and the chosen name end up empty.
    m_kartAdlari.clear();
    if (!banka.isEmpty()) {
        m_kartAdlari = firstColumn(m_dm, QStringLiteral("SELECT KARTADI FROM TBLKARTANLASMA WHERE BANKA = :B"),
                                   {{QStringLiteral("B"), banka}});
    }
    m_session.fields.kartAdi = m_kartAdlari.value(0);
}

// --- DocumentUi -------------------------------------------------------------------

void FaturaFormLogic::message(const QString& title, const QString& text)
{
    m_ui.message(title, text);
}

void FaturaFormLogic::ask(const QString& title, const QString& text, Action onOk)
{
    m_ui.ask(title, text, std::move(onOk));
}

void FaturaFormLogic::openYeniStok(std::function<void(const TStokKart&)> onOk)
{
    m_ui.openYeniStok(std::move(onOk));
}

void FaturaFormLogic::openKampanyaSec(const KampanyaSecim& picker, std::function<void(int)> onOk)
{
    m_ui.openKampanyaSec(picker, std::move(onOk));
}

void FaturaFormLogic::saved(int kartNo, bool yazdir)
{
    // The opener is told before the form can close. When printing, the close waits for the print
    // dialog's callback, so the form is still there behind it.
    m_ui.documentSaved();
    if (yazdir)
        m_ui.openPrintDialog(kartNo, m_kind.kind, [this] { m_ui.closeForm(true); });
    else
        m_ui.closeForm(true);
}

} // namespace vl::client
