// The base settings read from VELMORA.DAT at creation.

#include "TestAdapter.h"

#include "adapters/base/SqlText.h"
#include "secrets/SecretBox.h"
#include "settings/IniFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

using namespace vl::server;

namespace {

// An adapter that only shows what the base read.
class SettingsProbe : public TvlUniversalDataMod {
public:
    using TvlUniversalDataMod::TvlUniversalDataMod;
    // The name and the dialect only complete the class. What the tests use are the using
    // declarations below, which make fields of the base public here, so that a test can read them
    // directly after creation.
    QString erpName() const override { return QStringLiteral("PROBE"); }
    ErpDialect dialect() const override { return ErpDialect::SqlServer; }

    using TvlUniversalDataMod::FBankaFilterField;
    using TvlUniversalDataMod::FBarkodSeperatorForSayim;
    using TvlUniversalDataMod::FBirimDonustur;
    using TvlUniversalDataMod::FBorcVadesi;
    using TvlUniversalDataMod::FCarifilterField;
    using TvlUniversalDataMod::FCariFilterFldValue;
    using TvlUniversalDataMod::FCheckBelge;
    using TvlUniversalDataMod::FDatabaseName;
    using TvlUniversalDataMod::FDepoID;
    using TvlUniversalDataMod::FDonem;
    using TvlUniversalDataMod::FDonemAdi;
    using TvlUniversalDataMod::FEFatura;
    using TvlUniversalDataMod::FExeDir;
    using TvlUniversalDataMod::FFirma;
    using TvlUniversalDataMod::FFirmaAdi;
    using TvlUniversalDataMod::FGPSDogrulama;
    using TvlUniversalDataMod::FIstenenVadeGunu;
    using TvlUniversalDataMod::FKasaID;
    using TvlUniversalDataMod::FKDVDahilFiyatlar;
    using TvlUniversalDataMod::FKrediKartKomisyon;
    using TvlUniversalDataMod::FKrediKartTahsilatFiyatDegistir;
    using TvlUniversalDataMod::FKrediKartTahsilatFiyatGrubu;
    using TvlUniversalDataMod::FPassword;
    using TvlUniversalDataMod::FPrimDisiCariField;
    using TvlUniversalDataMod::FPrimDisiCariValue;
    using TvlUniversalDataMod::FPrimType;
    using TvlUniversalDataMod::FReadBankaField;
    using TvlUniversalDataMod::FReadBankaFilter;
    using TvlUniversalDataMod::FReadCariField;
    using TvlUniversalDataMod::FReadCariFilter;
    using TvlUniversalDataMod::FReadStokField;
    using TvlUniversalDataMod::FReadStokFilter;
    using TvlUniversalDataMod::FSendDoviz;
    using TvlUniversalDataMod::FSendSevkSiparis;
    using TvlUniversalDataMod::FServer;
    using TvlUniversalDataMod::FSigara;
    using TvlUniversalDataMod::FSubeTableName;
    using TvlUniversalDataMod::FTalepDepo;
    using TvlUniversalDataMod::FTumCariler;
    using TvlUniversalDataMod::FUser;
    using TvlUniversalDataMod::MAXSENDRECCOUNT;
};

using Getter = std::function<QVariant(const SettingsProbe&)>;

// One row drives up to four checks: no settings file, a file without the key, the value in set and
// the text in bad. QVariant lets texts, numbers and flags share one table.
struct KeyCase {
    const char* key; // "SECTION/KEY"
    Getter field;
    QVariant missing; // the default: no file, or the key absent
    const char* set;  // a value in the file
    QVariant read;    // what it reads as
    const char* bad;  // a text that is not a number (integers and flags), or nullptr
};

// Text settings have nullptr as bad, since there is no number to misread. The commission
// KREDIKARTKOMISYONYUZDESI belongs to them: it is kept as the text "2.5" and not converted.
std::vector<KeyCase> keyCases()
{
    // A text that is not wholly an integer gives the default and is not read in part: "12x" gives
    // 128 and not 12, and "1.0" does not set a flag. An empty text counts as unreadable too.
    // CHECKBELGE is on by default, so its bad text "hayır" gives true.
    return {
        {"GENEL/MAXSENDRECORD", [](const SettingsProbe& p) { return p.MAXSENDRECCOUNT; }, 128, "500", 500, "12x"},
        {"GENEL/PRIMTIPI", [](const SettingsProbe& p) { return p.FPrimType; }, -1, "2", 2, "iki"},
        {"GENEL/DEPOID", [](const SettingsProbe& p) { return p.FDepoID; }, "-1", "7", "7", nullptr},
        {"GENEL/KASAID", [](const SettingsProbe& p) { return p.FKasaID; }, "-1", "3", "3", nullptr},
        {"DATABASE/SERVER", [](const SettingsProbe& p) { return p.FServer; }, "", "erp,1433", "erp,1433", nullptr},
        {"DATABASE/USER", [](const SettingsProbe& p) { return p.FUser; }, "", "sa", "sa", nullptr},
        {"DATABASE/DATABASE", [](const SettingsProbe& p) { return p.FDatabaseName; }, "", "VELMORA", "VELMORA",
         nullptr},
        {"DATABASE/FIRMAADI", [](const SettingsProbe& p) { return p.FFirmaAdi; }, "", "Şirket", "Şirket", nullptr},
        {"DATABASE/DONEMADI", [](const SettingsProbe& p) { return p.FDonemAdi; }, "", "2024", "2024", nullptr},
        {"DATABASE/FIRMA", [](const SettingsProbe& p) { return p.FFirma; }, "", "001", "001", nullptr},
        {"DATABASE/DONEM", [](const SettingsProbe& p) { return p.FDonem; }, "", "01", "01", nullptr},
        {"DATABASE/TALEPDEPO", [](const SettingsProbe& p) { return p.FTalepDepo; }, 1, "4", 4, "dört"},
        {"DATABASE/TUMCARILER", [](const SettingsProbe& p) { return p.FTumCariler; }, false, "1", true, "evet"},
        {"DATABASE/BIRIMDONUSTUR", [](const SettingsProbe& p) { return p.FBirimDonustur; }, false, "1", true, "x"},
        {"DATABASE/CHECKBELGE", [](const SettingsProbe& p) { return p.FCheckBelge; }, true, "0", false, "hayır"},
        {"GENEL/KREDIKARTKOMISYONYUZDESI", [](const SettingsProbe& p) { return p.FKrediKartKomisyon; }, "0", "2.5",
         "2.5", nullptr},
        {"GENEL/KREDIKARTTAHSILATFIYATDEGISTIR",
         [](const SettingsProbe& p) { return p.FKrediKartTahsilatFiyatDegistir; }, false, "1", true, "1.0"},
        {"GENEL/KREDIKARTTAHSILATFIYATGRUBU", [](const SettingsProbe& p) { return p.FKrediKartTahsilatFiyatGrubu; }, 1,
         "3", 3, ""},
        {"GENEL/GPSDOGRULAMA", [](const SettingsProbe& p) { return p.FGPSDogrulama; }, 0, "1", 1, "on"},
        {"GENEL/BORCVADESI", [](const SettingsProbe& p) { return p.FBorcVadesi; }, false, "1", true, "evet"},
        {"GENEL/BORCVADEGUNU", [](const SettingsProbe& p) { return p.FIstenenVadeGunu; }, 0, "30", 30, "otuz"},
        {"GENEL/KDVDAHILFIYAT", [](const SettingsProbe& p) { return p.FKDVDahilFiyatlar; }, false, "1", true, "x"},
        {"GENEL/EFATURA", [](const SettingsProbe& p) { return p.FEFatura; }, false, "1", true, "x"},
        {"GENEL/SIGARA", [](const SettingsProbe& p) { return p.FSigara; }, false, "1", true, "x"},
        {"GENEL/SENDSIPARIS", [](const SettingsProbe& p) { return p.FSendSevkSiparis; }, false, "1", true, "x"},
        {"GENEL/SENDDOVIZ", [](const SettingsProbe& p) { return p.FSendDoviz; }, false, "1", true, "x"},
        {"SAYIM/SEPERATOR", [](const SettingsProbe& p) { return p.FBarkodSeperatorForSayim; }, " ", ";", ";", nullptr},
        {"PRIMDISICARI/FIELD", [](const SettingsProbe& p) { return p.FPrimDisiCariField; }, "", "OZELKOD", "OZELKOD",
         nullptr},
        {"PRIMDISICARI/VALUE", [](const SettingsProbe& p) { return p.FPrimDisiCariValue; }, "", "X", "X", nullptr},
        {"GENEL/SUBETABLENAME", [](const SettingsProbe& p) { return p.FSubeTableName; }, "TBLSUBELER", "SUBE", "SUBE",
         nullptr},
    };
}

class AdapterSettings : public ::testing::Test {
protected:
    // An empty map writes nothing, so the adapter meets the folder as it is. All probes of one
    // test share m_dir, which makes the order of the calls matter.
    std::unique_ptr<SettingsProbe> probe(const QMap<QString, QString>& settings)
    {
        if (!settings.isEmpty())
            vl::test::writeSettings(m_dir.path(), settings);
        return std::make_unique<SettingsProbe>(m_dir.path());
    }
    // Reads the raw bytes past the settings reader, so a test sees what is really stored. A file
    // that cannot be opened gives an empty text.
    QString settingsText() const
    {
        QFile f(QDir(m_dir.path()).filePath(QStringLiteral("VELMORA.DAT")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Each test has its own fixture object and so its own folder, which is removed when the test
    // ends.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(AdapterSettings, EveryKeyReadsItsValueItsDefaultWhenMissingAndItsDefaultWhenNotANumber)
{
    // This probe must be created before the next one, which writes a settings file into the same
    // folder. The fields are filled at creation, so it keeps the defaults afterwards.
    const auto none = probe({});
    const auto other = probe({{QStringLiteral("GENEL/UNRELATED"), QStringLiteral("1")}});
    for (const KeyCase& c : keyCases()) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.field(*none), c.missing) << "no settings file";
        EXPECT_EQ(c.field(*other), c.missing) << "key missing";
        // A new folder for each row keeps its value apart from the settings of the other rows.
        QTemporaryDir dir;
        // Values are decoded as UTF-8 because some hold letters outside ASCII, such as "Şirket";
        // the keys are plain ASCII.
        vl::test::writeSettings(dir.path(), {{QString::fromLatin1(c.key), QString::fromUtf8(c.set)}});
        EXPECT_EQ(c.field(SettingsProbe(dir.path())), c.read) << "key set";
        if (c.bad) {
            QTemporaryDir badDir;
            vl::test::writeSettings(badDir.path(), {{QString::fromLatin1(c.key), QString::fromUtf8(c.bad)}});
            EXPECT_EQ(c.field(SettingsProbe(badDir.path())), c.missing) << "not a number";
        }
    }
    // The folder is stored as an absolute path with a slash at the end, so a file name can be
    // appended directly.
    EXPECT_EQ(none->FExeDir, QDir(m_dir.path()).absolutePath() + QLatin1Char('/'));
}

TEST_F(AdapterSettings, AFlagIsSetOnlyByOne)
{
    EXPECT_FALSE(probe({{QStringLiteral("DATABASE/TUMCARILER"), QStringLiteral("2")}})->FTumCariler);
    // 2 is a valid number, so the default does not step in: this flag is true when the key is
    // missing, yet reads false here.
    EXPECT_FALSE(probe({{QStringLiteral("DATABASE/CHECKBELGE"), QStringLiteral("2")}})->FCheckBelge);
}

TEST_F(AdapterSettings, EachFilterOperatorQuotesItsValue)
{
    const QString value = QStringLiteral("O'NEIL");
    // The position in the list is the operator number, from 0 for "starts with" to 9 for "less
    // than"; 10 is past the last operator and gives an empty text. The quote in the value is
    // doubled, O'NEIL becoming O''NEIL, so it cannot end the SQL literal. Operators 6 and 7 do not
    // use the value.
    const QStringList expected{
        QStringLiteral(" LIKE 'O''NEIL%'"),
        QStringLiteral(" LIKE '%O''NEIL'"),
        QStringLiteral(" LIKE '%O''NEIL%'"),
        QStringLiteral(" NOT LIKE '%O''NEIL%'"),
        QStringLiteral(" = 'O''NEIL'"),
        QStringLiteral(" <> 'O''NEIL'"),
        QStringLiteral(" IS NULL"),
        QStringLiteral(" IS NOT NULL"),
        QStringLiteral(" > 'O''NEIL'"),
        QStringLiteral(" < 'O''NEIL'"),
        QString(),
    };
    for (int op = 0; op < expected.size(); ++op) {
        SCOPED_TRACE(op);
        // The function is checked by itself before the settings are, so a failure shows whether
        // the building of the text or the reading of the keys is wrong.
        EXPECT_EQ(FilterOpToSql(op, value), expected.at(op));
        QTemporaryDir dir;
        vl::test::writeSettings(dir.path(),
                                {{QStringLiteral("CARIFILTRE/OP"), QString::number(op)},
                                 {QStringLiteral("CARIFILTRE/FIELD"), QStringLiteral("3")},
                                 {QStringLiteral("CARIFILTRE/VALUE"), value},
                                 {QStringLiteral("STOKFILTRE/OP"), QString::number(op)},
                                 {QStringLiteral("STOKFILTRE/VALUE"), value},
                                 {QStringLiteral("BANKAFILTRE/OP"), QString::number(op)},
                                 {QStringLiteral("BANKAFILTRE/FIELD"), QStringLiteral("2")},
                                 {QStringLiteral("BANKAFILTRE/VALUE"), value}});
        const SettingsProbe p(dir.path());
        EXPECT_EQ(p.FReadCariFilter, expected.at(op));
        EXPECT_EQ(p.FReadCariField, 3);
        EXPECT_EQ(p.FCariFilterFldValue, value);
        EXPECT_EQ(p.FReadStokFilter, expected.at(op));
        // STOKFILTRE has no FIELD in this file, which gives 0 for each operator tried here. With
        // OP -1 the same missing key gives -1, as FilterEdgeCases shows.
        EXPECT_EQ(p.FReadStokField, 0);
        EXPECT_EQ(p.FReadBankaFilter, expected.at(op));
        EXPECT_EQ(p.FReadBankaField, 2);
    }
}

TEST_F(AdapterSettings, FilterEdgeCases)
{
    const auto like = probe({{QStringLiteral("CARIFILTRE/OP"), QStringLiteral("2")},
                             {QStringLiteral("CARIFILTRE/FIELD"), QStringLiteral("1")},
                             {QStringLiteral("CARIFILTRE/VALUE"), QStringLiteral("ABC")}});
    EXPECT_EQ(like->FReadCariFilter, QStringLiteral(" LIKE '%ABC%'"));
    EXPECT_EQ(like->FReadCariField, 1);

    QTemporaryDir dir;
    // Three ways to end without a condition: a null test that has no VALUE, a negative operator
    // and an operator that is not a number. Operator 6 does build " IS NULL" once a VALUE is
    // present, although that text does not contain the value.
    vl::test::writeSettings(dir.path(),
                            {{QStringLiteral("CARIFILTRE/OP"), QStringLiteral("6")},
                             {QStringLiteral("STOKFILTRE/OP"), QStringLiteral("-1")},
                             {QStringLiteral("STOKFILTRE/VALUE"), QStringLiteral("X")},
                             {QStringLiteral("BANKAFILTRE/OP"), QStringLiteral("abc")},
                             {QStringLiteral("BANKAFILTRE/VALUE"), QStringLiteral("X")}});
    const SettingsProbe p(dir.path());
    EXPECT_TRUE(p.FReadCariFilter.isEmpty()) << "IS NULL without a VALUE builds no condition";
    EXPECT_TRUE(p.FReadStokFilter.isEmpty());
    // A negative operator leaves the field at -1, while the unreadable one further down gives 0;
    // neither group has a FIELD.
    EXPECT_EQ(p.FReadStokField, -1);
    EXPECT_TRUE(p.FReadBankaFilter.isEmpty());
    EXPECT_EQ(p.FReadBankaField, 0);
    // These are other members than FReadCariField and FReadBankaField, despite the similar names:
    // here FReadBankaField is 0 and FBankaFilterField is -1.
    EXPECT_EQ(p.FCarifilterField, -1);
    EXPECT_EQ(p.FBankaFilterField, -1);
}

TEST_F(AdapterSettings, AClearPasswordIsRewrittenProtectedAndReadBack)
{
    // The semicolon and the brace have a meaning in INI files or connection strings, so this
    // password also shows that such characters survive storing and reading.
    const auto first = probe({{QStringLiteral("DATABASE/PASSWORD"), QStringLiteral("s3cr;t}")}});
    EXPECT_EQ(first->FPassword, QStringLiteral("s3cr;t}"));
    // Creating the probe has already rewritten the file: the field holds the clear password, the
    // file the form with the ENC1: prefix, and VELMORA.KEY lies beside it.
    const QString stored = settingsText();
    EXPECT_FALSE(stored.contains(QStringLiteral("s3cr;t}")));
    EXPECT_TRUE(stored.contains(QStringLiteral("ENC1:")));
    EXPECT_TRUE(QFile::exists(QDir(m_dir.path()).filePath(QStringLiteral("VELMORA.KEY"))));

    // The second adapter starts from the files the first one left, so it has to recover the
    // password from them. Comparing the whole text would also reveal a second encryption of the
    // same password.
    const SettingsProbe again(m_dir.path());
    EXPECT_EQ(again.FPassword, QStringLiteral("s3cr;t}"));
    EXPECT_EQ(settingsText(), stored) << "a protected password is not rewritten";
}

TEST_F(AdapterSettings, ADamagedPasswordFailsWithoutShowingIt)
{
    // The prefix marks the value as protected, so it must be opened and not taken for a clear
    // password, and what follows it cannot be opened.
    vl::test::writeSettings(m_dir.path(), {{QStringLiteral("DATABASE/PASSWORD"), QStringLiteral("ENC1:AAAA")}});
    try {
        // The settings are read during construction, so the exception has to come from this line;
        // FAIL() is reached only if none is thrown.
        SettingsProbe p(m_dir.path());
        FAIL() << "a damaged password must not be accepted";
    } catch (const AdapterError& e) {
        // The message must name the setting that failed without repeating what is stored for it,
        // since such texts can end up in a log.
        EXPECT_TRUE(e.message().contains(QStringLiteral("password")));
        EXPECT_FALSE(e.message().contains(QStringLiteral("AAAA")));
    }
}

TEST_F(AdapterSettings, CreateLetsTheAdapterReadItsOwnKeys)
{
    vl::test::writeSettings(m_dir.path(), {{QStringLiteral("TEST/EXTRA"), QStringLiteral("ek ayar")}});
    // Built through create() and not by the constructor, as the probes are. While a base
    // constructor runs, C++ does not reach overrides of the derived class, so a step after
    // construction is of use for the adapter's own keys.
    const auto adapter = TvlUniversalDataMod::create<vl::test::TestAdapter>(m_dir.path());
    EXPECT_EQ(adapter->extraOption, QStringLiteral("ek ayar"));
}

TEST_F(AdapterSettings, SaveDataWritesFirmAndPeriodBack)
{
    // The local class gives the test a place inside the hierarchy from which to change the fields
    // and call SaveData().
    class Saver : public SettingsProbe {
    public:
        using SettingsProbe::SettingsProbe;
        void change()
        {
            FFirma = QStringLiteral("002");
            FDonem = QStringLiteral("03");
            SaveData();
        }
    };
    // The returned probe is dropped at once; the call is made for the settings file it writes.
    probe({{QStringLiteral("DATABASE/FIRMA"), QStringLiteral("001")},
           {QStringLiteral("GENEL/KEEP"), QStringLiteral("1")}});
    Saver(m_dir.path()).change();
    // A new probe reads the values from the disk, so the check does not rest on the Saver's
    // memory. The KEEP key shows that saving leaves settings alone that the adapter does not read.
    const SettingsProbe p(m_dir.path());
    EXPECT_EQ(p.FFirma, QStringLiteral("002"));
    EXPECT_EQ(p.FDonem, QStringLiteral("03"));
    EXPECT_TRUE(settingsText().contains(QStringLiteral("KEEP")));
}
