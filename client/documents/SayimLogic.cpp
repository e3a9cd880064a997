/*
 * Collects a stock count as lines of unit and quantity and stores it in TBLSAYIM under a name.
 * Scans, picker choices and baskets are resolved to a unit by lookUp, while stored rows come in
 * through addRows; both ways end in AddCountLine, which merges equal units. The mode and FSayimAdi
 * have to be set before FormShow, which loads the stored count and the scale flags that scanning
 * needs. Changes to the lines are followed by RefreshTotal, and OnSave writes the whole list in
 * one transaction.
 */
#include "client/documents/SayimLogic.h"

#include "client/core/db/DbError.h"
#include "client/core/db/DbTransaction.h"
#include "client/core/db/LocalInsert.h"
#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"
#include "client/core/texts/ConvertError.h"
#include "client/core/texts/NumberTexts.h"
#include "client/documents/SayimUi.h"
#include "client/documents/ScaleBarcode.h"

#include <algorithm>

namespace vl::client {

namespace {

// Ends in WHERE so that lookUp can append its condition; the aliases keep the unit's and the
// stock's KARTNO apart.
const QString kUnitSelect =
    QStringLiteral("SELECT S.STOKKODU, S.CINSI, B.CARPAN, B.BIRIMADI, B.BARKOD, B.KARTNO AS BKARTNO, "
                   "S.KARTNO AS SKARTNO FROM TBLBIRIMLEREX B LEFT OUTER JOIN TBLSTOKLAR S ON B.STOKID = S.KARTNO "
                   "WHERE ");

bool sameUnit(const TFaturaSatirObject& a, const TFaturaSatirObject& b)
{
    // The name counts as well as the keys, so rows with the same keys but different names stay
    // separate lines. Quantity and multiplier play no part.
    return a.BirimID == b.BirimID && a.stokID == b.stokID && a.Cinsi == b.Cinsi;
}

// A scale barcode is at least the flag code and the item code long.
constexpr int kMinScaleLength = 7;

} // namespace

SayimLogic::SayimLogic(TvlDM& dm, SayimUi& ui)
    : m_dm(dm)
    , m_ui(ui)
{
    // During construction this reaches the class's own empty TotalChanged; FormShow runs the
    // refresh again.
    RefreshTotal();
}

SayimLogic::~SayimLogic() = default;

void SayimLogic::TotalChanged(double)
{
}

void SayimLogic::LineRemoved(const TFaturaSatirObject&)
{
}

bool SayimLogic::CanSetQuantity(const TFaturaSatirObject&, double)
{
    // Accepts every quantity. Callers pass the quantity the line would end up with, not the amount
    // being added.
    return true;
}

QString SayimLogic::caption() const
{
    return QStringLiteral("Sayım");
}

void SayimLogic::FormShow()
{
    RefreshTotal();
    // LoadCount adds to the lines already present and does not clear them, so it expects an empty
    // list here; on a filled one equal units would be summed.
    if ((editMode() || viewMode()) && !FSayimAdi.isEmpty())
        LoadCount();
    FBayrakKodList = readScaleFlags(m_dm);
}

bool SayimLogic::entryShown() const
{
    return !viewMode();
}

int SayimLogic::toolbarButtonWidth(int width)
{
    // Integer division: a width of 360 gives 51 - 1 = 50, while 210 gives 29 and is raised to 40,
    // and 700 gives 99 and is cut to 60.
    return std::clamp(width / 7 - 1, 40, 60);
}

bool SayimLogic::basitTopluGiris() const
{
    return m_dm.activeUser().FBasitTopluGiris;
}

StokListOptions SayimLogic::listOptions() const
{
    StokListOptions options;
    options.pricing.FaturaType = TFaturaType::ftSatis;
    options.pricing.FiyatGrubu = 1;
    options.pricing.KDVDahil = false;
    options.FSiparisID = FSiparisID;
    return options;
}

bool SayimLogic::barkodKeyUp()
{
    const QString code = fields.barkod;
    // A code that starts as a scale barcode, or any code in quick counting, is scanned at once.
    // True tells the caller that no scan was made.
    if ((code.size() >= kMinScaleLength && !scaleFlagOf(code, FBayrakKodList).isEmpty()) || fields.hizliSayim) {
        ScanBarcode();
        return false;
    }
    return true;
}

void SayimLogic::miktarKeyUp()
{
    // Both bounds are themselves allowed. A refused quantity leaves the fields as typed, since
    // only ScanBarcode resets them.
    const double quantity = SafeStrToFloat(fields.miktar);
    if (quantity > 999999)
        m_ui.message(QString::fromUtf8(kHata), QStringLiteral("Ürün Miktarı Çok Fazla"));
    else if (quantity < 0.0001)
        m_ui.message(QString::fromUtf8(kHata), QStringLiteral("Ürün Miktarı Çok Az"));
    else
        ScanBarcode();
}

void SayimLogic::hizliSayimChange(bool on)
{
    fields.hizliSayim = on;
    if (on)
        fields.miktar = QStringLiteral("1");
}

void SayimLogic::ScanBarcode()
{
    const QString code = fields.barkod.trimmed();
    if (code.isEmpty())
        return;
    // Short codes are never read as scale barcodes: they cannot hold a weight.
    const QStringList flags = code.size() >= kMinScaleLength ? FBayrakKodList : QStringList();
    // An ordinary code is searched as a prefix. A scale code is also searched by its first seven
    // characters: with a matching flag, 2712345012345 adds the pattern 2712345%. EXTRA is bound
    // only when the condition names it.
    QString where = QStringLiteral("B.BARKOD LIKE :S");
    QVariantMap params;
    if (!scaleFlagOf(code, flags).isEmpty()) {
        where += QStringLiteral(" OR B.BARKOD LIKE :EXTRA");
        params.insert(QStringLiteral("EXTRA"), code.left(kMinScaleLength) + QLatin1Char('%'));
    }
    // A ConvertError is shown and the fields are then reset, as they are after an unknown barcode.
    // Other exceptions leave the method before the reset.
    try {
        const ScaleBarcode scanned = ParseScaleBarcode(code, flags, SafeStrToFloat(fields.miktar));
        params.insert(QStringLiteral("S"), scanned.searchText + QLatin1Char('%'));
        lookUp(where, params, scanned.quantity);
    } catch (const ConvertError& e) {
        m_ui.message(QString::fromUtf8(kHata), e.message());
    }
    fields.barkod.clear();
    fields.miktar = QStringLiteral("1");
}

void SayimLogic::lookUp(const QString& where, const QVariantMap& params, double quantity)
{
    Query q;
    m_dm.openQ(kUnitSelect + QLatin1Char('(') + where + QStringLiteral(") LIMIT 1"), &q, params);
    if (q.eof()) {
        m_ui.message(QString::fromUtf8(kHata), QString::fromUtf8(kNotFound));
        return;
    }
    TFaturaSatirObject line;
    line.StokKodu = q.asString(QStringLiteral("STOKKODU"));
    line.Cinsi = q.asString(QStringLiteral("CINSI"));
    line.stokID = q.asInteger(QStringLiteral("SKARTNO"));
    line.BirimAdi = q.asString(QStringLiteral("BIRIMADI"));
    line.BirimID = q.asInteger(QStringLiteral("BKARTNO"));
    line.Carpan = q.asDouble(QStringLiteral("CARPAN"));
    line.Miktari = quantity;
    AddCountLine(line);
}

void SayimLogic::AddByUnit(int BirimID, int StokID, double Quantity)
{
    // Both keys must match, so a unit that belongs to another stock is reported as not found.
    lookUp(QStringLiteral("B.KARTNO = :B AND B.STOKID = :S"),
           {{QStringLiteral("B"), BirimID}, {QStringLiteral("S"), StokID}}, Quantity);
}

void SayimLogic::AddCountLine(const TFaturaSatirObject& Line)
{
    for (TFaturaSatirObject& line : m_lines) {
        if (!sameUnit(line, Line))
            continue;
        // With 3 counted and 2 more scanned, CanSetQuantity is asked about 5. If it refuses, the
        // old 3 stays and no second line is made for the unit.
        const double quantity = line.Miktari + Line.Miktari;
        if (CanSetQuantity(line, quantity))
            line.Miktari = quantity;
        RefreshTotal();
        return;
    }
    // Only the fields a count needs are taken over; StokKodu, which lookUp fills, is not among
    // them.
    TFaturaSatirObject copy;
    copy.Cinsi = Line.Cinsi;
    copy.BirimAdi = Line.BirimAdi;
    copy.BirimID = Line.BirimID;
    copy.Miktari = Line.Miktari;
    copy.Carpan = Line.Carpan;
    copy.stokID = Line.stokID;
    if (CanSetQuantity(copy, copy.Miktari))
        m_lines.append(copy);
    RefreshTotal();
}

void SayimLogic::stokSecTamam(int, int birimKartNo)
{
    // Unit keys below 1 are ignored. The stock key passed in is not used either; it is read from
    // the unit's row.
    if (birimKartNo < 1)
        return;
    // The picker's unit key is unique: its stock comes with it.
    const int stokID = m_dm.GetDBValue(QStringLiteral("SELECT STOKID FROM TBLBIRIMLEREX WHERE KARTNO = :B"), 0,
                                       {{QStringLiteral("B"), birimKartNo}})
                           .toInt();
    AddByUnit(birimKartNo, stokID, 1);
    fields.barkod.clear();
    fields.miktar = QStringLiteral("1");
}

void SayimLogic::AddBasket(const QList<TSiparisObject>& basket)
{
    // Each entry is looked up on its own, so one that is not found shows its message and the rest
    // are still added.
    for (const TSiparisObject& entry : basket)
        AddByUnit(entry.FBirimKartNo, entry.FStokKartNo, entry.FMiktar);
}

void SayimLogic::AddBarcodes(const QStringList& codes)
{
    for (const QString& code : codes) {
        // Goes through the entry field, and ScanBarcode sets the quantity back to 1 after a code,
        // so a quantity typed beforehand applies only to the first one scanned.
        fields.barkod = code;
        ScanBarcode();
    }
}

void SayimLogic::RefreshTotal()
{
    double sum = 0;
    // Quantities are added as they stand, without the multiplier: 2 boxes and 3 pieces make 2
    // Kalem with a sum of 5.
    for (const TFaturaSatirObject& line : m_lines)
        sum += line.Miktari;
    m_toplamText = QStringLiteral("Toplam: ") + QString::number(m_lines.size()) + QStringLiteral(" Kalem, ")
        + formatPicture(QStringLiteral("#,#0.#0"), sum);
    TotalChanged(sum);
}

QString SayimLogic::rightText(int index) const
{
    // The index must be valid here, unlike in setQuantity and OnDelete, which ignore one that is
    // out of range.
    const TFaturaSatirObject& line = m_lines.at(index);
    return formatPicture(QStringLiteral(",0.00"), line.Miktari) + QLatin1Char(' ') + line.BirimAdi;
}

QString SayimLogic::quantityPrompt(int index) const
{
    return rightText(index) + QStringLiteral(" için Yeni Miktar");
}

void SayimLogic::setQuantity(int index, double quantity)
{
    if (index < 0 || index >= m_lines.size())
        return;
    // The new quantity replaces the old one, whereas AddCountLine adds to it.
    if (!CanSetQuantity(m_lines[index], quantity))
        return;
    m_lines[index].Miktari = quantity;
    RefreshTotal();
}

void SayimLogic::OnDelete(int index)
{
    if (index < 0 || index >= m_lines.size())
        return;
    // The question keeps a copy of the line, not its index, because the list may have changed by
    // the time the answer comes. The logic itself must still exist then, as the callback holds
    // this.
    const TFaturaSatirObject line = m_lines.at(index);
    m_ui.ask(QStringLiteral("Danışma"), line.Cinsi + QStringLiteral("\r\nSilinecek\r\nEmin misiniz?"), [this, line] {
        for (int i = 0; i < m_lines.size(); ++i) {
            if (sameUnit(m_lines[i], line)) {
                // Must come before removeAt, since it is given a reference to the element about to
                // go. One removal is enough because AddCountLine keeps a single line per unit.
                LineRemoved(m_lines[i]);
                m_lines.removeAt(i);
                break;
            }
        }
        RefreshTotal();
    });
}

void SayimLogic::OnIptal()
{
    // An empty count closes without a question; false marks a form closed without saving, as
    // opposed to the true OnSave passes.
    if (m_lines.isEmpty()) {
        m_ui.closeForm(false);
        return;
    }
    m_ui.ask(QStringLiteral("Danışma"),
             QStringLiteral("Belge Saklanmadı\r\r\nİptal Etmek İstediğinizden\rEmin misiniz?"),
             [this] { m_ui.closeForm(false); });
}

QString SayimLogic::threeDecimalsText(double value)
{
    return FormatFloatDot(QStringLiteral("0.000"), value);
}

void SayimLogic::addRows(Query& rows)
{
    for (rows.first(); !rows.eof(); rows.next()) {
        TFaturaSatirObject line;
        line.Cinsi = rows.asString(QStringLiteral("CINSI"));
        line.Miktari = rows.asDouble(QStringLiteral("MIKTAR"));
        line.BirimAdi = rows.asString(QStringLiteral("BIRIMADI"));
        line.BirimID = rows.asInteger(QStringLiteral("BIRIMID"));
        line.stokID = rows.asInteger(QStringLiteral("STOKID"));
        // A query without a CARPAN column is accepted too; its lines get the multiplier 0.
        line.Carpan = rows.hasField(QStringLiteral("CARPAN")) ? rows.asDouble(QStringLiteral("CARPAN")) : 0;
        AddCountLine(line);
    }
}

void SayimLogic::LoadCount()
{
    // The stored name goes into the entry field because OnSave writes the rows under the field's
    // name.
    fields.sayimAdi = FSayimAdi;
    Query q;
    // The keys come from TBLSAYIM and the joins are outer, so a row whose unit is no longer on the
    // device still loads and keeps its keys for the next save.
    m_dm.openQ(QStringLiteral("SELECT CINSI, S.MIKTAR, BIRIMADI, B.CARPAN, S.BIRIMID, S.STOKID FROM TBLSAYIM S "
                              "LEFT OUTER JOIN TBLBIRIMLEREX B ON B.KARTNO = S.BIRIMID AND B.STOKID = S.STOKID "
                              "LEFT OUTER JOIN TBLSTOKLAR ON TBLSTOKLAR.KARTNO = B.STOKID "
                              "WHERE S.SAYIMADI = :A ORDER BY S.ID"),
               &q, {{QStringLiteral("A"), FSayimAdi}});
    addRows(q);
}

void SayimLogic::OnSave()
{
    const QString name = fields.sayimAdi;
    // A name is required only when there are lines. Saving an emptied count in edit mode therefore
    // passes and just deletes the stored rows.
    if (!m_lines.isEmpty() && name.trimmed().isEmpty()) {
        m_ui.message(QString::fromUtf8(kHata), QString::fromUtf8(kNameMissing));
        return;
    }
    try {
        // The delete uses the name the count was loaded under and the inserts use the typed one,
        // so changing the name renames the count. Sharing one transaction keeps the old rows if an
        // insert fails.
        DbTransaction transaction(m_dm);
        if (editMode() && !FSayimAdi.isEmpty())
            m_dm.ExecQ(QStringLiteral("DELETE FROM TBLSAYIM WHERE SAYIMADI = :A"), false, nullptr,
                       {{QStringLiteral("A"), FSayimAdi}});
        for (const TFaturaSatirObject& line : m_lines) {
            LocalInsert row(QStringLiteral("TBLSAYIM"));
            row.add("SAYIMADI", name)
                .add("STOKID", line.stokID)
                .add("BIRIMID", line.BirimID)
                .add("MIKTAR", threeDecimalsText(line.Miktari))
                .add("ENTEGRE", 0);
            m_dm.ExecQ(row.sql(), false, nullptr, row.params());
        }
        transaction.commit();
    } catch (const DbError&) {
        // Shown by the data module; nothing of the save is kept and the form stays open.
        return;
    }
    // Reached only after the commit, so true means the count is stored.
    m_ui.closeForm(true);
}

} // namespace vl::client
