/*
 * Checks how SqlScript::split cuts a script into statements and when it refuses one. Both tests
 * run a table of scripts through the same call, so a new case is a new row: the first compares the
 * returned list exactly, blanks included, and the second expects a std::runtime_error.
 */
#include "demoerp/SqlScript.h"

#include <gtest/gtest.h>

#include <stdexcept>

using vl::tools::SqlScript;

TEST(SqlScript, SplitsStatementsAsIsqlDoes)
{
    struct Case {
        const char* name;
        QString script;
        QStringList statements;
    };
    // In "comments dropped" the three blanks in the result are the one before the comment, one
    // standing for the comment itself and the one after it, so words on either side of a comment
    // cannot run together.
    const Case cases[] = {
        {"plain",
         QStringLiteral("CREATE TABLE A (X INTEGER);\nCREATE TABLE B (Y INTEGER);\n"),
         {QStringLiteral("CREATE TABLE A (X INTEGER)"), QStringLiteral("CREATE TABLE B (Y INTEGER)")}},
        {"comments dropped",
         QStringLiteral("-- one; two\nSELECT 1 /* a; b */ FROM RDB$DATABASE;"),
         {QStringLiteral("SELECT 1   FROM RDB$DATABASE")}},
        {"terminators in quotes",
         QStringLiteral("INSERT INTO T VALUES ('a;b', 'it''s; -- no');\nSELECT \"X;Y\" FROM T;"),
         {QStringLiteral("INSERT INTO T VALUES ('a;b', 'it''s; -- no')"), QStringLiteral("SELECT \"X;Y\" FROM T")}},
        {"set term around a procedure",
         QStringLiteral("SET TERM ^ ;\nCREATE PROCEDURE P AS BEGIN SUSPEND; END^\nSET TERM ; ^\nCOMMIT;"),
         {QStringLiteral("CREATE PROCEDURE P AS BEGIN SUSPEND; END"), QStringLiteral("COMMIT")}},
        {"empty statements and blanks",
         QStringLiteral(" ;\n\n;SELECT 1 FROM RDB$DATABASE;  \n"),
         {QStringLiteral("SELECT 1 FROM RDB$DATABASE")}},
        {"Turkish text",
         QStringLiteral("INSERT INTO T VALUES ('Kredi Kartı Tahsilat');"),
         {QStringLiteral("INSERT INTO T VALUES ('Kredi Kartı Tahsilat')")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SqlScript::split(c.script), c.statements) << c.name;
}

TEST(SqlScript, RefusesACutOffScript)
{
    // Each script ends with something still open: a statement without its terminator, a quote, a
    // block comment, and a procedure whose END is followed by ';' while the terminator is '^'.
    const QString scripts[] = {
        QStringLiteral("SELECT 1 FROM RDB$DATABASE"),
        QStringLiteral("INSERT INTO T VALUES ('open);"),
        QStringLiteral("SELECT 1 /* open; FROM RDB$DATABASE;"),
        QStringLiteral("SET TERM ^ ;\nCREATE PROCEDURE P AS BEGIN SUSPEND; END;\n"),
    };
    for (const QString& script : scripts)
        EXPECT_THROW(SqlScript::split(script), std::runtime_error) << script.toStdString();
}
