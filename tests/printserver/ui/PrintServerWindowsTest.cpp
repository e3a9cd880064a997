// The print server's windows offscreen: the settings dialog, the designers
// and the template designer's file commands, the tray window's menu.

#include "ChildByName.h"
#include "PrintBlocksForTests.h"
#include "PrintServerFixture.h"
#include "PrintServerUiApp.h"

#include "TayarlarFrm.h"
#include "TemplateDesign.h"
#include "TemplateDesignerForm.h"
#include "TmainForm.h"

#include "core/ui/TurkishDates.h"
#include "printjob/PrintJobClient.h"
#include "settings/IniFile.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

using namespace vl;
using namespace vl::print;
using namespace vl::test;

namespace {

// A file that cannot be opened reads as empty, the same as an empty file, so the tests compare the
// result with text they know to be there.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Records what the designers open instead of showing a window.
struct CapturingWindows : ReportWindows {
    // What the last design() call was given. Each call overwrites it, so a test that expects no
    // designer to open clears title first and checks that it stays empty.
    QString title;
    QByteArray xml;
    QString filePath;
    QStringList fieldTags;
    QStringList functionTags;
    // Collected over the whole test, like previews, so their sizes count the calls.
    QStringList errors;
    // Runs inside design(), after the values above are taken: they show the template as it was
    // opened, whatever the test then does to the design. When empty, design() only records.
    std::function<void(TemplateDesign&)> then;

    std::vector<PreparedReport> previews;

    void preview(const PreparedReport& report) override { previews.push_back(report); }
    void design(TemplateDesign& design) override
    {
        title = design.title();
        xml = design.xml();
        filePath = design.filePath();
        fieldTags = design.fieldTags();
        functionTags = design.functionTags();
        if (then)
            then(design);
    }
    void showError(const QString& message) override { errors.append(message); }
};

class PrintServerWindows : public ::testing::Test {
protected:
    PrintServerFixture fixture;
    CapturingWindows windows;

    // Widgets need a QApplication, so it is made before a test body builds a form; later tests get
    // the same instance.
    void SetUp() override { printServerUiApp(); }

    // The three sample templates, under the names the jobs look for when no key names one.
    void writeSampleTemplates() const
    {
        for (const char* name : {"Etiket.Fr3", "DepoHareket.Fr3", "Fatura.Fr3"})
            fixture.writeFile(QLatin1String(name), PrintServerFixture::sampleTemplate(QLatin1String(name)));
    }

    // The settings are written before the server starts, and the capturing windows are set before
    // the test can open a designer, so no real window appears in their place.
    void start(const QByteArray& settings)
    {
        fixture.writeSettings(settings);
        fixture.start();
        fixture.server().dm().setWindows(&windows);
    }

    // The names come in the order the template holds them, not sorted, so a comparison also checks
    // where the designer puts variables it adds.
    std::vector<QString> variableNames() const
    {
        std::vector<QString> names;
        for (const ReportVariable& v : ReportTemplate::parse(windows.xml).variables)
            names.push_back(v.name);
        return names;
    }
};

} // namespace

TEST_F(PrintServerWindows, SettingsDialogShowsTheTemplatesTheJobsUse)
{
    start({});
    // With the settings file gone, the fields can only be filled from the defaults.
    QFile::remove(fixture.dir() + QStringLiteral("VELMORA.DAT"));
    TayarlarFrm form(fixture.server().dm());
    form.FormShow();
    const QString dir = fixture.dir();
    // Without keys a job takes Etiket.Fr3 in the program folder, and
    // DepoHareket.Fr3 or Fatura.Fr3 in the report folder (the program folder here).
    const std::pair<const char*, const char*> fields[] = {
        {"etiketDizayn", "Etiket.Fr3"},     {"depoDizayn", "DepoHareket.Fr3"}, {"satfatDizayn", "Fatura.Fr3"},
        {"alFatDizayn", "Fatura.Fr3"},      {"satIrsDizayn", "Fatura.Fr3"},    {"alIrsDizayn", "Fatura.Fr3"},
        {"SatFatIadeDizayn", "Fatura.Fr3"}, {"alFatIadeDizayn", "Fatura.Fr3"},
    };
    for (const auto& [name, file] : fields) {
        SCOPED_TRACE(name);
        auto* edit = child<QLineEdit>(&form, name);
        EXPECT_EQ(edit->text(), dir + QLatin1String(file));
        EXPECT_TRUE(edit->isReadOnly());
    }
    // With no printer key, each tab falls back to the default printer. The box is not editable, so
    // a printer can only be picked from the list.
    for (const TayarlarLogic::Tab& t : TayarlarLogic::tabs()) {
        SCOPED_TRACE(t.printerField);
        auto* printer = child<QComboBox>(&form, t.printerField);
        EXPECT_EQ(printer->currentText(), QStringLiteral("Ofis"));
        EXPECT_FALSE(printer->isEditable());
    }
    auto* tabs = form.findChild<QTabWidget*>();
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->count(), 8);
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Satış Faturası"));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Ayarlar"));

    // Shown at its own size, every tab's whole title is in sight.
    form.show();
    // Lets the layout settle first; the tab rectangles measured below depend on it.
    QApplication::processEvents();
    QTabBar* bar = tabs->tabBar();
    for (int i = 0; i < tabs->count(); ++i) {
        SCOPED_TRACE(tabs->tabText(i).toStdString());
        // A tab at least as wide as its title's text does not cut it short. The right edge is then
        // mapped from the tab bar to the form, since a tab may be wide enough and still lie beyond
        // the dialog's edge.
        EXPECT_GE(bar->tabRect(i).width(), bar->fontMetrics().horizontalAdvance(tabs->tabText(i)));
        EXPECT_LE(bar->mapTo(&form, bar->tabRect(i).topRight()).x(), form.width());
    }
    if (const QString dir = qEnvironmentVariable("VL_TEST_GRAB_DIR"); !dir.isEmpty())
        form.grab().save(dir + QStringLiteral("/vlprint-ayarlar.png"));
}

