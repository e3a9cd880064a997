// Connection, settings, the counts that open a download and the editors'
// lists of the 4M1A adapter.

#include "Tvl4m1ADM.h"

#include "FourM1aDownloadSql.h"

#include "adapters/base/BaseFunctions.h"
#include "adapters/base/SqlText.h"
#include "records/RecordLayouts.h"
#include "records/RecordStream.h"
#include "settings/IniFile.h"

#include <QRegularExpression>
#include <QtGlobal>

namespace vl::server {

namespace {

// A NULL and a column name the row does not have both give 0, so a misspelt name shows up as an
// empty count and not as an error.
qint32 intColumn(const QSqlRecord& row, const char* name)
{
    return row.value(QLatin1String(name)).toInt();
}

} // namespace

Tvl4m1ADM::Tvl4m1ADM(const QString& exeDir)
    : TvlUniversalDataMod(exeDir)
{
}

void Tvl4m1ADM::readExtraOptions(const vl::IniFile& I)
{
    TvlUniversalDataMod::readExtraOptions(I);
    m_vendorLib = I.value(QStringLiteral("GENEL"), QStringLiteral("VENDORLIB"));
}

// Settings are checked before the connection is opened, so a bad column name stops the adapter
// without touching the database.
void Tvl4m1ADM::ConnectToDB()
{
    m_filters = FourM1aFilters::fromSettings(FReadCariField, FReadCariFilter, FReadStokField, FReadStokFilter);
    // The column comes from the settings file and goes into a query's text.
    static const QRegularExpression column(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    // An empty setting is allowed. Otherwise the name needs a letter or underscore first, then up
    // to 62 letters, digits or underscores: OZELKOD1 passes, 1KOD and OZEL KOD do not.
    if (!FPrimDisiCariField.isEmpty() && !column.match(FPrimDisiCariField).hasMatch())
        throw AdapterError(QStringLiteral("[PRIMDISICARI] FIELD '%1' is not a column name of FIRMALAR")
                               .arg(FPrimDisiCariField.left(64)));
    m_primDisiCariField = FPrimDisiCariField;
    // Without a database name this returns quietly and unconnected, though the filters and the
    // column are already set.
    if (FDatabaseName.isEmpty())
        return;
    if (!m_vendorLib.isEmpty())
        qWarning("[GENEL] VENDORLIB is not used: the Firebird client library is the one the Qt driver is built with");
    connectWith(settingsConnection());
}

void Tvl4m1ADM::StartSend(QByteArray& S)
{
    // The counts use m_filters, so ConnectToDB has to run first.
    const QueryRows rows = openQ(FourM1aDownloadSql::counts(m_filters));
    if (rows.empty())
        throw AdapterError(QStringLiteral("the 4M1A database returned no counts"));
    const QSqlRecord& counts = rows.front();

    // Starts from zeroes so that a field not assigned below goes to the device as 0.
    auto data = records::zeroed<records::TSendData>();
    data.FCari = intColumn(counts, "FCARI");
    data.FStok = intColumn(counts, "FSTOK");
    data.FPicture = 0;
    data.FBirim = intColumn(counts, "FBIRIM");
    data.FPersonel = intColumn(counts, "FPERSONEL");
    data.FDepo = intColumn(counts, "FDEPO");
    data.FKasa = intColumn(counts, "FKASA");
    data.FBanka = intColumn(counts, "FBANKA");
    data.FKartAnlasma = 0;
    data.FYeniKayit = 1;
    // Fills in the device options last, and the finished record is appended to whatever S already
    // holds.
    setDeviceOptions(data, creditCardCommission(FKrediKartKomisyon));
    records::appendRecord(S, data);
}

QString Tvl4m1ADM::SelectCariSQL(const QString& EID, bool isNot)
{
    return FourM1aDownloadSql::selectCari(sqlKeyList(EID, QStringLiteral("customer")), isNot);
}

QString Tvl4m1ADM::ReadCariSQL(const QString& EID)
{
    return FourM1aDownloadSql::readCari(sqlKeyList(EID, QStringLiteral("customer")));
}

QString Tvl4m1ADM::SelectPersonelSQL()
{
    return FourM1aDownloadSql::selectPersonel();
}

// The argument is ignored: every value gives the same query.
QString Tvl4m1ADM::SelectStokSQL(qint32)
{
    return FourM1aDownloadSql::selectStok();
}

} // namespace vl::server
