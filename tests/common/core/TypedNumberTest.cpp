// The one rule of numbers typed by a person: a ',' or '.' typed into an entry
// field is the decimal point, once; a refused keystroke is counted (the field
// says so); a whole text from elsewhere reads ',' as grouping only beside a
// '.', and as the decimal point alone; anything else is no number.

#include "core/TypedNumber.h"
#include "core/TypedNumberDoubt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using vl::TypedNumber;
using vl::TypedNumberDoubt;

namespace {

struct Typed {
    QString text;
    int refused = 0;
};

// Types text one key at a time into an empty field of this kind.
Typed typeKeys(const QString& keys, TypedNumber::Kind kind)
{
    Typed field;
    for (const QChar key : keys) {
        if (const std::optional<QString> next = TypedNumber::entryText(field.text + key, kind))
            field.text = *next;
        else
            ++field.refused;
    }
    return field;
}

constexpr double kNone = NAN; // refused

void expectNumber(const std::optional<double>& got, double expected)
{
    if (std::isnan(expected)) {
        EXPECT_FALSE(got.has_value()) << *got;
    } else {
        ASSERT_TRUE(got.has_value());
        EXPECT_DOUBLE_EQ(*got, expected);
    }
}

} // namespace

TEST(TypedNumber, KeystrokesAndPastedTextsFollowOneRule)
{
    const TypedNumber::Kind amount{};
    const TypedNumber::Kind signedNumber{.negative = true};
    const TypedNumber::Kind whole{.whole = true};
    struct Case {
        const char* text;
        TypedNumber::Kind kind;
        const char* typedShows; // the field after typing text key by key
        int refusedKeys;
        const char* pastedShows; // the field after pasting text into it empty; nullptr refused
        double read;             // the text read whole
    };
    const Case cases[] = {
        {"12,5", amount, "12.5", 0, "12.5", 12.5},
        {"1.234,5", amount, "1.2345", 1, nullptr, kNone},
        {"1,234.5", amount, "1.2345", 1, "1234.5", 1234.5},
        {"12,5,3", amount, "12.53", 1, nullptr, kNone},
        {"abc", amount, "", 3, nullptr, kNone},
        {"-3", amount, "3", 1, nullptr, kNone},
        {"-3", signedNumber, "-3", 0, "-3", -3},
        {"", amount, "", 0, "", 0},
        {"12.5", amount, "12.5", 0, "12.5", 12.5},
        {",5", amount, ".5", 0, ".5", 0.5},
        {"1,234,567", amount, "1.234567", 1, nullptr, kNone},
        {"1,234,567.5", amount, "1.2345675", 2, "1234567.5", 1234567.5},
        {"12,34.5", amount, "12.345", 1, nullptr, kNone},
        {"12 5", amount, "125", 1, nullptr, kNone},
        {"1e5", amount, "15", 1, nullptr, kNone},
        {"12,5", whole, "125", 1, nullptr, kNone},
        {"42", whole, "42", 0, "42", 42},
        {"-42", TypedNumber::Kind{.negative = true, .whole = true}, "-42", 0, "-42", -42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.kind.negative ? " signed" : "") + (c.kind.whole ? " whole" : ""));
        const QString text = QString::fromLatin1(c.text);
        const Typed typed = typeKeys(text, c.kind);
        EXPECT_EQ(typed.text, QString::fromLatin1(c.typedShows));
        EXPECT_EQ(typed.refused, c.refusedKeys);
        const std::optional<QString> pasted = TypedNumber::entryText(text, c.kind);
        if (c.pastedShows) {
            EXPECT_EQ(pasted, QString::fromLatin1(c.pastedShows));
        } else {
            EXPECT_FALSE(pasted.has_value()) << pasted->toStdString();
        }
        expectNumber(TypedNumber::read(text, c.kind), c.read);
    }
}

TEST(TypedNumber, AFieldHoldsWhatTheReaderReadsAsTyped)
{
    // What an entry field may hold on the way to a number reads as the person means it.
    for (const auto& [text, value] : {std::pair{"12.", 12.0}, std::pair{" 12,5 ", 12.5}, std::pair{".5", 0.5}}) {
        SCOPED_TRACE(text);
        expectNumber(TypedNumber::read(QString::fromLatin1(text)), value);
    }
    for (const char* text : {".", "-", ",", "1.2.3", "inf", "nan", "0x10", "1,,5"}) {
        SCOPED_TRACE(text);
        expectNumber(TypedNumber::read(QString::fromLatin1(text), {.negative = true}), kNone);
    }
}

TEST(TypedNumber, ARefusalNamesTheFieldInTurkish)
{
    EXPECT_EQ(TypedNumber::refusal(QStringLiteral("Miktar"), QStringLiteral(" 12,5,3 ")),
              QStringLiteral("Miktar: \"12,5,3\" geçerli bir sayı değil."));
    EXPECT_EQ(TypedNumber::refusal(QStringLiteral("Tutarı"), QStringLiteral("-3")),
              QStringLiteral("Tutarı: \"-3\" eksi olamaz."));
    EXPECT_EQ(TypedNumber::refusal(QStringLiteral("Taksit Sayısı"), QStringLiteral("2,5"), {.whole = true}),
              QStringLiteral("Taksit Sayısı: \"2,5\" bir tam sayı değil."));
    EXPECT_EQ(TypedNumber::entryHint({}), QStringLiteral("Bu alana rakam ve bir ondalık ayraç (, ya da .) yazılır."));
    EXPECT_EQ(TypedNumber::entryHint({.whole = true}), QStringLiteral("Bu alana yalnız rakam yazılır."));
    EXPECT_EQ(TypedNumber::entryHint({.whole = true}, QStringLiteral("Kopya Sayısı")),
              QStringLiteral("Kopya Sayısı alanına yalnız rakam yazılır."));
    EXPECT_TRUE(TypedNumber::doubtHint(QStringLiteral("Miktar")).startsWith(QStringLiteral("Miktar: ")));
    EXPECT_EQ(TypedNumber::rangeHint(QStringLiteral("Kopya Sayısı"), 0, 5),
              QStringLiteral("Kopya Sayısı alanına 0 ile 5 arasında bir tam sayı yazılır."));
}

// Each step: a text the field took, or an edit it refused (what it would have made).
struct DoubtStep {
    bool refused;
    const char* text;
    bool inDoubt;
};

TEST(TypedNumberDoubt, ASecondSeparatorLeavesTheNumberInDoubtUntilTheFirstIsGone)
{
    struct Case {
        const char* name;
        std::vector<DoubtStep> steps;
    };
    const Case cases[] = {
        {"a grouped number typed whole",
         {{false, "1.234", false},
          {true, "1.234,", true},
          {false, "1.2345", true},
          {false, "1.234", true},
          {false, "1234", false},
          {false, "1234.5", false}}},
        {"a slip", {{false, "12.5", false}, {true, "12.5.", true}, {false, "12.53", true}, {false, "", false}}},
        {"a letter is no separator", {{false, "12.5", false}, {true, "12.5x", false}}},
        {"a paste into an empty field leaves nothing to doubt", {{false, "", false}, {true, "1.234,5", false}}},
        {"retyping after the doubt ends stands",
         {{false, "1.5", false}, {true, "1.5.", true}, {false, "1", false}, {false, "1.", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypedNumberDoubt doubt;
        for (const DoubtStep& step : c.steps) {
            SCOPED_TRACE(step.text);
            if (step.refused)
                doubt.refused(QString::fromLatin1(step.text));
            else
                doubt.taken(QString::fromLatin1(step.text));
            EXPECT_EQ(doubt.active(), step.inDoubt);
        }
    }
}
