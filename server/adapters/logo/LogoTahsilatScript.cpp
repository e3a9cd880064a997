/*
 * Builds the text of one SQL batch that books a collection: cash, then cheques, notes and card
 * payments. build() writes the declarations and the shared values, and TahsilatWriter appends the
 * inserts of each item, tying the rows together by keys held in batch variables. Those variables
 * change their meaning within an item and are reused by the next one, so the order of the
 * statements matters throughout. With LOGO GO 2 the batch takes a key before the insert and writes
 * it itself; otherwise it reads back the key the insert gave.
 */
#include "logo/LogoTahsilatScript.h"

#include "logo/LogoLayouts.h"
#include "logo/LogoRow.h"
#include "logo/LogoValues.h"

#include "adapters/base/BaseFunctions.h"
#include "adapters/base/SqlScript.h"
#include "adapters/base/SqlText.h"
#include "records/DayNumber.h"
#include "records/TextFields.h"

namespace vl::server {

namespace {

QString text(const QString& s)
{
    return LogoValues::text(s);
}

// What every writer of one item sets first.
struct TahsilatItem {
    const char* kind;    // "cash", "cheque", "note", "card"
    qint32 moduleNr;     // MODULENR of CLFLINE and PAYTRANS
    qint32 clTrcode;     // TRCODE of CLFLINE
    qint32 payTrcode;    // TRCODE of PAYTRANS
    qint32 ficheLineRef; // FICHELINEREF of PAYTRANS
    qint32 payNo;        // PAYNO of PAYTRANS
    qint32 paymentType;  // PAYMENTTYPE of PAYTRANS
    bool card;
};

// The values are positional and must follow the order of the fields. moduleNr also steers
// customerLine() and paymentLine(), which test it for 10 and 6, so a changed number changes those
// branches as well as the stored column.
const TahsilatItem kCash{"cash", 10, 1, 1, 0, 1, 1, false};
// Apart from the label, cheque and note differ only in their two TRCODEs: 61 and 1 against 62 and
// 2.
const TahsilatItem kCheque{"cheque", 6, 61, 1, 1, 0, 2, false};
const TahsilatItem kNote{"note", 6, 62, 2, 1, 0, 2, false};
const TahsilatItem kCard{"card", 5, 70, 70, 0, 1, 4, true};

class TahsilatWriter {
public:
    // prefix arrives as plain text and is quoted here, while ozelKod has already been quoted by
    // build(); quoting it again would make the quote marks part of the stored code.
    TahsilatWriter(const LogoTables& tables, const QString& prefix, const QString& ozelKod)
        : m_t(tables)
        , m_go2(tables.logoGO2())
        , m_prefix(text(prefix))
        , m_ozelKod(ozelKod)
    {
    }

    // The writer's own list: build() adds the opening lines and the @CariID settings to it between
    // the writer's calls, so that all statements land in one sequence.
    QStringList& out() { return m_out; }