// Two dialogs run one after the other on the same settings file: the first picks a template and
// cancels, the second picks one and saves. The sixteen keys are 2 for ETIKET, 2 for DEPOHAREKET
// and 12 for FATURA, a template and a printer for each of the eight tabs.
TEST_F(PrintServerWindows, KaydetWritesTheSixteenKeysAndIptalNothing)
{
    writeSampleTemplates();
    const QString chosen = fixture.dir() + QStringLiteral("Yeni.fr3");
    fixture.writeFile(QStringLiteral("Yeni.fr3"), PrintServerFixture::sampleTemplate(QStringLiteral("Fatura.Fr3")));
    start("; yazıcı ayarları\r\n[GENEL]\r\nMAXBLOCKMB=8\r\n");
    const QString file = fixture.dir() + QStringLiteral("VELMORA.DAT");
    {
        TayarlarFrm form(fixture.server().dm());
        // Takes the place of the file dialog, which would wait for a user, and gives the same file
        // for whichever field asks.
        form.setFileChooser([&](QWidget*, const QString&) { return chosen; });
        form.FormShow();
        click(&form, "satfatDizaynButton");
        EXPECT_EQ(child<QLineEdit>(&form, "satfatDizayn")->text(), chosen);
        // Read after the template was chosen, so the comparison covers the cancelling itself,
        // while the field already shows a choice that must not reach the file.
        const QByteArray before = readAll(file);
        click(&form, "Button2");
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_EQ(readAll(file), before) << "İptal writes nothing";
    }
    TayarlarFrm form(fixture.server().dm());
    form.setFileChooser([&](QWidget*, const QString&) { return chosen; });
    form.FormShow();
    click(&form, "alIrsDizaynButton");
    click(&form, "Button1");
    EXPECT_EQ(form.result(), QDialog::Accepted);

    IniFile ini(file);
    ini.load();
    // GENEL was in the file before and stays first; the dialog's sections follow it in the order
    // of the tabs.
    EXPECT_EQ(ini.sections(),
              (QStringList{QStringLiteral("GENEL"), QStringLiteral("ETIKET"), QStringLiteral("DEPOHAREKET"),
                           QStringLiteral("FATURA")}));
    EXPECT_EQ(ini.keys(QStringLiteral("ETIKET")), (QStringList{QStringLiteral("DOSYAADI"), QStringLiteral("YAZICI")}));
    EXPECT_EQ(ini.keys(QStringLiteral("DEPOHAREKET")),
              (QStringList{QStringLiteral("DOSYAADI"), QStringLiteral("YAZICI")}));
    EXPECT_EQ(ini.keys(QStringLiteral("FATURA")),
              (QStringList{QStringLiteral("SATISDIZAYN"), QStringLiteral("SATISYAZICI"), QStringLiteral("ALISDIZAYN"),
                           QStringLiteral("ALISYAZICI"), QStringLiteral("SATISIRSALIYEDIZAYN"),
                           QStringLiteral("SATISIRSALIYEYAZICI"), QStringLiteral("ALISIRSALIYEDIZAYN"),
                           QStringLiteral("ALISIRSALIYEYAZICI"), QStringLiteral("SATISIADEDIZAYN"),
                           QStringLiteral("SATISIADEYAZICI"), QStringLiteral("ALISIADEDIZAYN"),
                           QStringLiteral("ALISIADEYAZICI")}));
    // The chosen template is stored with its full path, as the chooser gave it. The untouched
    // SATISDIZAYN below is stored as the bare name, although its field shows a full path too.
    EXPECT_EQ(ini.value(QStringLiteral("FATURA"), QStringLiteral("ALISIRSALIYEDIZAYN")), chosen);
    EXPECT_EQ(ini.value(QStringLiteral("FATURA"), QStringLiteral("SATISDIZAYN")), QStringLiteral("Fatura.Fr3"))
        << "a template not chosen again keeps the name the jobs read";
    EXPECT_EQ(ini.value(QStringLiteral("DEPOHAREKET"), QStringLiteral("DOSYAADI")), QStringLiteral("DepoHareket.Fr3"));
    EXPECT_EQ(ini.value(QStringLiteral("ETIKET"), QStringLiteral("YAZICI")), QStringLiteral("Ofis"));
    // The dialog has no field for this key, and none for the comment on the file's first line:
    // saving must carry both through.
    EXPECT_EQ(ini.value(QStringLiteral("GENEL"), QStringLiteral("MAXBLOCKMB")), QStringLiteral("8"));
    EXPECT_TRUE(readAll(file).startsWith("; yazıcı ayarları"));
}

