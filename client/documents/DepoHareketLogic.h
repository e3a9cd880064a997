#pragma once

// The warehouse transfer form without its widgets: a count whose lines move
// from the exit warehouse (cikisDepo) to the entry warehouse (girisDepo),
// chosen by their KOD; stored as a header in TBLDEPOHAREKETBASLIK and lines
// in TBLDEPOHAREKETHAREKET under a new KARTNO (an edited transfer is stored
// again under a new key), in one transaction with the removal of the edited
// version. The count's hooks are not changed. Threads and errors as SayimLogic.

#include "client/documents/SayimLogic.h"

#include <optional>

namespace vl::client {

class DepoHareketLogic : public SayimLogic {
public:
    using SayimLogic::SayimLogic;

    // The stored transfer to load (edit and view).
    int KartNo = 0;
    // The KOD selected in each combo box; empty: none.
    QString cikisDepo;
    QString girisDepo;

    QString caption() const override;
    // The count's set-up, the warehouses (both boxes on the first), then the
    // stored transfer in edit and view mode.
    void FormShow() override;
    // Stores and closes.
    void OnSave() override;
    // "Yazdır": stores; the transfer to print (the newest stored one, 0 when
    // there is none), or nothing when the save failed.
    std::optional<int> yazdir();

    // Every warehouse's KOD, ordered by ACIKLAMA.
    const QStringList& depoKodlari() const { return m_depoKodlari; }

    // Stores the transfer; false after a database error (shown, nothing kept).
    bool DepoHareketSakla();

private:
    void DepoHareketOku();
    int depoKey(const QString& kod);

    QStringList m_depoKodlari;
};

} // namespace vl::client
