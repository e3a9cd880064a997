// The print server's reading of a connection, fed whole and byte by byte.

#include "printjob/PrintJobReader.h"
#include "printjob/PrintJobWire.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vl::print;
using Kind = PrintJobReader::Event::Kind;

namespace {

// A flat copy of one reader event, so that a test can compare results after the reader itself is
// gone.
struct Seen {
    Kind kind;
    QString command; // empty for a failure
    qint64 size = 0;
    QByteArray block;
    QString girisDepo, cikisDepo, personel;
};

// Calls next() until it has no more to give, since one feed can complete several events. The
// events keep the order in which the reader gave them.
std::vector<Seen> drain(PrintJobReader& reader)
{
    std::vector<Seen> out;
    while (auto e = reader.next()) {
        Seen s{e->kind, {}, e->size, e->job.block, e->job.girisDepo, e->job.cikisDepo, e->job.personel};
        // The command is a pointer and may be null, in which case the name stays empty.
        if (e->job.command)
            s.command = e->job.command->name;
        out.push_back(s);
    }
    return out;
}

std::vector<Seen> readWhole(const QByteArray& input, PrintJobReader::Limits limits)
{
    PrintJobReader reader(limits);
    reader.feed(input);
    return drain(reader);
}

// Drains after every single byte, so each possible split of a line, a line ending or a block is
// passed through. The result must equal that of readWhole() for the same input.
std::vector<Seen> readByteByByte(const QByteArray& input, PrintJobReader::Limits limits)
{
    PrintJobReader reader(limits);
    std::vector<Seen> out;
    for (char c : input) {
        // The view points at the loop variable, which changes on the next round, so the reader has
        // to keep what it needs during this call.
        reader.feed(QByteArrayView(&c, 1));
        for (Seen& s : drain(reader))
            out.push_back(std::move(s));
    }
    return out;
}

struct Expected {
    Kind kind;
    const char* command;
    qint64 size;
};

// An empty event list is an expectation too: the input must produce nothing at all.
struct Case {
    const char* name;
    QByteArray input;
    std::vector<Expected> events;
};

const QByteArray kBlock10 = QByteArrayLiteral("0123456789");

} // namespace

TEST(PrintJobReader, CommandsLinesSizesAndFailures)
{
    PrintJobReader::Limits limits;
    // Small limits let the cases stand exactly on each edge with short inputs: 1000 passes and
    // 1001 fails for a block, 64 passes and 65 fails for a line.
    limits.maxBlockBytes = 1000;
    limits.maxLineBytes = 64;
    // The sizes " 10", "$A" and 4294967306, which is 2^32 + 10, would all come out as 10 in a
    // laxer parse and match the block behind them, so each must fail instead. Unknown lines are
    // skipped without an event. Sizes of zero or less give an EmptyJob and leave the connection
    // readable, while a failure ends the reading for good.
    const std::vector<Case> cases = {
        {"upper case", "PRINTFATURA\r\n10\r\n" + kBlock10, {{Kind::Job, "PRINTFATURA", 10}}},
        {"lower case", "printfatura\r\n10\r\n" + kBlock10, {{Kind::Job, "PRINTFATURA", 10}}},
        {"mixed case, every command kind",
         "PrintAlisIade\r\n10\r\n" + kBlock10 + "printEtiket\r\n10\r\n" + kBlock10,
         {{Kind::Job, "PRINTALISIADE", 10}, {Kind::Job, "PRINTETIKET", 10}}},
        {"an unknown line, then a job",
         "HELLO\r\nPRINTFATURAX\r\nPRINTSATISIADE\r\n10\r\n" + kBlock10,
         {{Kind::Job, "PRINTSATISIADE", 10}}},
        {"size 0, then a job on the same connection",
         "PRINTFATURA\r\n0\r\nPRINTETIKET\r\n10\r\n" + kBlock10,
         {{Kind::EmptyJob, "PRINTFATURA", 0}, {Kind::Job, "PRINTETIKET", 10}}},
        {"a negative size", "PRINTFATURA\r\n-5\r\n", {{Kind::EmptyJob, "PRINTFATURA", -5}}},
        {"lines ended by LF alone", "PRINTFATURA\n10\n" + kBlock10, {{Kind::Job, "PRINTFATURA", 10}}},
        {"a size that is not a number", "PRINTFATURA\r\n12a\r\n" + kBlock10, {{Kind::Failure, "", 0}}},
        {"a size with a blank", "PRINTFATURA\r\n 10\r\n" + kBlock10, {{Kind::Failure, "", 0}}},
        {"a hexadecimal size", "PRINTFATURA\r\n$A\r\n" + kBlock10, {{Kind::Failure, "", 0}}},
        {"a size beyond 32 bits", "PRINTFATURA\r\n4294967306\r\n" + kBlock10, {{Kind::Failure, "", 0}}},
        {"a size over the limit", "PRINTFATURA\r\n1001\r\n", {{Kind::Failure, "", 0}}},
        {"a size at the limit", "PRINTFATURA\r\n1000\r\n" + QByteArray(1000, 'x'), {{Kind::Job, "PRINTFATURA", 1000}}},
        {"an overlong line", QByteArray(65, 'A') + "\r\nPRINTFATURA\r\n10\r\n" + kBlock10, {{Kind::Failure, "", 0}}},
        {"an overlong line without an end", QByteArray(200, 'A'), {{Kind::Failure, "", 0}}},
        {"a line at the limit is fine",
         QByteArray(64, 'A') + "\r\nPRINTFATURA\r\n10\r\n" + kBlock10,
         {{Kind::Job, "PRINTFATURA", 10}}},
        {"a block still arriving", "PRINTFATURA\r\n10\r\n01234", {}},
        {"nothing after a failure", "PRINTFATURA\r\nx\r\nPRINTFATURA\r\n10\r\n" + kBlock10, {{Kind::Failure, "", 0}}},
    };
    for (const Case& c : cases) {
        for (bool byteByByte : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byteByByte ? ", byte by byte" : ", whole"));
            const auto seen = byteByByte ? readByteByByte(c.input, limits) : readWhole(c.input, limits);
            // Must stop the test on a mismatch, as the loop below uses one index for both lists.
            ASSERT_EQ(seen.size(), c.events.size());
            for (std::size_t i = 0; i < seen.size(); ++i) {
                EXPECT_EQ(seen[i].kind, c.events[i].kind);
                EXPECT_EQ(seen[i].command, QLatin1String(c.events[i].command));
                EXPECT_EQ(seen[i].size, c.events[i].size);
                if (seen[i].kind == Kind::Job) {
                    EXPECT_EQ(seen[i].block.size(), c.events[i].size);
                }
            }
        }
    }
}