// Saving writes template keys that were not in the file before. The names it writes must lead a
// job to the same template as the missing keys did, which a real invoice sent through the server
// proves.
TEST_F(PrintServerWindows, SavingUnchangedSettingsWithoutTemplateKeysKeepsInvoicesPrinting)
{
    writeSampleTemplates();
    start("[GENEL]\r\nMAXBLOCKMB=8\r\n");
    TayarlarFrm form(fixture.server().dm());
    form.FormShow();
    click(&form, "Button1");
    ASSERT_EQ(form.result(), QDialog::Accepted);

    const QByteArray block = faturaBlock(2);
    qint64 reply = 0;
    // The client talks to the server over loopback as a real one would. The block is made
    // beforehand because the reply is compared with its size.
    fixture.runAside([&] {
        reply = print::PrintJobClient(QStringLiteral("127.0.0.1"), fixture.port())
                    .send(print::PrintCommandId::PrintFatura, block);
    });
    EXPECT_EQ(reply, block.size());
    // The reply is not taken as the end of printing: the test waits for the log line before it
    // counts the prints. If the wait runs out, the log so far becomes the failure text.
    ASSERT_TRUE(PrintServerFixture::processUntil([&] {
        return fixture.logContains(QStringLiteral("PRINTFATURA from 127.0.0.1: printed on recording:Ofis"));
    })) << fixture.logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(fixture.output().printed().size(), 1u);
}

