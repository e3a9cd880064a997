/*
 * Lays a template and its data out as pages of positioned items, in two passes. The first stacks
 * the bands and breaks pages, using heights alone; the second resolves the texts and encodes the
 * barcodes. The split is needed because [PAGES] is known only after the last band has been placed.
 * Names in brackets are resolved by lookup, or by call for functions, against a scope holding the
 * band's row, the data, the variables and the page numbers.
 */
#include "report/ReportLayout.h"

#include "report/ReportError.h"
#include "report/ReportValueFormat.h"

namespace vl {

namespace {

// A band set on a page, with top measured from the page's upper edge. Both pointers refer into the
// template and data passed to layoutReport and are used only during that call; row is null for a
// band that is not repeated over rows.
struct Placed {
    const ReportBand* band;
    double top;
    const ReportData::Row* row;
};

// Reads a field of a dataset from outside its own detail band, which is unambiguous only with a
// single row. With no rows, a defined field yields an empty value, so that the template still
// prints, while an undefined one is an error. datasetKey and field must be upper case; name is the
// template's spelling, for the messages.
QVariant datasetField(const QString& datasetKey, const QString& field, const QString& name, const ReportData& data)
{
    const std::vector<ReportData::Row>& rows = data.rows(datasetKey);
    if (rows.size() > 1)
        throw ReportError(QStringLiteral("[%1]: veri kümesinde %2 satır var; alanları kendi detay bandında okunur")
                              .arg(name)
                              .arg(rows.size()));
    if (rows.size() == 1) {
        const auto it = rows.front().constFind(field);
        if (it != rows.front().cend())
            return *it;
    } else {
        for (const QString& f : data.fields(datasetKey))
            if (f.toUpper() == field)
                return {};
    }
    throw ReportError(QStringLiteral("rapor şablonundaki [%1] alanı verilerde yok").arg(name));
}

// Resolves a name by the first match: the current row, a dataset named before the dot, the named
// values, the template's variables, then PAGE and PAGES. A row field thus hides a value of the
// same name, and a value named PAGE hides the page number.
QVariant lookup(const QString& name, const ReportScope& scope)
{
    const QString key = name.toUpper();
    const qsizetype dot = key.indexOf(QLatin1Char('.'));
    if (dot > 0) {
        const QString datasetKey = key.left(dot).trimmed();
        const QString field = key.mid(dot + 1).trimmed();
        // If the current row lacks the field, the search goes on with the whole dotted name as a
        // plain value. For another known dataset, datasetField decides finally, by returning or
        // throwing.
        if (scope.row && datasetKey == scope.dataset.toUpper()) {
            const auto it = scope.row->constFind(field);
            if (it != scope.row->cend())
                return *it;
        } else if (scope.data.hasDataset(datasetKey)) {
            return datasetField(datasetKey, field, name, scope.data);
        }
    }
    if (dot < 0 && scope.row) {
        const auto it = scope.row->constFind(key);
        if (it != scope.row->cend())
            return *it;
    }
    if (const auto v = scope.data.value(key))
        return *v;
    if (scope.variables)
        for (const ReportVariable& v : *scope.variables)
            if (v.name.toUpper() == key)
                return v.value;
    if (key == QLatin1String("PAGE"))
        return scope.page;
    if (key == QLatin1String("PAGES"))
        return scope.pages;
    throw ReportError(QStringLiteral("rapor şablonundaki [%1] alanı verilerde yok").arg(name));
}

// A function call "Name(argument)", the argument a number or a field.
QString call(const QString& expr, const ReportScope& scope)
{
    const qsizetype open = expr.indexOf(QLatin1Char('('));
    const QString name = expr.left(open).trimmed();
    const ReportData::Function* f = scope.data.function(name);
    if (!f)
        throw ReportError(QStringLiteral("rapor şablonu bilinmeyen %1 fonksiyonunu çağırıyor").arg(name));
    // For "Yaz(12.5)" open is 3 and the size 9, so 9 - 3 - 2 = 4 characters are taken from
    // position 4: "12.5". The caller has made sure that the text ends with the closing
    // parenthesis.
    const QString argument = expr.mid(open + 1, expr.size() - open - 2).trimmed();
    bool isNumber = false;
    const double number = argument.toDouble(&isNumber);
    // A number wins over a field name, and an argument that is not a number goes to lookup, so
    // calls do not nest.
    return (*f)(isNumber ? QVariant(number) : lookup(argument, scope));
}

} // namespace

// Copies the text and replaces each [expression] by its value; "[[" gives a literal "[". The first
// "]" ends an expression, so neither a field name nor a format can contain one, and a "]" outside
// an expression is copied as it is.
QString expandReportText(const QString& text, const ReportScope& scope)
{
    QString out;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('[')) {
            out += c;
            continue;
        }
        if (i + 1 < n && text.at(i + 1) == QLatin1Char('[')) {
            out += c;
            ++i;
            continue;
        }
        const qsizetype close = text.indexOf(QLatin1Char(']'), i + 1);
        if (close < 0)
            throw ReportError(QStringLiteral("bir rapor metninde '[' var ama ']' yok: %1").arg(text.left(64)));
        const QString expr = text.mid(i + 1, close - i - 1);
        // A format follows the field, or the call's closing parenthesis.
        const qsizetype shut = expr.indexOf(QLatin1Char(')'));
        // Searching from the parenthesis keeps a colon inside an argument: "Yaz(A:B)" has no
        // format, while "Tutar:0.00" splits into the field "Tutar" and the format "0.00".
        const qsizetype colon = expr.indexOf(QLatin1Char(':'), shut < 0 ? 0 : shut);
        const QString field = (colon < 0 ? expr : expr.left(colon)).trimmed();
        const QString format = colon < 0 ? QString() : expr.mid(colon + 1);
        if (field.contains(QLatin1Char('(')) && field.endsWith(QLatin1Char(')')))
            out += call(field, scope);
        else
            out += formatReportValue(lookup(field, scope), format);
        i = close;
    }
    return out;
}

