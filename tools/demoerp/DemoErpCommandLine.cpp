/*
 * Turns the program's arguments into an output path and a set of sizes. The constructor hands the
 * base class a callback that checks and stores one option at a time, and afterwards checks that a
 * path was given. Options left out keep the defaults of DemoErpOptions, which the usage text
 * prints too.
 */
#include "demoerp/DemoErpCommandLine.h"

#include <QRegularExpression>

#include <limits>

namespace vl::tools {

namespace {

// Gives false for text that is not plain digits or is above limit. value is meaningful only after
// true: it can also be written when the number is too large.
bool plainNumber(const QString& text, quint64 limit, quint64& value)
{
    // The pattern refuses a leading plus sign or space, which toULongLong() would accept. Twenty
    // digits can still overflow 64 bits, as 99999999999999999999 does; ok catches that.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,20}$"));
    if (!digits.match(text).hasMatch())
        return false;
    bool ok = false;
    value = text.toULongLong(&ok);
    return ok && value <= limit;
}

} // namespace

DemoErpCommandLine::DemoErpCommandLine(const QStringList& arguments)
{
    // The callback answers with an empty string when it took the option, otherwise with the
    // message for the user.
    const bool read = ToolCommandLine::read(arguments, [this](const QString& name, const QString& value) {
        quint64 number = 0;
        if (name == QLatin1String("--out")) {
            m_outPath = value;
        } else if (name == QLatin1String("--customers") || name == QLatin1String("--stocks")) {
            // The limit is checked before the cast: 5000000 fits an int, an unchecked 64-bit
            // number may not.
            if (!plainNumber(value, DemoErpOptions::kMaxCards, number))
                return name + QStringLiteral(" takes a number from 0 to ") + QString::number(DemoErpOptions::kMaxCards);
            (name == QLatin1String("--customers") ? m_options.customers : m_options.stockCards) = int(number);
        } else if (name == QLatin1String("--salespeople")) {
            if (!plainNumber(value, DemoErpOptions::kMaxSalespeople, number))
                return name + QStringLiteral(" takes a number from 0 to ")
                    + QString::number(DemoErpOptions::kMaxSalespeople);
            m_options.salespeople = int(number);
        } else if (name == QLatin1String("--seed")) {
            // The limit is the whole 64-bit range, so only text that is no number or overflows is
            // refused.
            if (!plainNumber(value, std::numeric_limits<quint64>::max(), number))
                return QStringLiteral("--seed takes a non-negative whole number");
            m_options.seed = number;
        } else {
            return QStringLiteral("unknown option ") + name;
        }
        return QString();
    });
    // Checked only after a successful read, so an earlier error is not joined by a complaint about
    // --out.
    if (read && m_outPath.isEmpty())
        refuse(QStringLiteral("--out FILE is required"));
}

QString DemoErpCommandLine::usage()
{
    const DemoErpOptions defaults;
    // Each arg() fills the lowest marker still open, so the calls must stay in the order %1 to %4.
    return QStringLiteral(
               "usage: vl-demo-erp --out FILE [--customers N] [--stocks N] [--salespeople N] [--seed S]\n"
               "Creates a 4M1A back office (embedded Firebird database) for the demo and the benchmarks.\n"
               "  --out FILE         the new database file; an existing file is never overwritten\n"
               "  --customers N      customer cards the devices receive (default %1)\n"
               "  --stocks N         stock cards the devices receive, two units each on average (default %2)\n"
               "  --salespeople N    salespeople with logins (default %3)\n"
               "  --seed S           the same seed gives the same back office on the same day (default %4)\n"
               "Benchmark size: --customers 50000 --stocks 20000 (40,000 units).\n")
        .arg(defaults.customers)
        .arg(defaults.stockCards)
        .arg(defaults.salespeople)
        .arg(defaults.seed);
}

} // namespace vl::tools