TEST(PrintJobReader, WarehouseLinesAreAsciiThenUtf8)
{
    QByteArray input = "PRINTDEPOHAREKET\r\n";
    input += "Merkez \xC3\x87"
             "ayyolu\r\n"; // a UTF-8 letter where ASCII belongs
    input += "Ara\xFF"
             "Depo\r\n";
    input += "Şükrü Öztürk\r\n";
    input += "10\r\n" + kBlock10;
    for (bool byteByByte : {false, true}) {
        SCOPED_TRACE(byteByByte ? "byte by byte" : "whole");
        const auto seen = byteByByte ? readByteByByte(input, {}) : readWhole(input, {});
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].command, QStringLiteral("PRINTDEPOHAREKET"));
        EXPECT_EQ(seen[0].girisDepo, QStringLiteral("Merkez ??ayyolu"));
        EXPECT_EQ(seen[0].cikisDepo, QStringLiteral("Ara?Depo"));
        EXPECT_EQ(seen[0].personel, QStringLiteral("Şükrü Öztürk"));
        EXPECT_EQ(seen[0].block, kBlock10);
    }
}

TEST(PrintJobReader, BlockBytesArriveUntouched)
{
    QByteArray block;
    // Steps of 7 taken modulo 256 run through all byte values, so no value gets special treatment
    // unnoticed.
    for (int i = 0; i < 3576; ++i)
        block.append(char(i * 7));
    // A line feed and a carriage return inside the block must count as data and not end a line.
    block[5] = '\n';
    block[6] = '\r';
    // The command after the block has no size line yet, so it adds no event. It shows that the
    // block stops after exactly 3576 bytes.
    const auto seen = readByteByByte("PRINTFATURA\r\n3576\r\n" + block + "PRINTETIKET\r\n", {});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].block, block);
}

TEST(PrintJobReader, ReplyIsTheSizeInEightBigEndianBytes)
{
    // 3576 is 13 * 256 + 248, or 0DF8 in hex. The next value has eight different bytes, so any
    // wrong byte order would show.
    EXPECT_EQ(printReply(3576), QByteArray::fromHex("0000000000000DF8"));
    EXPECT_EQ(printReply(0x0102030405060708), QByteArray::fromHex("0102030405060708"));
    EXPECT_EQ(readPrintReply(printReply(3576)), 3576);
}

TEST(PrintJobWire, TextOutsideAsciiBecomesQuestionMarks)
{
    // The emoji takes two UTF-16 units but must give a single question mark, so the conversion has
    // to work by character and not by unit.
    EXPECT_EQ(asciiLine(QStringLiteral("Depo Ğ1 😀")), QByteArray("Depo ?1 ?"));
    EXPECT_EQ(asciiText(QByteArray("a\x80z")), QStringLiteral("a?z"));
}
