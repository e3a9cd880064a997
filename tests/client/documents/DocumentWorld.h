#pragma once

// A device with stock cards, prices, protocols and campaigns on a real
// database file, and a window script for the document session: what the
// session shows is recorded, and the dialogs it opens wait for the test to
// answer them.

#include "client/core/ClientTestSupport.h"
#include "client/documents/DocumentSession.h"
#include "client/documents/DocumentUi.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <utility>

namespace vl::test {

class ScriptedDocumentUi : public vl::client::DocumentUi {
public:
    struct Question {
        QString title;
        QString text;
        Action onOk;
    };
    struct Offer {
        vl::client::KampanyaSecim picker;
        std::function<void(int)> onOk;
    };

    void message(const QString& title, const QString& text) override;
    void ask(const QString& title, const QString& text, Action onOk) override;
    void openYeniStok(std::function<void(const vl::client::TStokKart&)> onOk) override;
    void openKampanyaSec(const vl::client::KampanyaSecim& picker, std::function<void(int)> onOk) override;
    void saved(int kartNo, bool yazdir) override;

    // "title|text", in order.
    QStringList messages;
    QList<Question> questions;
    QList<std::function<void(const vl::client::TStokKart&)>> yeniStokForms;
    QList<Offer> offers;
    QList<std::pair<int, bool>> saves;
};

// Customers: 10 "MARKET" (lira, protocol 1: campaigns, no price rules), 12
// "ECZANE" (lira, protocol 2: prices include VAT, a fixed 96 for ELM-1 and
// KHV-1, and the same campaigns), 13 "BAKKAL" (no protocol). The dollar at 30
// selling and 29 buying. Scale flag code 27. Card price group 2.
// Stocks (code, name, VAT, prices of groups 1, 2, 3 with VAT as the card says,
// base units on hand):
//   1: ELM-1 ELMA, 20 % included; unit 101 ADET 8690000000011 at 120, 144,
//      132; unit 102 KOLI of 12 8690000000028; 100.
//   2: 12345 ARMUT, 10 % not included; unit 201 KG 2000000012345 at 10, 11,
//      12, also found as ALT-777; 100.
//   3: KHV-1 KAHVE, 20 % included; unit 301 ADET 8690000000035 at 4, 4.8, 5
//      dollars; 100.
//   4: ILC-1 ILAC, 10 %, KOD1 KISITLI: at most 10 on a sale; unit 401
//      8690000000042 at 5; 100.
//   5: AZ-1 AZ, unit 501 8690000000059 at 7; 3.
//   6: SU-1 SU, unit 601 ADET 8690000000066 at 1, unit 602 KOLI of 12
//      8690000000073; 20.
// Campaigns of protocol 1 (31..36) and 2 (41..46): buy 10 ARMUT get 1 ELMA at
// 60; buy 20 ARMUT get 1 KAHVE at sale list 3; buy 5 SU get 1 ARMUT at 10
// less 100 %; a threshold of 0 on ELMA; buy 1 ILAC get 1 ELMA, or 1 KAHVE, at
// sale list 1.
class DocumentWorld {
public:
    DocumentWorld();

    // A new document of kind for customer, set up as the form does.
    std::unique_ptr<vl::client::DocumentSession> open(vl::client::TFaturaType kind, int customer = 13);
    vl::client::TvlDM& dm() { return home.dm(); }
    double number(const QString& sql) { return home.number(sql); }
    void settings(const std::function<void(vl::client::TActiveUser&)>& change) { dm().updateActiveUser(change); }

    ClockAt clock{QDateTime(QDate(2024, 6, 3), QTime(10, 0))};
    ClientHome home;
    ScriptedDocumentUi ui;
};

} // namespace vl::test
