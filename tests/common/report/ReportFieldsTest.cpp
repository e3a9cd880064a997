// Fields of named datasets, report variables and functions in report texts,
// and barcodes laid out.

#include "report/ReportError.h"
#include "report/ReportLayout.h"

#include <gtest/gtest.h>

using namespace vl;

namespace {

// Sample data for all tests here: one header row, a dataset with a field but no rows, and as many
// detail rows as asked for, numbered from 1. The function Kat doubles its argument.
ReportData documentData(int lines)
{
    ReportData d;
    d.defineDataset(QStringLiteral("Fatura Başlık"), {QStringLiteral("BELGENO"), QStringLiteral("TUTARI")});
    d.defineDataset(QStringLiteral("Fatura KDV Matrah"), {QStringLiteral("MATRAH")});
    d.defineDataset(QStringLiteral("Fatura Detay"), {QStringLiteral("CINSI")});
    d.addRow(QStringLiteral("Fatura Başlık"),
             {{QStringLiteral("BELGENO"), QStringLiteral("A-1")}, {QStringLiteral("TUTARI"), 1234.5}});
    for (int i = 1; i <= lines; ++i)
        d.addRow(QStringLiteral("Fatura Detay"), {{QStringLiteral("CINSI"), QStringLiteral("Ürün %1").arg(i)}});
    d.addFunction(QStringLiteral("Kat"), QStringLiteral("VELMORA"),
                  [](const QVariant& v) { return QString::number(v.toDouble() * 2); });
    // The value itself looks like field syntax, which lets a test show that inserted values are
    // not expanded a second time.
    d.setValue(QStringLiteral("HAM"), QStringLiteral("[BELGENO] [[ ]"));
    return d;
}

// Expands one text in a scope. Without variables, dataset and row it acts like a text outside any
// detail band; with them, fields resolve against the given row.
QString expand(const QString& text, const ReportData& d, const std::vector<ReportVariable>* variables = nullptr,
               const QString& dataset = {}, const ReportData::Row* row = nullptr)
{
    return expandReportText(text, ReportScope{d, variables, dataset, row, 1, 1});
}

} // namespace

TEST(ReportFields, NamedDatasetsVariablesAndFunctions)
{
    const ReportData d = documentData(2);
    const std::vector<ReportVariable> variables{{QStringLiteral("STOKKODU"), QStringLiteral("S-9")},
                                                {QStringLiteral("FIYATI"), 12.5}};
    // Index 1 is the second detail row, so its field must read Ürün 2 and not the first row's
    // text.
    const ReportData::Row& row = d.rows(QStringLiteral("Fatura Detay")).at(1);
    struct Case {
        const char* text;
        const char* expected;
    };
    // Names match in any letter case, and a format may follow a colon. A known field of a dataset
    // without rows gives empty text. Kat turns 1234.5 into 2469, the literal 2.25 into 4.5 and the
    // variable 12.5 into 25, with spaces around the argument ignored. A field of the current row
    // works with or without its dataset name.
    const Case cases[] = {
        {"[Fatura Başlık.BELGENO] [fatura başlık.tutarı:#,##0.00]", "A-1 1,234.50"},
        {"[Fatura KDV Matrah.MATRAH]|", "|"},
        {"[STOKKODU] [fiyati:0.00]", "S-9 12.50"},
        {"[Kat(Fatura Başlık.TUTARI)] [KAT(2.25)] [kat( FIYATI )]", "2469 4.5 25"},
        {"[Fatura Detay.CINSI] [CINSI]", "Ürün 2 Ürün 2"},
        {"[HAM]", "[BELGENO] [[ ]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(expand(QString::fromUtf8(c.text), d, &variables, QStringLiteral("Fatura Detay"), &row),
                  QString::fromUtf8(c.expected));
    }
}

TEST(ReportFields, WhatCannotBeFilledIsAnError)
{
    const ReportData d = documentData(2);
    // The first text fails because two rows leave it open which one is meant, whereas the header's
    // single row can be read anywhere. The third shows that field names are checked even when
    // there are no rows to read.
    const char* bad[] = {
        "[Fatura Detay.CINSI]",    // two rows, outside their band
        "[Fatura Başlık.YOK]",     // no such field
        "[Fatura KDV Matrah.YOK]", // no such field, no rows
        "[Yok Dataset.CINSI]",
        "[Topla(1)]", // no such function
        "[STOKKODU]", // no variables here
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(expand(QString::fromUtf8(text), d), ReportError);
    }
}

TEST(ReportFields, FunctionsRegisterOnceAndListWithTheirCategory)
{
    ReportData d = documentData(0);
    // KAT and Kat count as the same name, so the second registration is refused and the first
    // keeps its name and category.
    EXPECT_FALSE(
        d.addFunction(QStringLiteral("KAT"), QStringLiteral("BAŞKA"), [](const QVariant&) { return QString(); }));
    ASSERT_EQ(d.functions().size(), 1);
    EXPECT_EQ(d.functions().at(0).name, QStringLiteral("Kat"));
    EXPECT_EQ(d.functions().at(0).category, QStringLiteral("VELMORA"));
    // Datasets are listed in the order they were defined, not alphabetically.
    EXPECT_EQ(d.datasets(),
              (QStringList{QStringLiteral("Fatura Başlık"), QStringLiteral("Fatura KDV Matrah"),
                           QStringLiteral("Fatura Detay")}));
    // Clearing removes the rows but keeps the definition, so the two fields are still known
    // afterwards.
    d.clearRows(QStringLiteral("fatura başlık"));
    EXPECT_TRUE(d.rows(QStringLiteral("Fatura Başlık")).empty());
    EXPECT_EQ(d.fields(QStringLiteral("Fatura Başlık")).size(), 2);
}

TEST(ReportFields, DetailBandsOfNamedDatasetsAndBarcodes)
{
    const ReportTemplate t = ReportTemplate::parse(R"(<report page="100x150" margins="0,0,0,0">
      <variable name="BARKOD" value="8691234567890"/>
      <band kind="title" height="20"><barcode x="0" y="0" w="60" h="20" type="EAN13"> [BARKOD] </barcode></band>
      <band kind="detail" dataset="Fatura Detay" height="10"><text x="0" y="0" w="90" h="10">[Fatura Detay.CINSI]</text></band>
    </report>)");
    // The title takes 20 in height and three detail rows 10 each, 50 in all, so one page is
    // enough. It holds the barcode first and then the three texts, which makes items[3] the third
    // row.
    const auto pages = layoutReport(t, documentData(3));
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].items.size(), 4u);
    const ReportPageItem& code = pages[0].items[0];
    EXPECT_EQ(code.kind, ReportElement::Kind::Barcode);
    // The spaces around the field in the template are gone, since a barcode takes only its digits.
    EXPECT_EQ(code.text, QStringLiteral("8691234567890"));
    EXPECT_FALSE(code.barcode.bars.empty());
    EXPECT_EQ(pages[0].items[3].text, QStringLiteral("Ürün 3"));

    // Works on a copy with the variable replaced. For 869123456789 the weighted digit sum is 37 +
    // 3 * 31 = 130, so the check digit must be 0 and an ending of 1 has to fail the layout.
    ReportTemplate wrong = t;
    wrong.setVariable(QStringLiteral("BARKOD"), QStringLiteral("8691234567891")); // wrong check digit
    EXPECT_THROW(layoutReport(wrong, documentData(0)), ReportError);
}
