/*
 * Turns a batch's text back into rows and values by matching whole lines, with no SQL parser
 * behind it. insertsOf does the scan, insertsInto filters its result by table, and setsOf reads
 * the variable assignments on its own. The functions keep no state, so a test may call them in any
 * order on one script.
 */
#include "VegaScriptRows.h"

namespace vl::test {

namespace {

// An item line of a column or value list: two blanks, the item and ','
// (the last column: ')', the last value: nothing).
QString item(const QString& line, QChar close)
{
    QString s = line.mid(2);
    // At most one character goes: the last column 'DEPO)' gives DEPO, while a last value such as
    // 'f(x)' keeps its bracket because values come with a null close.
    if (s.endsWith(QLatin1Char(',')) || (!close.isNull() && s.endsWith(close)))
        s.chop(1);
    return s;
}

} // namespace

std::vector<ScriptInsert> insertsOf(const QString& script)
{
    const QStringList lines = script.split(QStringLiteral("\r\n"));
    std::vector<ScriptInsert> out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& l = lines[i];
        if (!l.startsWith(QLatin1String("INSERT INTO ")) || !l.endsWith(QLatin1Char('(')))
            continue;
        ScriptInsert row;
        // 'INSERT INTO ' is 12 characters and the bracket one more, so 'INSERT INTO T(' gives T.
        row.table = l.mid(12, l.size() - 13);
        QStringList columns;
        while (++i < lines.size() && lines[i] != QLatin1String("VALUES("))
            columns << item(lines[i], QLatin1Char(')'));
        QStringList values;
        while (++i < lines.size() && lines[i] != QLatin1String(")"))
            values << item(lines[i], QChar());
        for (qsizetype c = 0; c < columns.size() && c < values.size(); ++c)
            row.values[columns[c]] = values[c];
        out.push_back(row);
    }
    return out;
}

std::vector<ScriptInsert> insertsInto(const QString& script, const QString& table)
{
    std::vector<ScriptInsert> out;
    for (const ScriptInsert& r : insertsOf(script))
        if (r.table == table)
            out.push_back(r);
    return out;
}

QStringList setsOf(const QString& script, const QString& name)
{
    const QString prefix = QStringLiteral("Set @") + name + QStringLiteral(" = ");
    QStringList out;
    for (const QString& line : script.split(QStringLiteral("\r\n"))) {
        const QString l = line.trimmed();
        if (l.startsWith(prefix))
            out << l.mid(prefix.size());
    }
    return out;
}

} // namespace vl::test
