/*
 * Changes variables inside a template's XML text without writing the whole template anew, so
 * layout, comments and untouched values stay as they were. setVariables() parses the text once for
 * the stored values, then walks it a second time to find where each variable's tag stands. It
 * collects the differences as Edits and applies them at the end, from the back. read() supplies
 * the bytes of a file after a trial parse.
 */
#include "report/ReportTemplateText.h"

#include "report/ReportError.h"

#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>

namespace vl {

namespace {

const QByteArray kByteOrderMark("\xEF\xBB\xBF");

// A replacement of length characters at a place of the text.
struct Edit {
    // Counted in the text before any edit is applied; a length of 0 inserts.
    qsizetype at;
    qsizetype length;
    QString text;
};

// Where an attribute's value stands inside a start tag.
struct AttributeValue {
    QString name;
    qsizetype start;
    qsizetype end;
};

// The attributes of a start tag the reader has found well-formed, so a
// value is whole between its quotes and a tag holds no '<' but its first.
std::vector<AttributeValue> attributesOf(const QString& tag)
{
    std::vector<AttributeValue> found;
    qsizetype i = 1;
    const auto skipSpace = [&] {
        while (i < tag.size() && tag.at(i).isSpace())
            ++i;
    };
    while (i < tag.size() && !tag.at(i).isSpace() && tag.at(i) != QLatin1Char('/') && tag.at(i) != QLatin1Char('>'))
        ++i;
    for (;;) {
        skipSpace();
        if (i >= tag.size() || tag.at(i) == QLatin1Char('/') || tag.at(i) == QLatin1Char('>'))
            return found;
        const qsizetype nameStart = i;
        while (tag.at(i) != QLatin1Char('=') && !tag.at(i).isSpace())
            ++i;
        const QString name = tag.mid(nameStart, i - nameStart);
        skipSpace();
        ++i; // '='
        skipSpace();
        const QChar quote = tag.at(i++);
        const qsizetype end = tag.indexOf(quote, i);
        found.push_back({name, i, end});
        i = end + 1;
    }
}

QString escapedAttribute(const QString& value)
{
    QString out;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        case '\'': out += QStringLiteral("&apos;"); break;
        // A literal tab or line break in an attribute is read back as a space; the character
        // references survive.
        case '\t': out += QStringLiteral("&#9;"); break;
        case '\n': out += QStringLiteral("&#10;"); break;
        case '\r': out += QStringLiteral("&#13;"); break;
        default: out += c;
        }
    }
    return out;
}

QString variableElement(const ReportVariable& v)
{
    // One arg() call fills both places, so a "%2" inside a name is not taken for a placeholder.
    QString element = QStringLiteral("<variable name=\"%1\" value=\"%2\"")
                          .arg(escapedAttribute(v.name), escapedAttribute(v.valueText()));
    if (v.isNumber())
        element += QStringLiteral(" type=\"number\"");
    return element + QStringLiteral("/>");
}

bool readsTheSame(const ReportVariable& stored, const ReportVariable& wanted)
{
    // Numbers are compared by value, so a stored "12.50" is left as written when 12.5 is wanted. A
    // text "5" and a number 5 differ, because the type attribute has to change.
    if (wanted.isNumber())
        return stored.isNumber() && stored.value.toDouble() == wanted.value.toDouble();
    return !stored.isNumber() && stored.value.toString() == wanted.value.toString();
}

// The blanks in front of the tag at position at, when only blanks stand
// between it and the start of its line.
QString indentationBefore(const QString& text, qsizetype at)
{
    qsizetype i = at;
    while (i > 0 && (text.at(i - 1) == QLatin1Char(' ') || text.at(i - 1) == QLatin1Char('\t')))
        --i;
    if (i > 0 && text.at(i - 1) != QLatin1Char('\n') && text.at(i - 1) != QLatin1Char('\r'))
        return {};
    return text.mid(i, at - i);
}

