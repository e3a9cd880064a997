// Packed rows: what goes in comes out in order, broken bytes are refused,
// and a batch of packed rows stores exactly what the same values bound as
// QVariants store (storage class and bytes), texts that need care included.

#include "client/core/ClientTestSupport.h"

#include "client/core/db/DbError.h"
#include "client/core/db/PackedRows.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using vl::client::DbError;
using vl::client::PackedRows;
using vl::test::ClientHome;

// Follows the reader's protocol closely: kind() looks at the current entry without leaving it,
// while integer(), real() and text() return the value and step on. Null and RowEnd carry no value,
// so next() has to step over them.
TEST(PackedRows, ValuesComeBackInTheirOrderAndKind)
{
    PackedRows rows;
    rows.addInteger(std::numeric_limits<qint64>::min());
    rows.addReal(-2.5);
    rows.addNull();
    rows.addText(u"Çağrı");
    rows.endRow();
    // \xD800 is the first half of a surrogate pair with no second half after it, so this is not
    // valid UTF-16.
    rows.addText(u"bad \xD800 unit");
    rows.endRow();
    EXPECT_EQ(rows.rowCount(), 2);

    // The copy is built from the bytes alone, so its row count has to be recovered from them.
    const PackedRows copy(rows.bytes());
    EXPECT_EQ(copy.rowCount(), 2);
    PackedRows::Reader r(copy);
    ASSERT_EQ(r.kind(), PackedRows::Kind::Integer);
    EXPECT_EQ(r.integer(), std::numeric_limits<qint64>::min());
    ASSERT_EQ(r.kind(), PackedRows::Kind::Real);
    EXPECT_EQ(r.real(), -2.5);
    EXPECT_EQ(r.kind(), PackedRows::Kind::Null);
    r.next();
    ASSERT_EQ(r.kind(), PackedRows::Kind::Utf16Text);
    const QByteArrayView units = r.text();
    // text() gives bytes, two for each UTF-16 unit, hence the halved size: the 10 bytes of "Çağrı"
    // are 5 units.
    EXPECT_EQ(QString(reinterpret_cast<const QChar*>(units.data()), units.size() / 2), QStringLiteral("Çağrı"));
    EXPECT_EQ(r.kind(), PackedRows::Kind::RowEnd);
    r.next();
    // A text SQLite would not store as it stands is kept as UTF-8.
    ASSERT_EQ(r.kind(), PackedRows::Kind::Utf8Text);
    EXPECT_EQ(r.text(), QStringView(u"bad \xD800 unit").toUtf8());
    EXPECT_EQ(r.kind(), PackedRows::Kind::RowEnd);
    r.next();
    EXPECT_TRUE(r.atEnd());
}

TEST(PackedRows, BytesThatAreNotWholeRowsAreRefused)
{
    PackedRows rows;
    rows.addInteger(1);
    rows.addText(u"abc");
    rows.endRow();
    // The broken cases are cut from these valid bytes, so each one is wrong only where it was cut.
    // One byte less loses the row's end, three bytes less reach into the text.
    const QByteArray whole = rows.bytes();
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"without the row's end", whole.left(whole.size() - 1)},
        {"cut inside a text", whole.left(whole.size() - 3)},
        {"cut inside a number", whole.left(4)},
        {"an unknown kind", QByteArray(1, char(42))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The constructor itself must refuse the bytes, before a reader can be put on them.
        EXPECT_THROW(PackedRows{c.bytes}, std::invalid_argument);
    }
}

TEST(PackedRowsInDatabase, ABatchStoresWhatTheSameValuesBoundAsVariantsStore)
{
    ClientHome home;
    auto& dm = home.dm();
    // Values that a careless path would change: -9007199254740993 is beyond what a double holds
    // exactly, 0.1 + 0.2 needs all its digits, and the texts include a null string, unpaired
    // surrogates and quotes.
    const QVariant values[] = {
        QVariant(),
        QVariant(0),
        QVariant(qint64(-9007199254740993LL)),
        QVariant(0.1 + 0.2),
        QVariant(-0.0),
        QVariant(QString()),
        QVariant(QStringLiteral("Çağrı Gıda İĞÜŞÖÇ ığüşöç")),
        QVariant(QStringLiteral("emoji \U0001F600")),
        QVariant(QString::fromUtf16(u"lone \xDC00 low and \xD800 high")),
        QVariant(QString::fromUtf16(u"non-characters \xFFFE \xFFFF")),
        QVariant(QStringLiteral("O'Brien; DROP TABLE TBLCARI; --")),
    };
    QList<QVariantList> variants;
    PackedRows packed;
    // A blob column keeps every value as it was bound.
    for (const QVariant& v : values) {
        // Key 1 marks the rows bound as variants and key 2 the packed ones, so both sets can lie
        // in one table and be read back apart.
        variants.append({1, v});
        packed.addInteger(2);
        // The choice goes by type and not by isNull(): the null QString is packed as text and must
        // still end up as its bound twin does. Only the QVariant without a type reaches addNull.
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong: packed.addInteger(v.toLongLong()); break;
        case QMetaType::Double: packed.addReal(v.toDouble()); break;
        case QMetaType::QString: packed.addText(v.toString()); break;
        default: packed.addNull();
        }
        packed.endRow();
    }
    const QString insert = QStringLiteral("INSERT INTO TBLSTOKLAR (KARTNO, RESIM) VALUES (?, ?)");
    EXPECT_EQ(dm.ExecBatch(insert, variants), int(std::size(values)));
    EXPECT_EQ(dm.ExecBatch(insert, packed), int(std::size(values)));

    // Gives each stored value as its storage class and its bytes in hex. The class is needed
    // because the integer 0 and the text "0" both read 30 in hex. Sorting by ID keeps the rows in
    // the order of insertion.
    const auto stored = [&](int kartNo) {
        vl::client::Query q;
        dm.openQ(QStringLiteral("SELECT typeof(RESIM) || ':' || hex(RESIM) AS V FROM TBLSTOKLAR WHERE KARTNO = :K "
                                "ORDER BY ID"),
                 &q, {{QStringLiteral("K"), kartNo}});
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out.append(q.value(QStringLiteral("V")).toString());
        return out;
    };
    const QStringList expected = stored(1);
    // The size is checked first, as two empty lists would also compare equal.
    ASSERT_EQ(expected.size(), qsizetype(std::size(values)));
    EXPECT_EQ(stored(2), expected);
}

TEST(PackedRowsInDatabase, ARowWithTheWrongNumberOfValuesStoresNothing)
{
    ClientHome home;
    auto& dm = home.dm();
    const QString insert = QStringLiteral("INSERT INTO TBLBAYRAKKODLARI (KOD, BIRIMADI) VALUES (?, ?)");
    // The statement has two placeholders, so one value is too few and three are too many.
    for (int count : {1, 3}) {
        SCOPED_TRACE(count);
        // A correct row goes ahead of the wrong one, so the error comes when there is already
        // something to undo.
        PackedRows rows;
        rows.addInteger(1);
        rows.addText(u"whole");
        rows.endRow();
        for (int i = 0; i < count; ++i)
            rows.addInteger(i);
        rows.endRow();
        EXPECT_THROW(dm.ExecBatch(insert, rows), DbError);
        // Zero covers the correct first row too: a batch is stored whole or not at all. It also
        // leaves the table empty for the next count.
        EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM TBLBAYRAKKODLARI")), 0);
    }
}