    void cash(const records::TCariGirisSatirRecord& item);
    void portfolio(const TahsilatItem& kind, const records::TCekGirisRecord* cek,
                   const records::TSenetGirisRecord* senet);
    void card(const records::TVisaGirisRecord& visa, int number);

private:
    QString table(const char* name) const { return m_t.period(QLatin1String(name)); }
    // The next key of a table into variable, read under lock.
    void nextKey(const char* name, const char* variable)
    {
        // The first call for an item is made for either installation, because the document number
        // is built from that key. The later calls are made only with LOGO GO 2, where the insert
        // has to name its key.
        m_out << LogoValues::keyLine(table(name), QLatin1String(variable));
    }
    void ficheNo(const char* key)
    {
        // With the prefix T and the key 42 the number is T followed by 42 padded to six places.
        // @IslemNo holds 16 characters, so a prefix of up to ten leaves room for a six-place key.
        m_out << QStringLiteral("Set @IslemNo = ") + m_prefix + QStringLiteral(" + ")
                + LogoValues::padded(QLatin1String(key), 6);
    }
    void common(const QString& aciklama, double tutar)
    {
        // aciklama is a whole Set statement from customerName(), not a value. @Month_ and @Year_
        // come from @IslemTarihi, which build() sets before the first item.
        m_out << QStringLiteral("Set @IslemOzelKod = ") + m_ozelKod << aciklama;
        m_out << LogoValues::timeLines();
        m_out << QStringLiteral("Set @Month_ = MONTH(@IslemTarihi)")
              << QStringLiteral("Set @Year_ = YEAR(@IslemTarihi)")
              << QStringLiteral("Set @IslemTutari = ") + LogoTahsilatScript::amount(tutar);
    }
    QString customerName(int width) const
    {
        // A width other than 51 gives the form with 11 characters. The lookup reads @CariID, which
        // must be set by then; if no customer matches, @Aciklama becomes NULL.
        return QStringLiteral("Set @Aciklama = (SELECT %1 FROM %2 WHERE LOGICALREF = @CariID)")
            .arg(width == 51 ? QStringLiteral("CAST(DEFINITION_ AS VarChar(51))")
                             : QStringLiteral("Convert(VarChar(11), DEFINITION_)"),
                 m_t.firm(QStringLiteral("CLCARD")));
    }
    void insert(const LogoRow& row, const char* name, const char* key, const QString& last = {})
    {
        // The key variable a caller names counts only with LOGO GO 2; otherwise the empty key
        // leaves LOGICALREF to the table. last is passed on in both cases, so a caller whose
        // column list depends on the installation has to choose it itself.
        m_out << row.lines(table(name), m_go2 ? QLatin1String(key) : QString(), last);
    }
    // The key the last insert gave, into variable; with LOGO GO 2 the one
    // the batch gave it in `key`.
    void keyOf(const char* variable, const char* key)
    {
        // Must come before any further insert: without LOGO GO 2 the variable would otherwise get
        // the key of a different row.
        m_out << QStringLiteral("Set %1 = %2")
                     .arg(QLatin1String(variable), LogoValues::insertedKey(m_go2, QLatin1String(key)));
    }
    LogoRow customerLine(const TahsilatItem& kind, const char* source) const;
    LogoRow paymentLine(const TahsilatItem& kind, const char* fiche) const;
    // The empty text lets the column list run to the end of the layout.
    QString clflineLast() const { return m_go2 ? QStringLiteral("BNCENTERREF") : QString(); }

