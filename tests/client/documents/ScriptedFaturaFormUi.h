/*
 * Stands in for the form's window: each call returns at once and leaves what a test needs in
 * public members. A test drives the form logic, reads those members, then plays the user by
 * calling a stored callback such as stokSec, basket, lineEdited or printClosed. The lists keep the
 * calls in order, while pricing, the options and the callbacks hold the latest call's values and
 * are overwritten by the next one. Some windows drop their callback, so a test can see them open
 * but not answer them.
 */
#pragma once

// The document entry form's window as a script: messages are recorded as
// "title|text", questions with their OK action (answered by the test), the
// dialogs and screens opened with what they were given and their callbacks,
// the prints asked for, the OnOkClick calls and the end of the form.

#include "client/documents/FaturaFormUi.h"

#include <QStringList>

#include <optional>
#include <utility>

namespace vl::test {

class ScriptedFaturaFormUi : public vl::client::FaturaFormUi {
public:
    using TFaturaSatirObject = vl::client::TFaturaSatirObject;
    using TFaturaType = vl::client::TFaturaType;
    using StockPricing = vl::client::StockPricing;
    using StokListOptions = vl::client::StokListOptions;
    using TSiparisObject = vl::client::TSiparisObject;
    using SatirBilgiOptions = vl::client::SatirBilgiOptions;
    using TStokKart = vl::client::TStokKart;
    using KampanyaSecim = vl::client::KampanyaSecim;

    // onOk runs when the test calls it; leaving it alone plays a refused question. The title is
    // not kept.
    struct Question {
        QString text;
        Action onOk;
    };

    void message(const QString& title, const QString& text) override { messages.append(title + '|' + text); }
    void ask(const QString&, const QString& text, Action onOk) override { questions.append({text, std::move(onOk)}); }
    void openStokSec(const StockPricing& pricing, std::function<void(int)> onOk) override
    {
        opened.append(QStringLiteral("TstokSecFrm"));
        this->pricing = pricing;
        stokSec = std::move(onOk);
    }
    // Shares pricing with openStokSec, so the last entry of opened tells which window set it.
    void openExtStokEkle(const StockPricing& pricing, std::function<void(const TFaturaSatirObject&)>) override
    {
        opened.append(QStringLiteral("TextStokEkleFrm"));
        this->pricing = pricing;
    }
    void openStokList(const StokListOptions& options, bool basit,
                      std::function<void(const QList<TSiparisObject>&)> onOk) override
    {
        // Both list windows fill the same listOptions and basket; the name recorded here is what
        // tells them apart.
        opened.append(basit ? QStringLiteral("TbasitTopluGirisForm") : QStringLiteral("TstokListFrm"));
        listOptions = options;
        basket = std::move(onOk);
    }
    void openKamera(std::function<void(const QStringList&)>) override { opened.append(QStringLiteral("Kamera")); }
    void openSatirBilgi(const TFaturaSatirObject& line, const SatirBilgiOptions& options,
                        std::function<void(const TFaturaSatirObject&)> onOk) override
    {
        opened.append(QStringLiteral("TsatirBilgiFrm"));
        editedLine = line;
        satirBilgi = options;
        lineEdited = std::move(onOk);
    }
    void openYeniStok(std::function<void(const TStokKart&)>) override
    {
        opened.append(QStringLiteral("TyeniStokForm"));
    }
    void openKampanyaSec(const KampanyaSecim&, std::function<void(int)>) override
    {
        opened.append(QStringLiteral("TkampanyaSecForm"));
    }
    void openCariBilgi(int kartNo) override { opened.append(QStringLiteral("TcariBilgiForm %1").arg(kartNo)); }
    void openFiyatGor() override { opened.append(QStringLiteral("TfiyatGorFrm")); }
    void openTahsilat(int kartNo, double, double) override
    {
        opened.append(QStringLiteral("TtahsilatForm %1").arg(kartNo));
    }
    void openSatisFiyatlari(int cariID, int birimID, const QString& cinsi) override
    {
        // cinsi goes in last, so a percent sign inside it is not taken for the place of a later
        // argument.
        opened.append(QStringLiteral("TstokSatisFiyatlariForm %1 %2 %3").arg(cariID).arg(birimID).arg(cinsi));
    }
    void openPrintDialog(int kartNo, TFaturaType kind, Action onClosed) override
    {
        prints.append({kartNo, kind});
        // Two prints leave two entries in prints but one callback, the later one.
        printClosed = std::move(onClosed);
    }
    void documentSaved() override { ++okClicks; }
    void closeForm(bool saved) override { closed = saved; }

    QStringList messages;
    QList<Question> questions;
    QStringList opened;
    StockPricing pricing;
    std::function<void(int)> stokSec;
    StokListOptions listOptions;
    std::function<void(const QList<TSiparisObject>&)> basket;
    TFaturaSatirObject editedLine;
    SatirBilgiOptions satirBilgi;
    std::function<void(const TFaturaSatirObject&)> lineEdited;
    QList<std::pair<int, TFaturaType>> prints;
    Action printClosed;
    int okClicks = 0;
    // Unset until closeForm, so a form still open differs from one closed without saving (false).
    std::optional<bool> closed;
};

} // namespace vl::test
