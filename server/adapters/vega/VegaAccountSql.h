#pragma once

// The statements of VEGA's reference and account downloads: alternative
// barcodes, currencies, banks, cash boxes, card agreements, stock on hand,
// the statements, a statement entry's document lines, past sale prices and
// the sales a stock request is proposed from. Each result column carries
// the name of the record field it fills. Pure; keys are numbers, texts
// N'...' literals, dates come from the caller.

#include "vega/VegaDownloadSettings.h"

#include <QDate>
#include <QString>

namespace vl::server {

class VegaAccountSql {
public:
    explicit VegaAccountSql(VegaDownloadSettings settings);

    QString muadilKod() const;
    // Each currency with its latest rates dated before `tomorrow` (1 without).
    QString doviz(const QDate& tomorrow) const;
    QString bankalar() const;
    QString kasalar() const;
    QString kartAnlasma() const;
    QString envanter() const;
    QString ekstre(qint32 cariId) const;
    QString detayEkstre(qint32 cariId) const;
    // The lines of a document of kind t (0..3); AdapterError for another kind.
    QString faturaDetay(qint32 t, qint32 islemNo) const;
    QString stokSatisFiyatlari(qint32 cariId, qint32 birimId) const;
    // The day's sales of a salesperson from a warehouse, per unit and card.
    QString talepFatura(const QDate& day, qint32 depoId, qint32 personelId) const;

private:
    VegaDownloadSettings m_s;
};

} // namespace vl::server
