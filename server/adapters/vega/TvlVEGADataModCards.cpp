// VEGA's customer cards made elsewhere (a device's new customer, another
// operation's card), the look-up of a customer by code and the cash desk.

#include "vega/TvlVEGADataMod.h"

#include "vega/VegaCardScripts.h"
#include "vega/VegaSql.h"

#include "records/RecordStream.h"
#include "records/SmallAnswers.h"

namespace vl::server {

// Turns customer cards and cash-desk expenses into SQL batches from VegaCardScripts and runs them
// directly with ExecQuery, not through the import flow. The table names come from tables(), so
// ConnectToDB must have resolved the firm and period first. Only the new-customer path reads a
// result back: the first column of the first row becomes the device's answer.
void TvlVEGADataMod::ReadYeniCari(const QByteArray& S, QByteArray& OStream)
{
    if (S.isEmpty())
        return;
    const auto card = records::readSingleRecord<records::TYeniCariRecord>(S);
    const QueryRows rows = ExecQuery(VegaCardScripts::yeniCari(tables(), card), false);
    bool ok = false;
    const qint64 key = rows.empty() ? 0 : rows.front().value(0).toLongLong(&ok);
    // Without a row ok stays false, and a key of 0 is refused too. OStream is cleared only after
    // this check.
    if (!ok || key < 1)
        throw AdapterError(QStringLiteral("VEGA gave the new customer no key"));
    OStream.clear();
    OStream.append(records::newCustomerKeyAnswer(key));
}

qint32 TvlVEGADataMod::FindCariKartWithFirmaKodu(const QString& FKodu)
{
    // A NULL in DELETED or STATUS counts as a live customer.
    return GetDBValue(QStringLiteral("SELECT IND FROM %1 WHERE ISNULL(DELETED, 0) = 0 AND ISNULL(STATUS, 1) = 1"
                                     " AND FIRMAKODU = %2")
                          .arg(tables().firm("TBLCARI"), VegaSql::text(FKodu)),
                      -1)
        .toInt();
}

void TvlVEGADataMod::addNewCari(const TCariKart& C, bool)
{
    ExecQuery(VegaCardScripts::addNewCari(tables(), C), false);
}

void TvlVEGADataMod::ReadKasaIslem(const QByteArray& S)
{
    if (S.isEmpty())
        return;
    ExecQuery(VegaCardScripts::kasaIslem(tables(), records::readSingleRecord<records::TKasaIslemRecord>(S)), false);
}

} // namespace vl::server
