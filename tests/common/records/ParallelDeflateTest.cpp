// The compressor that spreads one level-9 zlib stream over several cores:
// whatever the input and however it is cut into blocks, plain zlib inflates
// the result to exactly the input, the header is the one of a level-9 stream
// and the trailer is the input's Adler-32; at the block size in use, cutting
// costs next to nothing of the ratio of one run.

#include "records/ParallelDeflate.h"
#include "records/FieldAccess.h"
#include "records/RecordLayouts.h"
#include "records/RecordStream.h"
#include "records/Zlib.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <random>
#include <thread>
#include <vector>

using namespace vl::records;

namespace {

TCariRecord customer(int i)
{
    TCariRecord r = zeroed<TCariRecord>();
    int f = 0;
    for (const FieldDesc& d : RecordTraits<TCariRecord>::fields) {
        switch (d.type) {
        case FieldType::Int32: setFieldValue(&r, d, i * 7 + f); break;
        case FieldType::Double: setFieldValue(&r, d, i * 1.25 + f); break;
        case FieldType::DateTime: setFieldValue(&r, d, 45000.0 + i); break;
        case FieldType::Text64:
        case FieldType::Text255:
            if (f % 3 == 0)
                setFieldValue(&r, d, QStringLiteral("MÜŞTERİ %1 ALAN %2").arg(i * 7919 % 100003).arg(f));
            break;
        default: break;
        }
        ++f;
    }
    r.KARTNO = i;
    return r;
}

QByteArray customers(int from, int count)
{
    QByteArray s;
    for (int i = from; i < from + count; ++i)
        appendRecord(s, customer(i));
    return s;
}

QByteArray randomBytes(qsizetype size)
{
    std::mt19937 random(34);
    QByteArray s(size, Qt::Uninitialized);
    for (char& c : s)
        c = char(random() & 0xFF);
    return s;
}

// Plain zlib, not the program's own inflater.
QByteArray uncompressed(const QByteArray& z, qsizetype size)
{
    QByteArray out(std::max<qsizetype>(size, 1), Qt::Uninitialized);
    uLongf length = uLongf(out.size());
    const int rc = uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                              reinterpret_cast<const Bytef*>(z.constData()), uLong(z.size()));
    EXPECT_EQ(rc, Z_OK);
    out.resize(qsizetype(length));
    return out;
}

quint32 trailer(const QByteArray& z)
{
    quint32 v = 0;
    for (qsizetype i = z.size() - 4; i < z.size(); ++i)
        v = (v << 8) | quint8(z[i]);
    return v;
}

struct Input {
    const char* name;
    QByteArray plain;
};

} // namespace

TEST(ParallelDeflate, EveryInputInflatesToItselfWithAValidHeaderAndChecksum)
{
    const Input inputs[] = {
        {"empty", {}},
        {"one record", customers(1, 1)},
        {"a page of 128 customers", customers(1, 128)},
        {"a reply of several megabytes", customers(1, 750)},
        {"incompressible bytes", randomBytes(700 * 1024 + 17)},
    };
    const qsizetype blockSizes[] = {ParallelDeflate::kBlockSize, 4096};
    for (const Input& input : inputs) {
        const QByteArray single = compressZlib(input.plain);
        for (qsizetype blockSize : blockSizes) {
            SCOPED_TRACE(std::string(input.name) + ", blocks of " + std::to_string(blockSize));
            const QByteArray z = ParallelDeflate::compress(input.plain, blockSize);
            ASSERT_GE(z.size(), 6);
            EXPECT_EQ(quint8(z[0]), 0x78);
            EXPECT_EQ(quint8(z[1]), 0xDA);
            EXPECT_EQ((quint8(z[0]) * 256 + quint8(z[1])) % 31, 0);
            EXPECT_EQ(trailer(z),
                      adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(input.plain.data()),
                              uInt(input.plain.size())));
            EXPECT_EQ(uncompressed(z, input.plain.size()), input.plain);
            EXPECT_EQ(inflateZlib(z), input.plain);
            // At the block size in use, each cut costs a flush marker and
            // next to nothing of the matches.
            if (blockSize == ParallelDeflate::kBlockSize) {
                EXPECT_LE(z.size(), single.size() + single.size() / 100 + 64);
            }
        }
    }
}

TEST(ParallelDeflate, OneBlockOrOneRunOnTheCallersThreadIsExactlyWhatCompress2Gives)
{
    const auto oneRun = [](const QByteArray& plain) {
        uLongf bound = compressBound(uLong(plain.size()));
        QByteArray out(qsizetype(bound), Qt::Uninitialized);
        EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &bound,
                            reinterpret_cast<const Bytef*>(plain.constData()), uLong(plain.size()), Z_BEST_COMPRESSION),
                  Z_OK);
        out.resize(qsizetype(bound));
        return out;
    };
    const QByteArray small = customers(1, 10);
    ASSERT_LE(small.size(), ParallelDeflate::kBlockSize);
    EXPECT_EQ(ParallelDeflate::compress(small), oneRun(small));
    // The read-ahead of pages compresses each page whole on one thread.
    const QByteArray page = customers(1, 128);
    ASSERT_GT(page.size(), ParallelDeflate::kBlockSize);
    EXPECT_EQ(compressZlibHere(page), oneRun(page));
    EXPECT_EQ(compressZlibHere({}), oneRun({}));
}

TEST(ParallelDeflate, ManyCallersAtOnceEachGetTheirOwnStream)
{
    std::vector<QByteArray> inputs;
    for (int i = 0; i < 8; ++i)
        inputs.push_back(customers(i * 200, 150));
    std::vector<QByteArray> outputs(inputs.size());
    std::vector<std::thread> callers;
    for (std::size_t i = 0; i < inputs.size(); ++i)
        callers.emplace_back([&, i] { outputs[i] = ParallelDeflate::compress(inputs[i]); });
    for (std::thread& t : callers)
        t.join();
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(uncompressed(outputs[i], inputs[i].size()), inputs[i]);
    }
}
