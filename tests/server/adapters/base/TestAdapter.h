#pragma once

// A small ERP adapter over a real embedded Firebird database, for the tests
// of the adapter base. Its "ERP" is one table of documents, FATURA; its
// trade-document import builds a script and runs the common import flow.

#include "TempFirebird.h"

#include "adapters/base/TvlUniversalDataMod.h"

#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace vl::test {

class TestAdapter : public vl::server::TvlUniversalDataMod {
public:
    using TvlUniversalDataMod::TvlUniversalDataMod;

    QString erpName() const override { return QStringLiteral("TEST"); }
    vl::server::ErpDialect dialect() const override { return vl::server::ErpDialect::Firebird; }
    QString componentName() const override { return QStringLiteral("vlTestDM"); }
    void readExtraOptions(const vl::IniFile& I) override;
    void ConnectToDB() override;
    void ReadFatura(vl::server::TFaturaTip tip, const QByteArray& S) override;
    bool checkVLBelgeExist(qint32 modul, qint32 personel, qint32 Cari, const QDateTime& Tarih, double Tutar) override;

    // How ReadFatura runs the import flow; with LogInScript its script
    // carries the log row.
    DuplicateRule rule = DuplicateRule::LogAndErp;
    bool checkAlways = false;

    // What the tests look at.
    QString extraOption;
    int erpLookups = 0;
    bool checkBelge() const { return FCheckBelge; }
    using TvlUniversalDataMod::conn;
    using TvlUniversalDataMod::DuplicateRule;
    using TvlUniversalDataMod::importDocument;
    using TvlUniversalDataMod::ImportOutcome;
    using TvlUniversalDataMod::ImportScript;
    using TvlUniversalDataMod::vlDataInsert;
};

// A program folder with VELMORA.DAT, an embedded Firebird database holding
// the extra tables and FATURA, and a connected TestAdapter on it. The clock
// stands at 3 March 2024 14:05:09 until a test moves it.
class AdapterWorld {
public:
    explicit AdapterWorld(const QMap<QString, QString>& settings = {});
    ~AdapterWorld();

    QString programDir() const { return m_dir.path(); }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }
    TestAdapter& adapter() { return *m_adapter; }
    TempFirebird& fb() { return m_fb; }
    void setNow(const QDateTime& now);

    // The first column of the first row; fails the test on error.
    QVariant scalar(const QString& sql);
    // Files below a folder of the program folder, as relative paths, sorted.
    QStringList files(const QString& relative) const;
    QString readText(const QString& relative) const;

private:
    QTemporaryDir m_dir;
    TempFirebird m_fb;
    std::unique_ptr<TestAdapter> m_adapter;
};

// "SECTION/KEY" -> value pairs written into VELMORA.DAT in dir.
void writeSettings(const QString& dir, const QMap<QString, QString>& settings);

} // namespace vl::test