std::vector<ReportPage> layoutReport(const ReportTemplate& tpl, const ReportData& data)
{
    const QSizeF page = tpl.pageSizeMm();
    const double top = tpl.margins.top();
    double footer = 0;
    for (const ReportBand& b : tpl.bands)
        if (b.kind == ReportBand::Kind::PageFooter)
            footer += b.height;
    // The footers' space is reserved on every page. A page 297 high with a bottom margin of 10 and
    // footers of 15 leaves the body room down to 272.
    const double bottom = page.height() - tpl.margins.bottom() - footer;

    std::vector<std::vector<Placed>> pages;
    double y = 0;
    double bodyTop = 0;
    auto newPage = [&] {
        pages.emplace_back();
        y = top;
        for (const ReportBand& b : tpl.bands)
            if (b.kind == ReportBand::Kind::PageHeader) {
                pages.back().push_back({&b, y, nullptr});
                y += b.height;
            }
        // Marks where the body starts below the headers; place compares y with it to see whether
        // the page is still empty.
        bodyTop = y;
    };
    // With a body from 30 to 272 and bands 5 high, 48 fit and y reaches 270; the next would end at
    // 275 and opens a new page. Without the test against bodyTop, a band taller than the body
    // would leave an empty page before it.
    auto place = [&](const ReportBand& b, const ReportData::Row* row) {
        // A band taller than a page goes on a page of its own, cut at its edge.
        if (y + b.height > bottom && y > bodyTop)
            newPage();
        pages.back().push_back({&b, y, row});
        y += b.height;
    };

    newPage();
    // The body follows the order of the bands in the template, whatever their kind, so a summary
    // belongs after the details there.
    for (const ReportBand& b : tpl.bands) {
        switch (b.kind) {
        case ReportBand::Kind::PageHeader:
        case ReportBand::Kind::PageFooter: break;
        case ReportBand::Kind::Detail:
            if (b.dataset.isEmpty())
                place(b, nullptr);
            else
                for (const ReportData::Row& row : data.rows(b.dataset))
                    place(b, &row);
            break;
        case ReportBand::Kind::Title:
        case ReportBand::Kind::Summary: place(b, nullptr); break;
        }
    }
    for (auto& p : pages) {
        // Footers start at the body's lower limit, not at y, so they stand at the same height on a
        // page that is only partly filled.
        double fy = bottom;
        for (const ReportBand& b : tpl.bands)
            if (b.kind == ReportBand::Kind::PageFooter) {
                p.push_back({&b, fy, nullptr});
                fy += b.height;
            }
    }

    const int count = int(pages.size());
    std::vector<ReportPage> out(pages.size());
    // The vertical part is 0 because a band's top already includes the top margin.
    const QPointF origin(tpl.margins.left(), 0);
    for (int i = 0; i < count; ++i) {
        for (const Placed& pl : pages[std::size_t(i)]) {
            const QPointF at = origin + QPointF(0, pl.top);
            for (const ReportElement& e : pl.band->elements) {
                ReportPageItem item;
                item.kind = e.kind;
                item.box = e.box.translated(at);
                item.line = e.line.translated(at);
                item.font = e.font;
                item.align = e.align;
                item.wrap = e.wrap;
                item.penWidth = e.penWidth;
                // Pages count from 1 in texts. Header and footer bands have no row, so they reach
                // dataset fields through datasetField.
                const ReportScope scope{data, &tpl.variables, pl.band->dataset, pl.row, i + 1, count};
                if (e.kind == ReportElement::Kind::Text)
                    item.text = expandReportText(e.text, scope);
                if (e.kind == ReportElement::Kind::Barcode) {
                    // Blanks around the expanded text would otherwise become part of the encoded
                    // data.
                    item.text = expandReportText(e.text, scope).trimmed();
                    item.barcode = ReportBarcode::encode(e.barcodeType, item.text);
                }
                out[std::size_t(i)].items.push_back(std::move(item));
            }
        }
    }
    return out;
}

} // namespace vl