    // Only a reference, so the tables object has to outlive the writer.
    const LogoTables& m_t;
    bool m_go2;
    // Already an SQL text with its quotes, ready for set() and for the expression in ficheNo().
    QString m_prefix;
    QString m_ozelKod;
    QStringList m_out;
};

// source names the batch variable holding the key of the row this line stems from: the cash line,
// the roll of a cheque or note, or the card's CLFICHE row. The caller must have filled it before
// the insert runs.
LogoRow TahsilatWriter::customerLine(const TahsilatItem& kind, const char* source) const
{
    LogoRow row(LogoLayouts::clfline());
    // BANKACCREF is a literal 0 for cash, which build() writes before anything has set @BankaID.
    // Cheques and notes read the variable, but portfolio() has set it to 0 by then; a card reads
    // the account it looked up. Only a card has a @BID to store.
    row.set("CLIENTREF", QStringLiteral("@CariID"))
        .set("SOURCEFREF", QLatin1String(source))
        .set("DATE_", QStringLiteral("@IslemTarihi"))
        .set("MODULENR", kind.moduleNr)
        .set("TRCODE", kind.clTrcode)
        .set("SPECODE", QStringLiteral("@IslemOzelKod"))
        .set("CYPHCODE", m_prefix)
        .set("TRANNO", QStringLiteral("@IslemNo"))
        .set("DOCODE", kind.moduleNr == 6 ? QStringLiteral("''") : QStringLiteral("@BelgeNo"))
        .set("LINEEXP", QStringLiteral("'VL Tahsilat'"))
        .set("SIGN", 1)
        .set("AMOUNT", QStringLiteral("@IslemTutari"))
        .set("TRRATE", 1)
        .set("TRNET", QStringLiteral("@IslemTutari"))
        .set("REPORTRATE", 1)
        .set("REPORTNET", QStringLiteral("@IslemTutari"))
        .creationStamp()
        .set("TRADINGGRP", QStringLiteral("@IslemOzelKod"))
        .set("RECSTATUS", kind.card ? 1 : 0)
        .set("CLPRJREF", 0)
        .set("MONTH_", QStringLiteral("@Month_"))
        .set("YEAR_", QStringLiteral("@Year_"))
        .set("AFFECTCOLLATRL", 0)
        .set("AFFECTRISK", 1)
        .set("SALESMANREF", QStringLiteral("@Personel"))
        .set("BANKACCREF", kind.moduleNr == 10 ? QStringLiteral("0") : QStringLiteral("@BankaID"))
        .set("BNACCREF", kind.card ? QStringLiteral("@BID") : QStringLiteral("0"))
        .set("FTIME", QStringLiteral("@Time"))
        .set("DOCDATE", QStringLiteral("@IslemTarihi"))
        .set("GUID", QStringLiteral("newID()"));
    return row;
}

// What the variable named by fiche holds depends on the kind: the key of the customer line for
// cash and cards, the key of the roll for cheques and notes.
LogoRow TahsilatWriter::paymentLine(const TahsilatItem& kind, const char* fiche) const
{
    LogoRow row(LogoLayouts::paytrans());
    row.set("CARDREF", QStringLiteral("@CariID"))
        .set("DATE_", QStringLiteral("@IslemTarihi"))
        .set("MODULENR", kind.moduleNr)
        .set("SIGN", 1)
        .set("FICHEREF", QLatin1String(fiche))
        .set("FICHELINEREF", kind.ficheLineRef)
        .set("TRCODE", kind.payTrcode)
        .set("TOTAL", QStringLiteral("@IslemTutari"))
        .set("PROCDATE", QStringLiteral("@IslemTarihi"))
        .set("TRRATE", 1)
        .set("REPORTRATE", 1)
        .set("DISCDUEDATE", QStringLiteral("@IslemTarihi"))
        .set("PAYNO", kind.payNo)
        .set("BANKACCREF", kind.moduleNr == 10 ? QStringLiteral("0") : QStringLiteral("@BankaID"))
        .set("PAYMENTTYPE", kind.paymentType)
        .set("TRNET", kind.moduleNr == 6 ? QStringLiteral("@IslemTutari") : QStringLiteral("1"));
    return row;
}

void TahsilatWriter::cash(const records::TCariGirisSatirRecord& item)
{
    nextKey("KSLINES", "@LogicalRef");
    m_out << QStringLiteral("Set @BelgeNo = ''") << QStringLiteral("Set @IslemRef = @LogicalRef");
    ficheNo("@IslemRef");
    common(customerName(51), item.TUTAR);
    // The cash line points at its customer line: with LOGO GO 2 at the key
    // taken now, otherwise the line is set once the customer line has one.
    if (m_go2)
        nextKey("CLFLINE", "@IslemTuru");
    else
        m_out << QStringLiteral("Set @IslemTuru = 0");
    LogoRow ks(LogoLayouts::kslines());
    ks.set("CARDREF", QStringLiteral("@KasaID"))
        .set("VCARDREF", QStringLiteral("@KasaID"))
        .set("TRANSREF", QStringLiteral("@IslemTuru"))
        .set("DATE_", QStringLiteral("@IslemTarihi"))
        .set("HOUR_", QStringLiteral("@Saat"))
        .set("MINUTE_", QStringLiteral("@Dakika"))
        .set("TRCODE", 11)
        .set("SPECODE", QStringLiteral("@IslemOzelKod"))
        .set("CYPHCODE", m_prefix)
        .set("FICHENO", QStringLiteral("@IslemNo"))
        .set("CUSTTITLE", QStringLiteral("@Aciklama"))
        .set("LINEEXP", QStringLiteral("'VL Tahsilat'"))
        .set("AMOUNT", QStringLiteral("@IslemTutari"))
        .set("REPORTRATE", 1)
        .set("REPORTNET", QStringLiteral("@IslemTutari"))
        .set("TRRATE", 1)
        .set("TRNET", QStringLiteral("@IslemTutari"))
        .set("CAPIBLOCK_CREATEDBY", 1)
        .set("CAPIBLOCK_CREADEDDATE", QStringLiteral("@KayitTarihi"))
        .set("CAPIBLOCK_CREATEDHOUR", QStringLiteral("@Saat"))
        .set("CAPIBLOCK_CREATEDMIN", QStringLiteral("@Dakika"))
        .set("CAPIBLOCK_CREATEDSEC", 4)
        .set("TRADINGGRP", QStringLiteral("@IslemOzelKod"))
        .set("RECSTATUS", 1)
        .set("SALESMANREF", QStringLiteral("@Personel"))
        .set("DOCDATE", QStringLiteral("@IslemTarihi"))
        .set("GUID", QStringLiteral("NEWID()"))
        .set("TIME_", QStringLiteral("@Time"));
    // With LOGO GO 2 the list stops at SALESMANREF, so a value set above for a column that the
    // layout places after it is not written.
    insert(ks, "KSLINES", "@LogicalRef", m_go2 ? QStringLiteral("SALESMANREF") : QString());
    keyOf("@IslemRef", "@LogicalRef");
    // @IslemRef is about to take the customer line's key, so the cash line's key is kept in @LR
    // for the UPDATE below.
    if (!m_go2)
        m_out << QStringLiteral("Set @LR = @IslemRef");
    // Numbered again from the key the cash line was given, so that the customer line's TRANNO
    // follows that key.
    ficheNo("@IslemRef");
    // The customer line's key was taken before the cash line was written; it moves to the variable
    // that the next insert names as its key.
    if (m_go2)
        m_out << QStringLiteral("Set @LogicalRef = @IslemTuru");
    insert(customerLine(kCash, "@IslemRef"), "CLFLINE", "@LogicalRef", clflineLast());
    keyOf("@IslemRef", "@LogicalRef");
    // Replaces the 0 written as TRANSREF, now that the customer line has a key.
    if (!m_go2)
        m_out << QStringLiteral("UPDATE %1 SET TRANSREF = @IslemRef WHERE LOGICALREF = @LR").arg(table("KSLINES"));
    if (m_go2)
        nextKey("PAYTRANS", "@LogicalRef");
    insert(paymentLine(kCash, "@IslemRef"), "PAYTRANS", "@LogicalRef", QStringLiteral("LINEEXP"));
}

// One of the two records must be given: with cek null, senet is read without a check. kind has to
// match it, because the customer and payment lines take their codes from kind, while the roll, the
// card and the movement take theirs from which record is present.
void TahsilatWriter::portfolio(const TahsilatItem& kind, const records::TCekGirisRecord* cek,
                               const records::TSenetGirisRecord* senet)
{
    const bool isCek = cek != nullptr;
    const double tutar = isCek ? cek->TUTARI : senet->TUTARI;
    // Read only to build the number that the roll, the customer line and the card share. The
    // variable is overwritten with the roll's key further down, so the card's own insert takes its
    // key afresh.
    nextKey("CSCARD", "@LogicalRef");
    ficheNo("@LogicalRef");
    common(customerName(51), tutar);
    // The reset is needed for each item: the cheque or note before this one left its roll's key in
    // @BankaID, and the customer and payment lines below would store that as their bank account.
    m_out << QString() << QString() << QStringLiteral("Set @EvrakSayisi = 1") << QStringLiteral("Set @BankaID = 0")
          << QString();
    if (m_go2)
        nextKey("CSROLL", "@LR");
    LogoRow roll(LogoLayouts::csroll());
    roll.set("CARDREF", QStringLiteral("@CariID"))
        .set("ROLLNO", QStringLiteral("@IslemNo"))
        .set("SPECODE", QStringLiteral("@IslemOzelKod"))
        .set("DATE_", QStringLiteral("@IslemTarihi"))
        .set("TRCODE", isCek ? 1 : 2)
        .set("CARDMD", 5)
        .set("DOCCNT", QStringLiteral("@EvrakSayisi"))
        .set("TOTAL", QStringLiteral("@IslemTutari"))
        .set("TRRATE", 1)
        .set("TRNET", QStringLiteral("@IslemTutari"))
        .set("REPORTRATE", 1)
        .set("REPORTNET", QStringLiteral("@IslemTutari"))
        .set("CAPIBLOCK_CREATEDBY", 1)
        .set("CAPIBLOCK_CREADEDDATE", QStringLiteral("@KayitTarihi"))
        .set("CAPIBLOCK_CREATEDHOUR", QStringLiteral("@Saat"))
        .set("CAPIBLOCK_CREATEDMIN", QStringLiteral("@Dakika"))
        .set("CAPIBLOCK_CREATEDSEC", QStringLiteral("@Saniye"))
        .set("CAPIBLOCK_MODIFIEDDATE", QStringLiteral("@IslemTarihi"))
        .set("TRADINGGRP", QStringLiteral("@IslemOzelKod"))
        .set("GENEXCTYP", 3)
        .set("RECSTATUS", 1);
    insert(roll, "CSROLL", "@LR");
    m_out << QString();
    // From here until the card is written, @LogicalRef means the roll, and both the customer line
    // and the payment line point at it. @LR is free again for the next key.
    keyOf("@LogicalRef", "@LR");
    if (m_go2)
        nextKey("CLFLINE", "@LR");
    insert(customerLine(kind, "@LogicalRef"), "CLFLINE", "@LR", clflineLast());
    m_out << QStringLiteral("\t\t  ");
    if (m_go2)
        nextKey("PAYTRANS", "@LR");
    insert(paymentLine(kind, "@LogicalRef"), "PAYTRANS", "@LR", QStringLiteral("LINEEXP"));
    m_out << QString();
    // A note has no bank name; its card row below gets an empty text instead of this variable,
    // which may still hold an earlier cheque's bank.
    if (isCek)
        m_out << QStringLiteral("Set @BankaAdi = ") + text(records::WideArrayToStr(cek->BANKA));
    if (m_go2)
        nextKey("CSCARD", "@LR");
    const QString keside = text(records::WideArrayToStr(isCek ? cek->KESIDEYERI : senet->KESIDEYERI));
    const QString kesen = text(records::WideArrayToStr(isCek ? cek->KESIDEEDEN : senet->KESIDEEDEN));
    const double vade = isCek ? cek->VADE : senet->VADE;
    const double kesideTarihi = isCek ? cek->KESIDETARIHI : senet->KESIDETARIHI;
    LogoRow card(LogoLayouts::cscard());
    card.set("DOC", isCek ? 1 : 2)
        .set("CURRSTAT", 1)
        .set("PORTFOYNO", QStringLiteral("@IslemNo"))
        .set("BANKNAME", isCek ? QStringLiteral("@BankaAdi") : QStringLiteral("''"))
        .set("CYPHCODE", isCek ? QStringLiteral("''") : m_prefix)
        .set("CITY", keside)
        .set("OWING", kesen)
        .set("DUEDATE", LogoValues::date(records::fromDayNumber(vade)))
        .set("SETDATE", LogoValues::date(records::fromDayNumber(kesideTarihi)))
        .set("AMOUNT", QStringLiteral("@IslemTutari"))
        .set("TRRATE", 1)
        .set("TRNET", QStringLiteral("@IslemTutari"))
        .set("REPORTRATE", 1)
        .set("REPORTNET", QStringLiteral("@IslemTutari"))
        .set("INUSE", 1)
        .creationStamp()
        .set("CAPIBLOCK_MODIFIEDBY", 1)
        .set("BNBRANCHNO", isCek ? text(records::WideArrayToStr(cek->SUBE)) : QStringLiteral("''"))
        .set("BNACCOUNTNO", isCek ? text(records::WideArrayToStr(cek->HESAPNO)) : QStringLiteral("''"))
        .set("NEWSERINO", QStringLiteral("@IslemOzelKod"));
    insert(card, "CSCARD", "@LR");
    // The roll's key moves to @BankaID before @LogicalRef takes the card's key; in the other order
    // the roll's key would be lost.
    m_out << QString() << QStringLiteral("Set @BankaID = @LogicalRef");
    keyOf("@LogicalRef", "@LR");
    if (m_go2)
        nextKey("CSTRANS", "@LR");
    // Joins the card to its roll: if the roll got key 30 and the card key 12, @LogicalRef is 12
    // and @BankaID is 30 by now, which gives CSREF 12 and ROLLREF 30.
    LogoRow move(LogoLayouts::cstrans());
    move.set("DATE_", QStringLiteral("@IslemTarihi"))
        .set("CSREF", QStringLiteral("@LogicalRef"))
        .set("ROLLREF", QStringLiteral("@BankaID"))
        .set("TRCODE", isCek ? 1 : 2)
        .set("STATUS", 1)
        .set("CARDMD", 5)
        .set("CARDREF", QStringLiteral("@CariID"))
        .set("STATNO", 1)
        .set("LINENO_", 1)
        .set("RECSTATUS", 1);
    // Only a note's movement has RECSTATUS.
    insert(move, "CSTRANS", "@LR", isCek ? QStringLiteral("OPSTAT") : QString());
}

void TahsilatWriter::card(const records::TVisaGirisRecord& visa, int number)
{
    m_out << QString();
    nextKey("CLFICHE", "@LogicalRef");
    ficheNo("@LogicalRef");
    common(customerName(11), visa.TUTARI);
    const QString bankacc = m_t.firm(QStringLiteral("BANKACC"));
    // The record's BANKA is matched against the account's CODE, and the second lookup depends on
    // the first. If no account of CARDTYPE 5 has that code, @BankaID and @BID both become NULL.
    m_out << QStringLiteral("Set @BankaAdi = ") + text(records::WideArrayToStr(visa.BANKA))
          << QStringLiteral("Set @BankaID       = (Select LOGICALREF From %1 Where CARDTYPE = 5 AND CODE = @BankaAdi)")
                 .arg(bankacc)
          << QStringLiteral("Set @BID           = (Select BANKREF From %1 Where LOGICALREF = @BankaID)").arg(bankacc);
    LogoRow fiche(LogoLayouts::clfiche());
    fiche.set("FICHENO", QStringLiteral("@IslemNo"))
        .set("DATE_", QStringLiteral("@IslemTarihi"))
        .set("TRCODE", 70)
        .set("SPECCODE", QStringLiteral("@Aciklama"))
        .set("CREDIT", QStringLiteral("@IslemTutari"))
        .creationStamp()
        .set("GENEXCTYP", 3)
        .set("RECSTATUS", 1)
        .set("TIME", QStringLiteral("@Time"))
        .set("CLCARDREF", QStringLiteral("@CariID"))
        .set("BANKACCREF", QStringLiteral("@BankaID"))
        .set("BNACCREF", QStringLiteral("@BID"))
        .set("TRADINGGRP", QStringLiteral("@IslemOzelKod"));
    insert(fiche, "CLFICHE", "@LogicalRef");
    keyOf("@IslemRef", "@LogicalRef");
    // Two copies of the CLFICHE key: @IslemTuru is soon overwritten with the customer line's key,
    // while @IslemRef keeps this one for the bank slip.
    m_out << QStringLiteral("Set @IslemTuru = @IslemRef");
    if (m_go2)
        nextKey("CLFLINE", "@LogicalRef");
    LogoRow line = customerLine(kCard, "@IslemTuru");
    // These columns are added to the shared customer line for cards alone. The card number goes
    // through maskCardNumber before it is quoted, so the batch carries that result and not the raw
    // field.
    line.set("LINENR", number)
        .set("CREDITCNO", text(maskCardNumber(records::WideArrayToStr(visa.KARTNOSU))))
        .set("APPROVENUM", text(records::WideArrayToStr(visa.ONAYKODU)));
    insert(line, "CLFLINE", "@LogicalRef", clflineLast());
    keyOf("@IslemTuru", "@LogicalRef");
    if (m_go2)
        nextKey("PAYTRANS", "@LogicalRef");
    // The list of columns ends early for both installations here, only at different columns.
    insert(paymentLine(kCard, "@IslemTuru"), "PAYTRANS", "@LogicalRef",
           m_go2 ? QStringLiteral("LINEEXP") : QStringLiteral("DEVIRCARDREF"));
    // Brings back the CLFICHE key, because the bank slip refers to that row and not to the
    // customer line.
    m_out << QStringLiteral("Set @IslemTuru = @IslemRef");
    if (m_go2)
        nextKey("BNFICHE", "@LogicalRef");
    LogoRow bank(LogoLayouts::bnfiche());
    bank.set("DATE_", QStringLiteral("@IslemTarihi"))
        .set("FICHENO", QStringLiteral("@IslemNo"))
        .set("SPECODE", QStringLiteral("@Aciklama"))
        .set("TRCODE", 70)
        .set("MODULENR", 5)
        .set("SOURCEFREF", QStringLiteral("@IslemTuru"))
        .set("DEBITTOT", QStringLiteral("@IslemTutari"))
        .creationStamp()
        .set("GENEXCTYP", 3)
        .set("RECSTATUS", 1)
        .set("BNACCOUNTREF", QStringLiteral("@BID"))
        .set("BNCRREF", QStringLiteral("@BankaID"));
    insert(bank, "BNFICHE", "@LogicalRef");
    // With LOGO GO 2 this sets the variable to itself; otherwise it picks up the key the table
    // gave, which the bank line needs as SOURCEFREF.
    keyOf("@LogicalRef", "@LogicalRef");
    if (m_go2)
        nextKey("BNFLINE", "@LR");
    LogoRow bankLine(LogoLayouts::bnfline());
    bankLine.set("BANKREF", QStringLiteral("@BID"))
        .set("BNACCREF", QStringLiteral("@BankaID"))
        .set("CLIENTREF", QStringLiteral("@CariID"))
        .set("SOURCEFREF", QStringLiteral("@LogicalRef"))
        .set("DATE_", QStringLiteral("@IslemTarihi"))
        .set("TRCODE", 70)
        .set("MODULENR", 5)
        .set("SPECODE", QStringLiteral("@IslemOzelKod"))
        .set("TRANNO", m_prefix)
        .set("DOCODE", QStringLiteral("@IslemNo"))
        .set("LINEEXP", QStringLiteral("@Aciklama"))
        .set("TRCURR", 160)
        .set("AMOUNT", QStringLiteral("@IslemTutari"))
        .set("TRRATE", 1)
        .set("TRNET", QStringLiteral("@IslemTutari"))
        .set("REPORTRATE", 1)
        .set("REPORTNET", QStringLiteral("@IslemTutari"))
        .creationStamp()
        .set("TRADINGGRP", QStringLiteral("@IslemOzelKod"));
    insert(bankLine, "BNFLINE", "@LR");
}

} // namespace

QString LogoTahsilatScript::amount(double value)
{
    // Four decimals, with the zero before the point dropped: 0.5 becomes .5000, -0.5 becomes
    // -.5000 and 0 becomes .0000, while 12.5 stays 12.5000. The test includes the point, so 10.5
    // keeps its digits.
    QString s = fixedSql(value, 4);
    if (s.startsWith(QStringLiteral("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QStringLiteral("-0.")))
        s.remove(1, 1);
    return s;
}

QString LogoTahsilatScript::build(const LogoTables& tables, const records::CollectionStream& c, const QString& prefix)
{
    const records::TCariGirisRecord& h = c.header;
    const QString ozelKod = text(records::WideArrayToStr(h.OZELKOD5));
    TahsilatWriter w(tables, prefix, ozelKod);
    QStringList& out = w.out();
    // DateFormat comes first so that the server reads date texts day first, 03/04 as 3 April. The
    // variables are declared together up here because the items repeat their statements, and a
    // second Declare of the same name would fail the batch.
    out << QStringLiteral("Set DateFormat DMY")
        << QStringLiteral("Declare @CariID Int, @LogicalRef Int, @BelgeNo varChar(32), @IslemRef Int,"
                          " @IslemNo varChar(16), @Time Int, @IslemTarihi DateTime, @IslemTutari decimal(18, 8),"
                          " @IslemOzelKod varChar(10), @Aciklama varChar(128), @Saat Int, @Dakika Int, @Saniye Int,"
                          " @Month_ Int, @Year_ Int, @KayitTarihi DateTime, @IslemTuru Int, @KasaID Int,"
                          " @Personel Int, @EvrakSayisi Int, @BankaAdi VarChar(64), @BankaID Int, @BID Int, @LR Int")
        << QStringLiteral("\t")
        << QStringLiteral("Set @IslemTarihi = ") + LogoValues::date(records::fromDayNumber(h.TARIH))
        << QStringLiteral("Set @KayitTarihi = ") + LogoValues::dateTime(records::fromDayNumber(h.KAYITTARIHI))
        << QStringLiteral("Set @KasaID = ") + sqlInteger(h.KASA)
        << QStringLiteral("Set @Personel = ") + sqlInteger(h.PERSONELID)
        << QStringLiteral("Set @IslemOzelKod = ") + ozelKod << QString();
    for (const records::TCariGirisSatirRecord& item : c.items) {
        // Written before the kind is tested, so an item that is not cash sets @CariID too;
        // portfolio() and card() read the variable without setting it.
        out << QStringLiteral("Set @CariID = ") + sqlInteger(h.CARIID);
        if (item.ISLEM == records::kItemNakit)
            w.cash(item);
    }
    for (const records::TCekGirisRecord& cek : c.cekler)
        w.portfolio(kCheque, &cek, nullptr);
    for (const records::TSenetGirisRecord& senet : c.senetler)
        w.portfolio(kNote, nullptr, &senet);
    // Numbers the cards from 1 within this collection, for LINENR of their customer lines.
    int number = 0;
    for (const records::TVisaGirisRecord& visa : c.kartlar)
        w.card(visa, ++number);
    return out.join(kScriptLineBreak);
}

} // namespace vl::server
