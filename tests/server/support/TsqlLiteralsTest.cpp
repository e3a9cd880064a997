// The reader the injection tests rely on: it must find every literal, undo
// the doubled quotes, keep comments out of the literals and notice anything
// left open.

#include "TsqlLiterals.h"

#include <gtest/gtest.h>

using vl::test::scanTsql;

TEST(TsqlLiterals, LiteralsCommentsAndNames)
{
    const auto s = scanTsql(QStringLiteral("SELECT N'O''Neil', 'a--b' -- it's a note\r\nFROM [T]]x] /* 'x */ WHERE "
                                           "\"C\" = ''"));
    ASSERT_TRUE(s.wellFormed) << s.error.toStdString();
    EXPECT_EQ(s.literals, (QStringList{QStringLiteral("O'Neil"), QStringLiteral("a--b"), QString()}));
    EXPECT_EQ(s.skeleton, QStringLiteral("SELECT N?, ? -- it's a note\r\nFROM [T]]x] /* 'x */ WHERE \"C\" = ?"));
}

TEST(TsqlLiterals, AnythingLeftOpenIsReported)
{
    for (const char* sql : {"SELECT 'abc", "SELECT N'a''", "SELECT [x", "SELECT 1 /* open", "SELECT \"x"})
        EXPECT_FALSE(scanTsql(QString::fromLatin1(sql)).wellFormed) << sql;
    EXPECT_TRUE(scanTsql(QStringLiteral("SELECT 1 -- no line break at the end")).wellFormed);
}
