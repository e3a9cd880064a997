/*
 * Checks the typed texts of a payment before they become numbers. The two refusal functions return
 * an empty string for an accepted text and the message to show otherwise; instalments then turns
 * an accepted text into its number.
 */
#include "client/accounts/PaymentEntryCheck.h"

#include <gtest/gtest.h>

namespace vl::client {
namespace {

TEST(PaymentEntryCheck, AnAmountMustBeANumberAboveZero)
{
    struct Case {
        const char* text;
        const char* refusal; // "" accepted; "*" a conversion error
    };
    // A lone comma or dot is a decimal sign, and a comma before a dot groups thousands. The
    // reverse order, as in "1.234,5", is refused as no number, while zero and negative amounts get
    // the same message as an empty field.
    const Case cases[] = {
        {"", "Tutar Boş Olamaz"},
        {"   ", "Tutar Boş Olamaz"},
        {"0", "Tutar Boş Olamaz"},
        {"-5", "Tutar Boş Olamaz"},
        {"abc", "*"},
        {"12,5,3", "*"},
        {"1.234,5", "*"},
        {"12,5", ""},
        {"12.5", ""},
        {"1,234.50", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString refused = PaymentEntryCheck::amountRefusal(QString::fromUtf8(c.text));
        if (QByteArray(c.refusal) == "*") {
            EXPECT_EQ(refused, QStringLiteral("Tutarı: \"%1\" geçerli bir sayı değil.").arg(QString::fromUtf8(c.text)));
        } else {
            EXPECT_EQ(refused, QString::fromUtf8(c.refusal));
        }
    }
}

TEST(PaymentEntryCheck, InstalmentsAreEmptyOrAWholeNumber)
{
    struct Case {
        const char* text;
        bool accepted;
        int value; // with the part's old number 7
    };
    // Blank text keeps the old number, 7 here, and spaces around a number are ignored. The last
    // text is all digits but too large for a 32-bit int.
    const Case cases[] = {
        {"", true, 7},     {" ", true, 7},    {"2", true, 2},   {" 3 ", true, 3},          {"2.5", false, 0},
        {"2,5", false, 0}, {"iki", false, 0}, {"-2", false, 0}, {"99999999999", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString refused = PaymentEntryCheck::instalmentsRefusal(QString::fromUtf8(c.text));
        EXPECT_EQ(refused.isEmpty(), c.accepted) << refused.toStdString();
        // The value of a refused text is not read, so those rows just carry 0.
        if (c.accepted) {
            EXPECT_EQ(PaymentEntryCheck::instalments(QString::fromUtf8(c.text), 7), c.value);
        }
    }
}

} // namespace
} // namespace vl::client
