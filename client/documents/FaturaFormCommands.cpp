// The numbered commands, the buttons beside the fields, and the payment fields.

#include "client/documents/FaturaFormLogic.h"

#include "client/core/db/DbError.h"
#include "client/core/pricing/ProtokolPricing.h"
#include "client/core/texts/NumberTexts.h"
#include "client/documents/FaturaFormUi.h"

#include <algorithm>

namespace vl::client {

namespace {

const QString kDanisma = QStringLiteral("Danışma");

} // namespace

// Stops a DbError at the edge of a command: the steps after the failing one are skipped, those
// before it stay done. Other exceptions pass through. Dialog callbacks wrap their own work again,
// because the call that opened the dialog may have returned long before they run.
void FaturaFormLogic::quietly(const std::function<void()>& work)
{
    try {
        work();
    } catch (const DbError&) {
        // The data module has shown the message.
    }
}

void FaturaFormLogic::KomutCalistir(int tag, int selectedRow)
{
    // The side menu offers every command; a switched-off one must not run from there either.
    if (!commandAllowed(tag))
        return;
    quietly([&] {
        switch (tag) {
        case kStokEkle:
            if (m_user.FExtStokEkle)
                GelismisStokEkle();
            else
                StokEkle();
            break;
        case kSatirBilgileri: cmdSatirBilgileri(selectedRow); break;
        case kSatirSil:
            // Without a valid row there is no question. The same test stands in SatirSil, since
            // the lines may have changed by the time the answer comes.
            if (selectedRow >= 0 && selectedRow < m_session.lines().size()) {
                m_ui.ask(kDanisma,
                         m_session.lines()[selectedRow].Cinsi + QStringLiteral("\r\nSilinecek\r\nEmin misiniz?"),
                         [this, selectedRow] { SatirSil(selectedRow); });
            }
            break;
        case kCariBilgileri: m_ui.openCariBilgi(FCariKartNo); break;
        case kFiyatGor: m_ui.openFiyatGor(); break;
        case kSakla: m_session.FaturaSakla(false); break;
        case kCikis: BelgeIptal(); break;
        case kListedenEkle: cmdListedenEkle(); break;
        case kSaklaYazdir: m_session.FaturaSakla(true); break;
        default: break;
        }
    });
}

void FaturaFormLogic::SatirSil(int row)
{
    if (row < 0 || row >= m_session.lines().size())
        return;
    // The removal and the new totals share one guard, so totals are not recomputed after a removal
    // that failed.
    quietly([&] {
        m_session.removeLine(row);
        m_session.ToplamHesapla(true);
    });
}

void FaturaFormLogic::BelgeIptal()
{
    // An empty document has nothing to lose and closes without a question. The argument false
    // marks a close without saving; saved passes true.
    if (m_session.lines().isEmpty()) {
        m_ui.closeForm(false);
        return;
    }
    m_ui.ask(kDanisma, QStringLiteral("Belge Saklanmadı\r\r\nİptal Etmek İstediğinizden\rEmin misiniz?"),
             [this] { m_ui.closeForm(false); });
}

// Gathers afresh, each time a dialog opens, what decides a price, so a changed customer or VAT
// check box counts from the next dialog on. FindCariProtokol fills in ProtokolID.
StockPricing FaturaFormLogic::pricing()
{
    StockPricing p;
    p.FaturaType = m_kind.kind;
    p.FiyatGrubu = m_session.FCariKart.FFiyatGrubu;
    FindCariProtokol(m_dm, m_session.FCariKart.FKartNo, p.ProtokolID);
    p.KDVDahil = m_session.fields.KDVCheck;
    p.FKur = DocumentSession::FKur;
    p.FDovizName = DocumentSession::FDovizName();
    return p;
}

void FaturaFormLogic::StokEkle()
{
    m_ui.openStokSec(pricing(), [this](int birimKartNo) {
        quietly([&] { m_session.StokEkleTamam(birimKartNo); });
        // With continuous entry the picker opens again after each choice, and a key of 0 or below
        // ends the round. The separate guard means that it reopens even when adding the last unit
        // failed with a DbError.
        if (birimKartNo > 0 && m_user.FSurekliGiris)
            quietly([&] { StokEkle(); });
    });
}

void FaturaFormLogic::GelismisStokEkle()
{
    m_ui.openExtStokEkle(pricing(), [this](const TFaturaSatirObject& line) {
        quietly([&] { m_session.GelismisStokEkleTamam(line); });
        // No key tells a cancel here, so each line handed back opens the dialog again while
        // continuous entry is on.
        if (m_user.FSurekliGiris)
            quietly([&] { GelismisStokEkle(); });
    });
}

void FaturaFormLogic::cmdListedenEkle()
{
    StokListOptions options;
    options.pricing = pricing();
    options.FCariKart = m_session.FCariKart;
    m_ui.openStokList(options, m_user.FBasitTopluGiris, [this](const QList<TSiparisObject>& basket) {
        quietly([&] { m_session.SepettenEkle(basket); });
    });
}

void FaturaFormLogic::cmdSatirBilgileri(int row)
{
    if (row < 0 || row >= m_session.lines().size())
        return;
    SatirBilgiOptions options;
    options.FFaturaType = m_kind.kind;
    options.FKDVDahilFiyat = m_user.FKDVDahilFiyat;
    // Card prices concern the row only when this kind of document takes a card commission and a
    // card amount above 0 has been entered.
    options.FKKFiyat = m_kind.cardCommission && m_session.fields.krediKartEdit > 0;
    options.FKur = DocumentSession::FKur;
    m_ui.openSatirBilgi(m_session.lines()[row], options,
                        [this, row](const TFaturaSatirObject& line) { SatirBilgiTamam(row, line); });
}

void FaturaFormLogic::SatirBilgiTamam(int row, const TFaturaSatirObject& line)
{
    // The dialog edited a copy, and the index may point to another line by now. When the SiraNo at
    // that index differs, the edit is dropped rather than written over the wrong line.
    if (row >= m_session.lines().size() || m_session.lines()[row].SiraNo != line.SiraNo)
        return;
    quietly([&] {
        m_session.setLine(row, line);
        // Recomputing writes the line's discount and tax amounts, so it must come before
        // TempSatirSakla for the stored row to carry the new ones.
        m_session.ToplamHesapla(true);
        m_session.TempSatirSakla(row);
        m_session.ToplamHesapla(true);
    });
}

void FaturaFormLogic::SpeedButton10Click()
{
    m_ui.openTahsilat(FCariKartNo, FLongitude, FLatitude);
}

void FaturaFormLogic::SpeedButton11Click(int selectedRow)
{
    if (selectedRow < 0 || selectedRow >= m_session.lines().size())
        return;
    const TFaturaSatirObject& line = m_session.lines()[selectedRow];
    m_ui.openSatisFiyatlari(m_session.FCariKart.FKartNo, line.BirimID, line.Cinsi);
}

void FaturaFormLogic::SpeedButton12Click()
{
    m_ui.openKamera([this](const QStringList& codes) { quietly([&] { m_session.KameraBarkodEkle(codes); }); });
}

// --- Payments --------------------------------------------------------------------

double FaturaFormLogic::BelgeBakiyesi() const
{
    // FBakiye is the balance without this document, so its total is added once, with the sign of
    // its kind: 100 and a total of 31.60 with sign 1 give 131.60.
    return RoundToDecimals(2, m_session.FCariKart.FBakiye + m_kind.projectedSign * m_session.totals().FFaturaTutari);
}

// Fills the other payment field with what the typed one leaves open, if the user's setting asks
// for it. Both parameters refer to the session's own fields, so ToplamHesapla sees the new amount
// at once. A card amount can change the prices and with them the total, hence the second round;
// balanceAgain decides whether that round takes the new balance or keeps the first.
void FaturaFormLogic::completePayments(double& other, const double& self, bool balanceAgain)
{
    quietly([&] {
        double balance = BelgeBakiyesi();
        for (int run = 0; run < 2; ++run) {
            if (run == 1 && balanceAgain)
                balance = BelgeBakiyesi();
            // With a balance of 150, a payment of 100 leaves 50 for the other field, and one of
            // 200 leaves 0, never a negative amount.
            if (m_user.FFaturaTahsilatTamamla)
                other = std::max(0.0, balance - self);
            m_session.ToplamHesapla(true);
        }
    });
}

void FaturaFormLogic::nakitEditChange()
{
    DocumentSession::Fields& f = m_session.fields;
    // While cash is being typed, both rounds use the balance from before the recalculation;
    // nakitEditExit takes the changed one into account.
    completePayments(f.krediKartEdit, f.nakitEdit, false);
}

void FaturaFormLogic::nakitEditExit()
{
    DocumentSession::Fields& f = m_session.fields;
    completePayments(f.krediKartEdit, f.nakitEdit, true);
}

void FaturaFormLogic::krediKartEditChange()
{
    DocumentSession::Fields& f = m_session.fields;
    // The roles are swapped: the card amount is the typed one and cash takes the rest.
    completePayments(f.nakitEdit, f.krediKartEdit, true);
}

void FaturaFormLogic::krediKartEditExit()
{
    DocumentSession::Fields& f = m_session.fields;
    completePayments(f.nakitEdit, f.krediKartEdit, true);
}

} // namespace vl::client
