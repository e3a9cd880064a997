// The base behaviour of the operations that each ERP adapter fills in:
// abstract ones fail naming the operation, the others answer empty.

#include "adapters/base/TvlUniversalDataMod.h"

#include "adapters/base/ExtraTableChecker.h"
#include "adapters/base/QtErpConnection.h"
#include "records/SmallAnswers.h"

namespace vl::server {

// Runs two steps in a fixed order: the tables under the computed prefix first, then the column
// hook. If checkExtraTablesAt throws, checkExtraColumns is not reached, so an override of the hook
// may count on the table check having finished.
void TvlUniversalDataMod::checkExtraTable(bool periodPrefix, const std::function<void(const QString&)>& log)
{
    // The second argument is fixed to true, and only the first follows the caller. The base
    // GetTablePrefix ignores both and gives an empty prefix, so an adapter with prefixed tables
    // has to override it for this check to look in the right place.
    checkExtraTablesAt(GetTablePrefix(periodPrefix, true), log);
    checkExtraColumns();
}

// Takes the prefix as an argument instead of computing it, so the same check can be run for a
// prefix other than the one checkExtraTable derives.
void TvlUniversalDataMod::checkExtraTablesAt(const QString& prefix, const std::function<void(const QString&)>& log)
{
    // The checker needs the database handle that only a QtErpConnection offers. The pointer form
    // of dynamic_cast gives null for another kind of connection, which becomes an AdapterError
    // before the checker is built.
    auto* qtConnection = dynamic_cast<QtErpConnection*>(&conn());
    if (!qtConnection)
        throw AdapterError(QStringLiteral("the extra ERP tables can only be checked on a database connection"));
    // The last setting is false for an adapter whose erpName() is exactly LOGO and true for the
    // rest. The comparison is case-sensitive, so changing the spelling of an adapter's name
    // changes how its tables are checked.
    ExtraTableChecker checker(qtConnection->database(), dialect(),
                              {prefix, FSubeTableName, erpName() != QLatin1String("LOGO")}, log);
    checker.CheckTables();
}

// An optional hook: an adapter without settings of its own leaves it alone, and the ini file goes
// unread here.
void TvlUniversalDataMod::readExtraOptions(const vl::IniFile&)
{
}
// Called by checkExtraTable after the tables. An override can signal a problem by throwing, since
// there is no return value and the log callback is not handed on.
void TvlUniversalDataMod::checkExtraColumns()
{
}
QString TvlUniversalDataMod::GetTablePrefixForAracYukleme()
{
    return {};
}
// Ignores both flags. Callers such as checkExtraTable pass the result straight on, so an empty
// string means a name without a prefix, not an error.
QString TvlUniversalDataMod::GetTablePrefix(bool, bool)
{
    return {};
}
// Has no neutral default, because doing nothing would look like a successful connection to the
// caller.
void TvlUniversalDataMod::ConnectToDB()
{
    abstractOperation("ConnectToDB");
}

// Fails before the array is touched, so the caller's bytes are as they were. The same holds for
// the other abstract stream writers in this class.
void TvlUniversalDataMod::CreateStokStream(QByteArray&, qint32)
{
    abstractOperation("CreateStokStream");
}
void TvlUniversalDataMod::CreateBirimStream(QByteArray&, qint32)
{
    abstractOperation("CreateBirimStream");
}
void TvlUniversalDataMod::CreateCariStream(QByteArray&, qint32)
{
    abstractOperation("CreateCariStream");
}
void TvlUniversalDataMod::CreateDepoStream(QByteArray&)
{
    abstractOperation("CreateDepoStream");
}
void TvlUniversalDataMod::CreatePersonelStream(QByteArray&)
{
    abstractOperation("CreatePersonelStream");
}
// Unlike the writers above, this one succeeds without adding bytes. Content already in the array
// stays there, because an empty answer here means nothing appended and not an array that was
// cleared.
void TvlUniversalDataMod::CreateMuadilKodStream(QByteArray&)
{
}
void TvlUniversalDataMod::CreateRenkStream(QByteArray&)
{
}
void TvlUniversalDataMod::CreateDesenStream(QByteArray&)
{
}
void TvlUniversalDataMod::CreateDovizStream(QByteArray&)
{
}
void TvlUniversalDataMod::CreatePictureStream(QByteArray&, qint32)
{
}
// Must be overridden before movements are accepted: a silent default would drop the received bytes
// while the sender believed them stored.
void TvlUniversalDataMod::ReadDepoHareket(TDepoHareketTip, const QByteArray&)
{
    abstractOperation("ReadDepoHareket");
}
void TvlUniversalDataMod::ReadFatura(TFaturaTip, const QByteArray&)
{
    abstractOperation("ReadFatura");
}

// Sets both numbers to -1 so that the caller never reads leftover values. An override has to
// assign both as well, since they are the only result.
void TvlUniversalDataMod::ReadYeniStokLocal(const QByteArray&, qint64& StokNo, qint64& BirimNo)
{
    StokNo = -1;
    BirimNo = -1;
}

// Answers with the record layer's no-key reply instead of an empty stream, so the requester still
// gets something to parse. The reply is appended, which keeps bytes already in OStream.
void TvlUniversalDataMod::ReadYeniStok(const QByteArray&, QByteArray& OStream)
{
    OStream.append(records::noKeyAnswer());
}

// Gives the same reply as ReadYeniStok; an adapter that can create the account replaces it and
// must still append one answer.
void TvlUniversalDataMod::ReadYeniCari(const QByteArray&, QByteArray& OStream)
{
    OStream.append(records::noKeyAnswer());
}

// Returns normally without changing a price, and the caller gets no sign of that. Compare
// changeBirimFiyat, which fails when it is not overridden.
void TvlUniversalDataMod::stokFiyatDegistir(qint32, qint32, const QByteArray&)
{
}
void TvlUniversalDataMod::CreateBankalarStream(QByteArray&)
{
    abstractOperation("CreateBankalarStream");
}
void TvlUniversalDataMod::CreateKasalarStream(QByteArray&)
{
    abstractOperation("CreateKasalarStream");
}
void TvlUniversalDataMod::CreateCariSubelerStream(QByteArray&)
{
}
void TvlUniversalDataMod::CreateEkstreStream(qint32, QByteArray&)
{
    abstractOperation("CreateEkstreStream");
}
void TvlUniversalDataMod::CreateDetayEkstreStream(qint32, QByteArray&)
{
}
void TvlUniversalDataMod::ReadCariIslem(qint32, const QByteArray&)
{
    abstractOperation("ReadCariIslem");
}
// Sending needs an override, while the reading side below has optional start and end hooks. An
// adapter that only receives can therefore leave StartRead and EndRead as they are.
void TvlUniversalDataMod::StartSend(QByteArray&)
{
    abstractOperation("StartSend");
}
void TvlUniversalDataMod::StartRead()
{
}
void TvlUniversalDataMod::EndRead()
{
}
void TvlUniversalDataMod::CreateFaturaStream(QByteArray&, const QString&)
{
}
// No return statement follows, here or in the other abstract functions with a result. They depend
// on abstractOperation not coming back, because running off the end of such a function is
// undefined behaviour in C++.
QString TvlUniversalDataMod::CreateAracYuklemeListSQL()
{
    abstractOperation("CreateAracYuklemeListSQL");
}
QString TvlUniversalDataMod::SelectCariSQL(const QString&, bool)
{
    abstractOperation("SelectCariSQL");
}
QString TvlUniversalDataMod::ReadCariSQL(const QString&)
{
    abstractOperation("ReadCariSQL");
}
QString TvlUniversalDataMod::ReadStokSQL(const QString&)
{
    abstractOperation("ReadStokSQL");
}
QString TvlUniversalDataMod::YeniCariKartSQL()
{
    abstractOperation("YeniCariKartSQL");
}
QString TvlUniversalDataMod::SelectPersonelSQL()
{
    abstractOperation("SelectPersonelSQL");
}
QString TvlUniversalDataMod::SelectPersonelPrimSQL()
{
    abstractOperation("SelectPersonelPrimSQL");
}
QString TvlUniversalDataMod::SelectSubePersonelSQL()
{
    abstractOperation("SelectSubePersonelSQL");
}
QString TvlUniversalDataMod::SelectSubePersonelYetkiSQL(qint32)
{
    abstractOperation("SelectSubePersonelYetkiSQL");
}
QString TvlUniversalDataMod::SelectDepoSQL()
{
    abstractOperation("SelectDepoSQL");
}
QString TvlUniversalDataMod::SelectKasaSQL()
{
    abstractOperation("SelectKasaSQL");
}
QString TvlUniversalDataMod::SelectStokSQL(qint32)
{
    abstractOperation("SelectStokSQL");
}
QString TvlUniversalDataMod::SelectBankaSQL()
{
    abstractOperation("SelectBankaSQL");
}
QString TvlUniversalDataMod::SelectSubeSQL(qint32)
{
    abstractOperation("SelectSubeSQL");
}
QString TvlUniversalDataMod::SelectSubeStokSQL()
{
    abstractOperation("SelectSubeStokSQL");
}
QString TvlUniversalDataMod::SelectDistinctStokSQL()
{
    abstractOperation("SelectDistinctStokSQL");
}
QString TvlUniversalDataMod::SelectSubeCariSQL()
{
    abstractOperation("SelectSubeCariSQL");
}
QString TvlUniversalDataMod::SelectSubeBirimSQL()
{
    abstractOperation("SelectSubeBirimSQL");
}
QString TvlUniversalDataMod::SelectSubeMuadilKodSQL()
{
    abstractOperation("SelectSubeMuadilKodSQL");
}
QString TvlUniversalDataMod::SelectSubeSendPersonelSQL()
{
    abstractOperation("SelectSubeSendPersonelSQL");
}
QString TvlUniversalDataMod::SelectSubeSendBankaSQL()
{
    abstractOperation("SelectSubeSendBankaSQL");
}
QString TvlUniversalDataMod::SelectSubeSendKasaSQL()
{
    abstractOperation("SelectSubeSendKasaSQL");
}
QString TvlUniversalDataMod::kasaAdiSQL(qint32)
{
    abstractOperation("kasaAdiSQL");
}
QString TvlUniversalDataMod::kasaSubeAdiSQL(qint32)
{
    abstractOperation("kasaSubeAdiSQL");
}
void TvlUniversalDataMod::CreateEnvanterStream(QByteArray&)
{
}
void TvlUniversalDataMod::CreateFaturaDetayStream(qint32, qint32, QByteArray&)
{
}
void TvlUniversalDataMod::CreateStokHareketTanimStream(QByteArray&)
{
}
// The key is a QVariant, so an adapter may use numeric or text keys. Its override has to turn the
// value into SQL that suits its own key type.
QString TvlUniversalDataMod::FindCariSQL(const QVariant&)
{
    abstractOperation("FindCariSQL");
}

// Writes zero to both discounts, so a caller can use them in a calculation without first asking
// whether the adapter supports discounts.
void TvlUniversalDataMod::FindCariIskonto(qint32, double& Isk1, double& Isk2)
{
    Isk1 = 0;
    Isk2 = 0;
}

QString TvlUniversalDataMod::CreateStokListSQL()
{
    abstractOperation("CreateStokListSQL");
}
QString TvlUniversalDataMod::CreateStokAltGrupSQL(const QString&)
{
    abstractOperation("CreateStokAltGrupSQL");
}
QString TvlUniversalDataMod::CreateStoklarSQL(const QString&)
{
    abstractOperation("CreateStoklarSQL");
}
void TvlUniversalDataMod::SaveDeleteLog(qint32, qint32, double)
{
}
// Has three results, the return value and two references. The failure comes before either
// reference is assigned, so a caller that catches it must not use them.
qint32 TvlUniversalDataMod::FindBirimKartNo(const QString&, qint32&, double&)
{
    abstractOperation("FindBirimKartNo");
}
QString TvlUniversalDataMod::FindPCPOSStokSQL(qint32, qint32, qint32)
{
    abstractOperation("FindPCPOSStokSQL");
}
QString TvlUniversalDataMod::YeniSatisBelgeNo()
{
    abstractOperation("YeniSatisBelgeNo");
}
QString TvlUniversalDataMod::YeniAlisBelgeNo()
{
    abstractOperation("YeniAlisBelgeNo");
}
QString TvlUniversalDataMod::YeniSatisIadeBelgeNo()
{
    abstractOperation("YeniSatisIadeBelgeNo");
}
QString TvlUniversalDataMod::YeniCariGirisBelgeNo()
{
    abstractOperation("YeniCariGirisBelgeNo");
}
qint32 TvlUniversalDataMod::SonBelgeKartNo(qint32, double)
{
    abstractOperation("SonBelgeKartNo");
}
QString TvlUniversalDataMod::BankaKodu(qint32)
{
    abstractOperation("BankaKodu");
}
QString TvlUniversalDataMod::BankaAdi(qint32)
{
    abstractOperation("BankaAdi");
}
QString TvlUniversalDataMod::UserNamesSQL()
{
    abstractOperation("UserNamesSQL");
}
QString TvlUniversalDataMod::SubeUserNamesSQL(const QString&)
{
    abstractOperation("SubeUserNamesSQL");
}
QString TvlUniversalDataMod::SubePersonelAyarSQL(qint32, qint32)
{
    abstractOperation("SubePersonelAyarSQL");
}
double TvlUniversalDataMod::stokBirimFiyat(qint32, qint32)
{
    abstractOperation("stokBirimFiyat");
}
QString TvlUniversalDataMod::uygulamaQuery(qint32)
{
    abstractOperation("uygulamaQuery");
}
// Only the functions from here to uygulamaKalanPuan have harmless defaults; uygulamaQuery just
// above is abstract. An adapter that overrides that one should look at this group too, or saving
// will quietly do nothing.
QString TvlUniversalDataMod::saveuygulama(qint32, qint32, qint32, const QString&, double, const QDateTime&)
{
    return {};
}
void TvlUniversalDataMod::saveuygulamaLink(qint32, qint32, qint32, double, qint32, double, qint32, double, qint32)
{
}
QString TvlUniversalDataMod::uygulamaKalanSQL(qint32, qint32, const QString&, bool, double)
{
    return {};
}
// Zero is a usable amount: a caller that adds or subtracts it gets its own total back.
double TvlUniversalDataMod::uygulamaTutar(const QString&)
{
    return 0;
}
QString TvlUniversalDataMod::readUygulamaID(qint32, const QString&)
{
    return {};
}
void TvlUniversalDataMod::uygulmaKullan(const QString&)
{
}
void TvlUniversalDataMod::uygulmaPuanKullan(qint32, double, qint32)
{
}
// Writes neither reference, so the caller's values stand. A caller must set both before the call,
// unlike with FindCariIskonto, which assigns its results.
void TvlUniversalDataMod::uygulamaKalanPuan(qint32, qint32&, double&)
{
}
QString TvlUniversalDataMod::generateFaturaBarkod(const QString&)
{
    return {};
}
void TvlUniversalDataMod::setFaturaBarkod(qint32, const QString&)
{
}
QString TvlUniversalDataMod::FiyatGorSQL(qint32, qint32, qint32)
{
    abstractOperation("FiyatGorSQL");
}
// The Have functions answer false so that an adapter has to opt in. An override that returns true
// should come with overrides of the operations it announces, whose defaults are empty.
bool TvlUniversalDataMod::HaveSube()
{
    return false;
}
bool TvlUniversalDataMod::HaveLogin()
{
    return false;
}
// False also means a refused login, so an adapter that answers true from HaveLogin has to override
// this too, or no login can succeed.
bool TvlUniversalDataMod::Login()
{
    return false;
}
QString TvlUniversalDataMod::firmaNameSQL()
{
    return {};
}
QString TvlUniversalDataMod::donemNameSQL(qint32)
{
    return {};
}
// Ignores both numbers and names the database already configured, which suits an ERP that keeps
// its companies and periods together. An adapter with one database per company or period has to
// build the name from the arguments.
QString TvlUniversalDataMod::firmaDBName(qint32, qint32)
{
    return FDatabaseName;
}
QString TvlUniversalDataMod::subeSQL()
{
    return {};
}
// Leaves all three references as the caller set them, so they need a value before the call.
void TvlUniversalDataMod::readSubeData(qint32, qint32&, qint32&, qint32&)
{
}
QString TvlUniversalDataMod::selectBirimSQL()
{
    return {};
}
// In the look-ups that return a number, -1 stands for not found. Callers have to test for it
// before using the result as a key.
qint32 TvlUniversalDataMod::FindStokKartNo(qint32)
{
    return -1;
}
QString TvlUniversalDataMod::hizliMenuSQL()
{
    abstractOperation("hizliMenuSQL");
}
// A constant, not a counter: repeated calls give 1 each time. An adapter that needs distinct
// numbers must supply its own source.
qint32 TvlUniversalDataMod::siraNo()
{
    return 1;
}
bool TvlUniversalDataMod::HaveKasaIslem()
{
    return false;
}
QString TvlUniversalDataMod::KasaIslemlerSQL()
{
    return {};
}
void TvlUniversalDataMod::ReadKasaIslem(const QByteArray&)
{
}
bool TvlUniversalDataMod::haveNewCari()
{
    return false;
}
bool TvlUniversalDataMod::haveNewStok()
{
    return false;
}
// Takes the card and drops it without an error. The caller is expected to look at haveNewStok
// first, which is false unless overridden; haveNewCari pairs with addNewCari in the same way.
void TvlUniversalDataMod::addNewStok(const TStokKart&)
{
}
void TvlUniversalDataMod::addNewCari(const TCariKart&, bool)
{
}
qint32 TvlUniversalDataMod::FindCariKartWithTel(const QString&)
{
    return -1;
}
qint32 TvlUniversalDataMod::FindCariKartWithFirmaKodu(const QString&)
{
    return -1;
}
// Overwrites the whole card with a default-built one, so fields from an earlier use of K cannot be
// mistaken for data of this account.
void TvlUniversalDataMod::readCariData(qint32, TCariKart& K)
{
    K = TCariKart{};
}
bool TvlUniversalDataMod::changeBirimFiyat(qint32, double)
{
    abstractOperation("changeBirimFiyat");
}
QString TvlUniversalDataMod::stokDataSQL(qint32)
{
    return {};
}
// Abstract, unlike the two FindCariKart look-ups above that answer -1, so a missing override shows
// up as a failure and not as an unknown account.
qint32 TvlUniversalDataMod::findCariID(const QString&)
{
    abstractOperation("findCariID");
}
void TvlUniversalDataMod::findStokBirimID(const QString&, const QString&, qint32&, qint32&)
{
    abstractOperation("findStokBirimID");
}
void TvlUniversalDataMod::createVadesiGecenFaturaStream(qint32, QByteArray&)
{
}
void TvlUniversalDataMod::checkBarkod(const QString&, const QString&, const QString&, const QString&, double, bool)
{
}
QString TvlUniversalDataMod::talepBaslikSQL()
{
    return {};
}
QString TvlUniversalDataMod::talepDetaySQL()
{
    return {};
}
void TvlUniversalDataMod::talepToDepoHareket(qint32)
{
}
void TvlUniversalDataMod::createTalepFatura(qint32, qint32, QByteArray&)
{
}
QString TvlUniversalDataMod::primListSQL(qint32, qint32)
{
    return {};
}
void TvlUniversalDataMod::primOdeme(qint32, qint32, qint32, double)
{
}
QString TvlUniversalDataMod::ziyaretSQL()
{
    return {};
}
QString TvlUniversalDataMod::GPSDataSQL()
{
    return {};
}
QString TvlUniversalDataMod::LOGDataSQL()
{
    return {};
}
void TvlUniversalDataMod::createStokSatisFiyatlariStream(qint32, qint32, QByteArray&)
{
}
void TvlUniversalDataMod::readStokHareketFromStream(TStokHareketTip, const QByteArray&)
{
}
QString TvlUniversalDataMod::listFaturaBaslikSQL(const QDateTime&)
{
    return {};
}
QString TvlUniversalDataMod::listFaturaDetaySQL(qint32, qint32)
{
    return {};
}
// Appends nothing, so statements the caller has already collected stay in the list and still run
// in their order.
void TvlUniversalDataMod::addKoliListSQL(QStringList&, qint32)
{
}
void TvlUniversalDataMod::PCPOSVISAFiyatDegistir(const QString&, qint32)
{
}
QString TvlUniversalDataMod::firmaNamesSQL()
{
    return {};
}
QString TvlUniversalDataMod::donemNamesSQL()
{
    return {};
}
QString TvlUniversalDataMod::getFirmaName(const QVariant&)
{
    return {};
}
// Has no effect here, so the selection stays as configured; getFirmaName correspondingly answers
// with an empty name.
void TvlUniversalDataMod::setFirmaDonem(const QVariant&, const QVariant&)
{
}
QString TvlUniversalDataMod::faturaBaslikSQL(TFaturaTip, const QVariant&, const QVariant&)
{
    return {};
}
QString TvlUniversalDataMod::faturaDetaySQL(TFaturaTip, const QVariant&, const QVariant&)
{
    return {};
}
// This and the three look-ups below return a QVariant, which lets each adapter hand out keys in
// its own type. Callers should pass the value on without forcing it to an integer.
QVariant TvlUniversalDataMod::FindPersonelID(const QString&)
{
    abstractOperation("FindPersonelID");
}
QVariant TvlUniversalDataMod::FindDepoID(const QString&)
{
    abstractOperation("FindDepoID");
}
QVariant TvlUniversalDataMod::FindStokID(const QString&)
{
    abstractOperation("FindStokID");
}
QVariant TvlUniversalDataMod::FindBirimID(const QString&, const QString&)
{
    abstractOperation("FindBirimID");
}
void TvlUniversalDataMod::createBekleyenSiparis(QByteArray&)
{
}
void TvlUniversalDataMod::readSevkiyat(const QByteArray&)
{
}
// The e-invoice operations from here to saveEFaturaOID are all abstract, so an adapter without
// e-invoices fails at the first one called and leaves no half-finished state from this class.
void TvlUniversalDataMod::updateEFatura(const QString&, const QString&)
{
    abstractOperation("updateEFatura");
}
QString TvlUniversalDataMod::checkEFaturaEmptySQL(const QString&, const QString&)
{
    abstractOperation("checkEFaturaEmptySQL");
}

void TvlUniversalDataMod::updateCariVergiDairesi(const QVariant&, const QString&, const QString&)
{
    abstractOperation("updateCariVergiDairesi");
}

void TvlUniversalDataMod::appendCari(const QString&)
{
    abstractOperation("appendCari");
}
void TvlUniversalDataMod::saveStok(const QString&)
{
    abstractOperation("saveStok");
}
bool TvlUniversalDataMod::EFaturaExists(qint32, qint32, const QString&)
{
    abstractOperation("EFaturaExists");
}
void TvlUniversalDataMod::ReadEFatura(TFaturaTip, const QByteArray&, const QString&)
{
    abstractOperation("ReadEFatura");
}

QString TvlUniversalDataMod::EFaturaListSQL(const QDateTime&, const QDateTime&)
{
    abstractOperation("EFaturaListSQL");
}

// Hands its result back through five separate row sets. None is touched before the failure, and an
// override has to keep their order, since they share one type and a swap would still compile.
void TvlUniversalDataMod::createEFAtSQLS(const QString&, const QVariant&, QueryRows&, QueryRows&, QueryRows&,
                                         QueryRows&, QueryRows&)
{
    abstractOperation("createEFAtSQLS");
}

void TvlUniversalDataMod::saveEFaturaOID(const QString&, const QString&, const QString&, QueryRows&)
{
    abstractOperation("saveEFaturaOID");
}

// Succeeds with nothing appended, so a caller sees the same as for an account list without due
// debts.
void TvlUniversalDataMod::CreateBorcVadesiStream(QByteArray&)
{
}

} // namespace vl::server