// The edits that give a stored variable the value wanted: the value
// attribute's text, and the type attribute when the kind changes.
void setValueIn(const QString& tag, qsizetype tagStart, const ReportVariable& wanted, std::vector<Edit>& edits)
{
    const std::vector<AttributeValue> attributes = attributesOf(tag);
    const auto named = [&](const char* name) {
        return std::find_if(attributes.begin(), attributes.end(),
                            [&](const AttributeValue& a) { return a.name == QLatin1String(name); });
    };
    // An added type follows the value; an added value follows the first
    // attribute, and goes in after the type so that it stands before it.
    const auto value = named("value");
    // front() exists because parse() refuses a variable without a name.
    const qsizetype afterFirst = tagStart + attributes.front().end + 1;
    const qsizetype afterValue = value != attributes.end() ? tagStart + value->end + 1 : afterFirst;
    const auto type = named("type");
    // A text without a type attribute needs no edit here, since parse() takes a missing type for
    // text.
    if (wanted.isNumber() && type == attributes.end())
        edits.push_back({afterValue, 0, QStringLiteral(" type=\"number\"")});
    else if (type != attributes.end())
        edits.push_back({tagStart + type->start, type->end - type->start,
                         wanted.isNumber() ? QStringLiteral("number") : QStringLiteral("text")});
    const QString text = escapedAttribute(wanted.valueText());
    if (value != attributes.end())
        edits.push_back({tagStart + value->start, value->end - value->start, text});
    else
        edits.push_back({afterFirst, 0, QStringLiteral(" value=\"%1\"").arg(text)});
}

} // namespace

QByteArray ReportTemplateText::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("rapor şablonu %1 okunamıyor: %2").arg(path, file.errorString()));
    const QByteArray xml = file.readAll();
    try {
        // The result is dropped; the parse only makes a bad template fail here, and the bytes go
        // back unchanged.
        ReportTemplate::parse(xml);
    } catch (const ReportError& e) {
        throw ReportError(path + QStringLiteral(": ") + e.message());
    }
    return xml;
}

QByteArray ReportTemplateText::setVariables(const QByteArray& xml, const std::vector<ReportVariable>& values)
{
    // Throws for a bad template before anything is edited, and lets the walk below count on
    // well-formed tags.
    const ReportTemplate stored = ReportTemplate::parse(xml);
    // The mark is cut off so that positions count from the first character of the XML, and is put
    // back on the result.
    const bool marked = xml.startsWith(kByteOrderMark);
    const QString text = QString::fromUtf8(marked ? xml.mid(kByteOrderMark.size()) : xml);
    const QString lineEnd = text.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");

    std::vector<Edit> edits;
    std::vector<bool> present(values.size(), false);
    qsizetype insertAt = -1;
    bool reportIsEmptyTag = false;
    QString indent;
    QXmlStreamReader reader(text);
    // 1 inside the report, 2 inside its children; a variable counts only at depth 2.
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        const qsizetype after = reader.characterOffset();
        if (token == QXmlStreamReader::EndElement) {
            // New variables go behind the last existing one, or right after the report's start tag
            // when there is none.
            if (depth == 2 && reader.name() == QLatin1String("variable"))
                insertAt = after;
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        // For an empty tag the offset lies behind "/>", so the nearest '<' before it opens this
        // very tag.
        const qsizetype tagStart = text.lastIndexOf(QLatin1Char('<'), after - 1);
        const QString tag = text.mid(tagStart, after - tagStart);
        if (depth == 1) {
            insertAt = after;
            reportIsEmptyTag = tag.endsWith(QLatin1String("/>"));
            continue;
        }
        if (depth != 2)
            continue;
        // The first child sets the indentation and each variable overrides it, so added lines
        // match the last variable.
        if (indent.isEmpty() || reader.name() == QLatin1String("variable"))
            indent = indentationBefore(text, tagStart);
        if (reader.name() != QLatin1String("variable"))
            continue;
        const QString name = reader.attributes().value(QLatin1String("name")).toString().trimmed();
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (name.compare(values[i].name, Qt::CaseInsensitive) != 0)
                continue;
            present[i] = true;
            // The lookup is not null: parse() stored every variable found at this depth under the
            // same trimmed name.
            if (!readsTheSame(*stored.variable(name), values[i]))
                setValueIn(tag, tagStart, values[i], edits);
        }
    }
    if (indent.isEmpty())
        indent = QStringLiteral("  ");

    QString added;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!present[i])
            added += lineEnd + indent + variableElement(values[i]);
    if (!added.isEmpty()) {
        // An empty tag has no inside to insert into, so its "/>" becomes ">", the new lines and a
        // closing tag.
        if (reportIsEmptyTag)
            edits.push_back({insertAt - 2, 2, QStringLiteral(">") + added + lineEnd + QStringLiteral("</report>")});
        else
            edits.push_back({insertAt, 0, added});
    }
    if (edits.empty())
        return xml;

    // Working from the back keeps the positions still to come valid. The sort must be stable:
    // setValueIn() may insert a type and a value at one place, and the one applied later ends up
    // in front.
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at > b.at; });
    QString changed = text;
    for (const Edit& e : edits)
        changed.replace(e.at, e.length, e.text);
    return (marked ? kByteOrderMark : QByteArray()) + changed.toUtf8();
}

} // namespace vl