TEST_F(PrintServerWindows, KaydetRefusesATemplateThatDoesNotExistNamingItsTab)
{
    writeSampleTemplates();
    // tab counts from 0: ALISDIZAYN belongs to the fourth tab, so its case expects 3. A case
    // either stores a bad name in the settings or picks one through a button; a null choose means
    // that nothing is clicked before saving.
    const struct {
        const char* name;
        QByteArray settings;
        const char* choose; // the field whose ellipsis picks a file that is not there
        int tab;
        const char* said;
    } cases[] = {
        {"stored", "[FATURA]\r\nALISDIZAYN=Silinmis.Fr3\r\n", nullptr, 3, "\"Alış Faturası\""},
        {"chosen", {}, "depoDizaynButton", 1, "\"Depo Hareket\""},
        {"outside the report folder", "[FATURA]\r\nSATISIADEDIZAYN=../Fatura.Fr3\r\n", nullptr, 6, "\"Satış İade\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts the server with its own settings and stops it at the end, so a bad
        // name from one case cannot cause the warning of the next.
        start(c.settings);
        const QString file = fixture.dir() + QStringLiteral("VELMORA.DAT");
        const QByteArray before = readAll(file);
        TayarlarFrm form(fixture.server().dm());
        // Names a file that the test never writes. Only the case that clicks a field's button gets
        // to use it.
        form.setFileChooser([&](QWidget*, const QString&) { return fixture.dir() + QStringLiteral("Yok.fr3"); });
        // The dialog is really shown, as the check that it stays open after the refused save would
        // otherwise mean nothing.
        form.show();
        if (c.choose)
            click(&form, c.choose);
        click(&form, "Button1");
        EXPECT_TRUE(form.isVisible()) << "the dialog stays open";
        EXPECT_EQ(readAll(file), before) << "nothing is written";
        // The dialog opens on its first tab, so a match here shows that the refusal moved to the
        // tab with the bad template.
        EXPECT_EQ(child<QTabWidget>(&form, "PageControl1")->currentIndex(), c.tab);
        // The click has already returned while the warning is still up, so the box does not block;
        // the test finds it by name among the form's children and closes it itself.
        auto* warning = child<QMessageBox>(&form, "ayarlarWarning");
        EXPECT_TRUE(warning->text().contains(QString::fromUtf8(c.said))) << warning->text().toStdString();
        EXPECT_TRUE(warning->text().contains(QStringLiteral("bulunamadı")));
        warning->close();
        fixture.stop();
    }
}

TEST_F(PrintServerWindows, TheTemplateChooserShowsTheFilesDatesInTurkish)
{
    // As vlPrint's start-up does.
    TurkishDates::install();
    writeSampleTemplates();
    start({});
    const QString template_ = fixture.dir() + QStringLiteral("Fatura.Fr3");
    // Stays empty if the dialog or the file is never found, and the date comparison at the end
    // then fails.
    QString dateShown;
    // Queued before the click, because the click does not return while the file dialog is open.
    // The timer fires from the dialog's own event loop, reads the list and cancels the dialog,
    // which lets the click return.
    QTimer::singleShot(0, [&] {
        QFileDialog* dialog = nullptr;
        // The test has no pointer to the dialog, so it is looked for among the application's
        // top-level windows; a hidden one does not count.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                dialog = d;
        if (!dialog)
            return;
        // Qt's own file dialog gives its detail list this object name. The row is found by its
        // file name, and column 3 of the same row holds the date modified.
        auto* files = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        // The dialog lists the folder in the background.
        PrintServerFixture::processUntil([&] {
            // The model and root index are asked for again on every try, since rows arrive while
            // the folder is being read.
            const QAbstractItemModel* m = files->model();
            for (int row = 0; row < m->rowCount(files->rootIndex()); ++row)
                if (m->index(row, 0, files->rootIndex()).data().toString() == QLatin1String("Fatura.Fr3")) {
                    dateShown = m->index(row, 3, files->rootIndex()).data().toString();
                    return true;
                }
            return false;
        });
        if (const QString dir = qEnvironmentVariable("VL_TEST_GRAB_DIR"); !dir.isEmpty())
            dialog->grab().save(dir + QStringLiteral("/vlprint-template-chooser.png"));
        dialog->reject();
    });
    TayarlarFrm form(fixture.server().dm());
    // Showing the form fills its fields without a separate FormShow() call: the field already
    // holds the default template when the chooser is cancelled.
    form.show();
    click(&form, "satfatDizaynButton");
    // The day has no leading zero, the month has two digits and the clock runs to 24 hours. The
    // expected text comes from the file's own time, so it does not depend on when the test runs.
    EXPECT_EQ(dateShown, QFileInfo(template_).lastModified().toString(QStringLiteral("d.MM.yyyy HH:mm")));
    EXPECT_EQ(child<QLineEdit>(&form, "satfatDizayn")->text(), template_) << "the chooser was cancelled";
}

TEST_F(PrintServerWindows, AStoredPrinterThatIsNotInstalledStaysChoosable)
{
    // A stored printer that is missing from the installed ones goes in front of them, so saving
    // does not silently swap it for another. One that is installed is not listed twice, and an
    // empty name adds no entry.
    EXPECT_EQ(TayarlarLogic::printerChoices({QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("Eski")),
              (QStringList{QStringLiteral("Eski"), QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(TayarlarLogic::printerChoices({QStringLiteral("A")}, QStringLiteral("A")),
              QStringList{QStringLiteral("A")});
    EXPECT_TRUE(TayarlarLogic::printerChoices({}, QString()).isEmpty());
}

// First the key names a template that does not exist, which opens a new report without a file path
// but with the eight variables. Then it names one that holds two of them, which opens with those
// two set to the samples and the other six added.
TEST_F(PrintServerWindows, EtiketDizaynAddsTheEightVariablesOrSetsTheSamples)
{
    start("[ETIKET]\r\nDOSYAADI=Yok.Fr3\r\n");
    fixture.server().dm().EtiketDizayn();
    EXPECT_EQ(windows.title, QStringLiteral("Etiket Dizayn"));
    EXPECT_TRUE(windows.filePath.isEmpty());
    EXPECT_EQ(variableNames(),
              (std::vector<QString>{QStringLiteral("STOKKODU"), QStringLiteral("CINSI"), QStringLiteral("BIRIMADI"),
                                    QStringLiteral("BARKOD"), QStringLiteral("FIYATI"), QStringLiteral("CARPAN"),
                                    QStringLiteral("KDV"), QStringLiteral("KDVLIFIYAT")}));
    EXPECT_TRUE(windows.functionTags.contains(QStringLiteral("VELMORA: [SayiYaziIle(...)]")));
    EXPECT_TRUE(windows.functionTags.contains(QStringLiteral("VELMORA: [TLYaziIle(...)]")));

    fixture.writeFile(QStringLiteral("Var.Fr3"), R"(<report page="60x40">
      <variable name="KDV" value="18" type="number"/>
      <variable name="STOKKODU" value="ESKI"/>
      </report>)");
    // The key is written without extension and in another case, yet must find Var.Fr3. The server
    // is not restarted, so the designer has to read the settings afresh.
    fixture.writeSettings("[ETIKET]\r\nDOSYAADI=var\r\n");
    fixture.server().dm().EtiketDizayn();
    EXPECT_EQ(windows.filePath, fixture.dir() + QStringLiteral("Var.Fr3"));
    const ReportTemplate t = ReportTemplate::parse(windows.xml);
    // Two variables were there and six are added. The stored KDV of 18 becomes the sample 8, and
    // ESKI becomes STOKKODU, while both keep their places.
    ASSERT_EQ(t.variables.size(), 8u);
    EXPECT_EQ(t.variables[0].name, QStringLiteral("KDV")) << "the template's own order stays";
    EXPECT_EQ(t.variables[0].value.toDouble(), 8);
    EXPECT_EQ(t.variable(QStringLiteral("STOKKODU"))->value, QVariant(QStringLiteral("STOKKODU")));
    EXPECT_EQ(t.variable(QStringLiteral("CINSI"))->value, QVariant(QStringLiteral("CİNSİ")));
    EXPECT_EQ(t.variable(QStringLiteral("BARKOD"))->value, QVariant(QStringLiteral("8691234567890")));
    EXPECT_EQ(t.variable(QStringLiteral("KDVLIFIYAT"))->value.toDouble(), 13.5);
}

TEST_F(PrintServerWindows, TheLabelDesignerKeepsWhatItDoesNotEdit)
{
    // Line ends, a comment, attributes the designer does not read (a font
    // that is the default, "renk"), a no-break space and numbers written
    // the administrator's way.
    const QByteArray stored =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<!-- Raf etiketi, 60 x 40 mm -->\r\n"
        "<report page=\"60x40\" margins=\"2,2,2,2\" font=\"DejaVu Sans\" size=\"8\" renk=\"mavi\">\r\n"
        "  <variable name=\"STOKKODU\" value=\"STOKKODU\"/>\r\n"
        "  <variable name=\"CINSI\" value=\"CİNSİ\"/>\r\n"
        "  <variable name=\"BIRIMADI\" value=\"ADET\"/>\r\n"
        "  <variable name=\"BARKOD\" value=\"8691234567890\"/>\r\n"
        "  <variable name=\"FIYATI\" value=\"12.50\" type=\"number\"/>\r\n"
        "  <variable name=\"CARPAN\" value=\"1\" type=\"number\"/>\r\n"
        "  <variable name=\"KDV\" value=\"8\" type=\"number\"/>\r\n"
        "  <variable name=\"KDVLIFIYAT\" value=\"13.5\" type=\"number\"/>\r\n"
        "  <band kind=\"title\" height=\"36\">\r\n"
        "    <text x=\"0\" y=\"0\" w=\"56\" h=\"8\" size=\"9\" bold=\"1\">[CINSI]\xC2\xA0[BIRIMADI]</text>\r\n"
        "  </band>\r\n"
        "</report>\r\n";
    const QString path = fixture.dir() + QStringLiteral("Raf.Fr3");
    fixture.writeFile(QStringLiteral("Raf.Fr3"), stored);
    start("[ETIKET]\r\nDOSYAADI=Raf.Fr3\r\n");
    // Runs while EtiketDizayn() is opening the designer. The editor alone could not give the
    // stored bytes back: a Qt text document holds no carriage returns, and its plain text turns
    // no-break spaces into ordinary ones. The form therefore has to preserve what the user did not
    // touch.
    windows.then = [&](TemplateDesign& design) {
        TemplateDesignerForm form(design);
        form.setFileChooser([&](QWidget*, bool, const QString&) { return path; });
        auto* edit = child<QPlainTextEdit>(&form, "xmlEdit");
        click(&form, "saveButton");
        EXPECT_EQ(readAll(path), stored) << "opened and saved unchanged";
        // Loads the file again through the chooser, a different way in than the design handed over
        // at the start, and it must keep the bytes just as well.
        click(&form, "openButton");
        click(&form, "saveButton");
        EXPECT_EQ(readAll(path), stored) << "the same file opened with Aç";

        // size="9" stands once in the template, on the text element; the report element has
        // size="8". The editor's search and the byte replacement below therefore change the same
        // place.
        QTextCursor size = edit->document()->find(QStringLiteral("size=\"9\""));
        ASSERT_FALSE(size.isNull());
        size.insertText(QStringLiteral("size=\"10\""));
        click(&form, "saveButton");
        QByteArray edited = stored;
        edited.replace("size=\"9\"", "size=\"10\"");
        EXPECT_EQ(readAll(path), edited) << "only the edit changes";
    };
    fixture.server().dm().EtiketDizayn();
    // Compares the text captured before the edits above were made, not the file, which by now
    // holds size="10".
    EXPECT_EQ(windows.xml, stored) << "the samples are there already: the designer opens the file as stored";

    // What the designer sets changes, and nothing else.
    QByteArray older = stored;
    // Two departures from the samples: KDV is 18 instead of 8, and the last variable's line is
    // gone. Opening must mend both and arrive at the stored bytes exactly, so the added line needs
    // the indent and line end of its neighbours.
    older.replace("name=\"KDV\" value=\"8\"", "name=\"KDV\" value=\"18\"");
    older.replace("  <variable name=\"KDVLIFIYAT\" value=\"13.5\" type=\"number\"/>\r\n", "");
    fixture.writeFile(QStringLiteral("Raf.Fr3"), older);
    // No form is opened this time; only what the designer is handed matters.
    windows.then = nullptr;
    fixture.server().dm().EtiketDizayn();
    EXPECT_EQ(windows.xml, stored);
}

TEST_F(PrintServerWindows, TheDocumentDesignerSavesAnOpenedTemplateAsItIsStored)
{
    // Differs from the label template in what it puts at risk: a byte order mark at the start, no
    // XML declaration, an unknown attribute and no line end after the last tag.
    const QByteArray stored =
        "\xEF\xBB\xBF<report page=\"A5\" yeni=\"1\">\r\n"
        "  <!-- üst bilgi -->\r\n"
        "  <band kind=\"title\" height=\"10\">\r\n"
        "    <text x=\"0\" y=\"0\" w=\"100\" h=\"10\">[Fatura Başlık.BELGENO]\xC2\xA0No</text>\r\n"
        "  </band>\r\n"
        "</report>";
    const QString path = fixture.dir() + QStringLiteral("Satis.Fr3");
    fixture.writeFile(QStringLiteral("Satis.Fr3"), stored);
    start({});
    windows.then = [&](TemplateDesign& design) {
        TemplateDesignerForm form(design);
        form.setFileChooser([&](QWidget*, bool, const QString&) { return path; });
        // This designer starts with a new report, so the file must be opened first; saving then
        // goes to the path it was opened from.
        click(&form, "openButton");
        click(&form, "saveButton");
        EXPECT_EQ(readAll(path), stored);
        auto* edit = child<QPlainTextEdit>(&form, "xmlEdit");
        // Matches only the band's height: the text element writes its own as h="10", which the
        // search does not hit.
        QTextCursor height = edit->document()->find(QStringLiteral("height=\"10\""));
        ASSERT_FALSE(height.isNull());
        height.insertText(QStringLiteral("height=\"12\""));
        click(&form, "saveButton");
        QByteArray edited = stored;
        edited.replace("height=\"10\"", "height=\"12\"");
        EXPECT_EQ(readAll(path), edited);
    };
    fixture.server().dm().FaturaDizayn();
}

TEST_F(PrintServerWindows, DocumentDesignersListTheirDatasetsAndDamagedTemplatesAreShown)
{
    start("[ETIKET]\r\nDOSYAADI=Bozuk\r\n");
    // No template is named for this designer: it opens a new report and lists the tags of its
    // datasets for inserting.
    fixture.server().dm().FaturaDizayn();
    EXPECT_EQ(windows.title, QStringLiteral("Fatura Dizayn"));
    EXPECT_TRUE(windows.fieldTags.contains(QStringLiteral("[Fatura Başlık.TUTARI]")));
    EXPECT_TRUE(windows.fieldTags.contains(QStringLiteral("[Depo Hareket Satır.MIKTARI]")));
    EXPECT_TRUE(ReportTemplate::parse(windows.xml).bands.empty()) << "a new, empty report";

    // Well-formed XML with the wrong root element, so it is refused as a report and not as broken
    // XML. The settings name it without extension; the error names the real file.
    fixture.writeFile(QStringLiteral("Bozuk.Fr3"), "<rapor/>");
    // Still holds the title from the invoice designer. Once cleared, it stays empty only if
    // design() is not called for the damaged template.
    windows.title.clear();
    fixture.server().dm().EtiketDizayn();
    EXPECT_TRUE(windows.title.isEmpty());
    ASSERT_EQ(windows.errors.size(), 1);
    EXPECT_TRUE(windows.errors[0].contains(QStringLiteral("Bozuk.Fr3")));
}

// Takes a new template through its whole round: saved under a chosen name, kept when a broken text
// is refused, opened again and parsed.
TEST_F(PrintServerWindows, TheDesignerSavesOpensAndSavesAgain)
{
    start({});
    const QString path = fixture.dir() + QStringLiteral("Yeni.Fr3");
    windows.then = [&](TemplateDesign& design) {
        TemplateDesignerForm form(design);
        // Answers for both saving and opening; the bool that tells the two apart is not needed, as
        // both use the same file.
        form.setFileChooser([&](QWidget*, bool, const QString&) { return path; });
        auto* edit = child<QPlainTextEdit>(&form, "xmlEdit");
        edit->setPlainText(QString::fromUtf8(R"(<report page="80x50" copies="2">
  <variable name="NOT" value="Özel"/>
  <band kind="title" height="10"><text x="0" y="0" w="70" h="10">[NOT] [Fatura Başlık.BELGENO]</text></band>
</report>)"));
        click(&form, "saveButton");
        EXPECT_EQ(design.filePath(), path) << "a new template is saved as";
        const QByteArray saved = readAll(path);
        EXPECT_EQ(saved, edit->toPlainText().toUtf8());

        // The element is never closed, so the text cannot be parsed and the earlier file must
        // survive the attempt.
        edit->setPlainText(QStringLiteral("<rapor>"));
        click(&form, "saveButton");
        EXPECT_EQ(readAll(path), saved) << "a broken text is not saved";

        click(&form, "openButton");
        EXPECT_EQ(edit->toPlainText().toUtf8(), saved);
        const ReportTemplate t = ReportTemplate::parse(saved);
        EXPECT_EQ(t.copies, 2);
        EXPECT_EQ(t.variable(QStringLiteral("NOT"))->value, QVariant(QStringLiteral("Özel")));
        // Writing a parsed template and parsing it again must give the same text: toXml() loses
        // nothing that it wrote itself.
        EXPECT_EQ(ReportTemplate::parse(t.toXml()).toXml(), t.toXml());
    };
    fixture.server().dm().DepoHareketDizayn();
    EXPECT_EQ(windows.title, QStringLiteral("Depo Hareket Dizayn"));
}

TEST_F(PrintServerWindows, TheDesignerSaysWhatIsWrongWithTheXmlInTurkishWithItsLine)
{
    start({});
    const QString path = fixture.dir() + QStringLiteral("Bozuk.Fr3");
    const struct {
        const char* xml;
        const char* said;
    } cases[] = {
        {"<report>\n  <band kind=\"title\" height=\"10\">\n  <<\n</report>", "satır 3: Beklenmeyen '<'."},
        {"<report>\n  <band kind=\"title\" height=\"10\">\n</report>", "satır 3: "},
        {"<report page=\"A4\">", "satır 1: Belgenin erken sonu."},
    };
    windows.then = [&](TemplateDesign& design) {
        TemplateDesignerForm form(design);
        form.setFileChooser([&](QWidget*, bool, const QString&) { return path; });
        // Answers any question about the unsaved broken text, so that no message box waits for a
        // user.
        form.setUnsavedQuestion([](QWidget*) { return TemplateDesignerForm::UnsavedAnswer::Discard; });
        for (const auto& c : cases) {
            SCOPED_TRACE(c.xml);
            child<QPlainTextEdit>(&form, "xmlEdit")->setPlainText(QString::fromUtf8(c.xml));
            click(&form, "saveButton");
            const QString said = child<QLabel>(&form, "errorLabel")->text();
            // The message must begin with what was being read and hold the line with Qt's reason
            // in Turkish; checking both parts shows that neither the prefix nor the translation is
            // missing.
            EXPECT_TRUE(said.startsWith(QStringLiteral("rapor şablonu, ")) && said.contains(QString::fromUtf8(c.said)))
                << said.toStdString();
            // The chooser offers this path for the new template, and no case may have created the
            // file, so a refused text does not even leave an empty one behind.
            EXPECT_FALSE(QFile::exists(path)) << "a broken text is not saved";
        }
    };
    fixture.server().dm().DepoHareketDizayn();
}

TEST_F(PrintServerWindows, KapatAsksBeforeThrowingAwayUnsavedEdits)
{
    start({});
    const QString path = fixture.dir() + QStringLiteral("Depo.Fr3");
    const QByteArray first = R"(<report page="80x50"><band kind="title" height="10"/></report>)";
    windows.then = [&](TemplateDesign& design) {
        using Answer = TemplateDesignerForm::UnsavedAnswer;
        // One answer to the question and what must follow. Only Save changes the file; only Stay
        // keeps the window open.
        struct Case {
            const char* name;
            Answer answer;
            bool closes;
            QByteArray saved; // the file afterwards
        };
        const QByteArray edited = R"(<report page="90x50"><band kind="title" height="10"/></report>)";
        const Case cases[] = {
            {"stay", Answer::Stay, false, first},
            {"throw away", Answer::Discard, true, first},
            {"save", Answer::Save, true, edited},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Written anew for every case, so each starts from the same file whatever the case
            // before it saved.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(first);
            f.close();
            TemplateDesignerForm form(design);
            form.setFileChooser([&](QWidget*, bool, const QString&) { return path; });
            int asked = 0;
            // Counts the questions as well as answering them, which is how the test tells a silent
            // close from one that asked.
            form.setUnsavedQuestion([&](QWidget*) {
                ++asked;
                return c.answer;
            });
            // Gives the editor a text that matches its file. Closing right away must therefore go
            // through without a question, which is checked before anything is typed.
            click(&form, "openButton");
            form.show();
            click(&form, "closeButton");
            EXPECT_EQ(asked, 0) << "nothing edited, nothing asked";
            EXPECT_FALSE(form.isVisible());

            // Closing only hid the form, so the same one is shown again with its text and its file
            // path still in place.
            form.show();
            // Typed over the whole text, as the user would.
            auto* edit = child<QPlainTextEdit>(&form, "xmlEdit");
            // Replacing the selection goes through the text cursor and counts as an edit, which is
            // what makes the form ask.
            edit->selectAll();
            edit->insertPlainText(QString::fromUtf8(edited));
            click(&form, "closeButton");
            EXPECT_EQ(asked, 1);
            EXPECT_EQ(form.isVisible(), !c.closes);
            EXPECT_EQ(readAll(path), c.saved);
        }
    };
    fixture.server().dm().DepoHareketDizayn();
}

TEST_F(PrintServerWindows, TestEtiketShowsASampleLabelInThePreview)
{
    fixture.writeFile(QStringLiteral("Etiket.Fr3"), PrintServerFixture::sampleTemplate(QStringLiteral("Etiket.Fr3")));
    // A label printer is set on purpose: even then the test label must go to the preview and not
    // to the printer.
    start("[ETIKET]\r\nYAZICI=Etiketci\r\n");
    TmainForm form(fixture.server());
    form.DizaynClick(3);
    ASSERT_EQ(windows.previews.size(), 1u);
    std::vector<QString> texts;
    // at() throws when the report has no page, so an empty preview fails the test instead of
    // reading past the end.
    for (const ReportPageItem& i : windows.previews[0].pages.at(0).items)
        texts.push_back(i.text);
    // Looks for whole texts anywhere on the first page; their order and position are left free.
    // The price and the multiplier are checked as printed, with two decimals.
    for (const char* text : {"Cinsi", "Stok Kodu", "KĞ x 2.01", "13.45 TL", "8691234567890"}) {
        SCOPED_TRACE(text);
        EXPECT_NE(std::find(texts.begin(), texts.end(), QString::fromUtf8(text)), texts.end());
    }
    EXPECT_TRUE(fixture.output().printed().empty()) << "the test label is shown, not printed";
}

TEST_F(PrintServerWindows, TheTrayWindowAndItsMenu)
{
    start({});
    TmainForm form(fixture.server());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("VELMORA Print Server"));
    QStringList entries;
    // A separator has no text of its own, so it is written as "-" to make its place part of the
    // comparison.
    for (const QAction* a : child<QMenu>(&form, "PopupMenu1")->actions())
        entries.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(entries,
              (QStringList{QStringLiteral("Ayarlar"), QStringLiteral("-"), QStringLiteral("Dizaynlar"),
                           QStringLiteral("-"), TmainForm::kWebAddress, QStringLiteral("-"), QStringLiteral("Çıkış")}));
    // Separators count as actions, so the submenu's entry is at index 2, after Ayarlar and the
    // first separator.
    QMenu* dizaynlar = child<QMenu>(&form, "PopupMenu1")->actions().at(2)->menu();
    ASSERT_TRUE(dizaynlar);
    QStringList designs;
    for (const QAction* a : dizaynlar->actions())
        designs.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(designs,
              (QStringList{QStringLiteral("Etiket Dizayn"), QStringLiteral("Depo Hareket Dizayn"),
                           QStringLiteral("Fatura Dizayn"), QStringLiteral("-"), QStringLiteral("Test Etiket")}));
    bool exited = false;
    // The form only signals that it should end. The lambda runs directly within OnMenu(), so the
    // flag can be checked as soon as the call returns, without an event loop.
    QObject::connect(&form, &TmainForm::exitRequested, [&] { exited = true; });
    form.OnMenu(1);
    EXPECT_TRUE(exited);
}
