// The shape check of golden scripts finds INSERTs whose values do not match
// their columns and variables used undeclared or declared twice, and is not
// fooled by literals, comments or sub-selects.

#include "TsqlScriptCheck.h"

#include <gtest/gtest.h>

using vl::test::tsqlScriptProblems;

// Scripts with commas, @ signs and line breaks in awkward places must all give an empty list.
TEST(TsqlScriptCheck, SoundScriptsHaveNoProblems)
{
    // The comma and @Z in the literal and @Nothing in the comment are not code; @Yeni(ID) in the
    // OUTPUT clause is not a row of values; the INSERT into #Work has no column list to compare;
    // and a DECLARE alone on its line takes its names from the lines below.
    const char* const sound[] = {
        "Set DateFormat DMY\r\nDeclare @A Int, @B nVarChar(32),\r\n@C DateTime\r\nSet @A = 1\r\n"
        "INSERT INTO T(\r\n  X,\r\n  Y)\r\nVALUES(\r\n  @A,\r\n  N'a, b -- @Z'\r\n)",
        "DECLARE @Yeni TABLE (ID Int)\r\nINSERT INTO T(X, Y) OUTPUT INSERTED.ID INTO @Yeni(ID) VALUES (1, (SELECT "
        "MAX(Z) FROM U)), "
        "(2, 3)",
        "Declare @Yeni TABLE (ID Int)\r\nINSERT INTO T(\r\n  X,\r\n  Y)\r\n  SELECT 1, (Select P From Q WHERE R = "
        "2)\r\n"
        "UNION ALL\r\n  SELECT 3, 4\r\n\r\nUPDATE T SET X = 1",
        "INSERT INTO T(X, Y)\r\nSELECT\r\n  A, B FROM U WHERE C = 1\r\nSET NOCOUNT ON",
        "INSERT INTO #Work SELECT * FROM T\r\nSELECT @@IDENTITY -- @Nothing declared here",
        "Declare \r\n @A Int, @B Int,\r\n @C Int\r\n\r\nSet @C = @A + @B",
        "Declare\r\n  @A Int, @B Int,\r\n  @C Int\r\nSet @C = @A + @B",
    };
    for (const char* script : sound)
        EXPECT_EQ(tsqlScriptProblems(QString::fromUtf8(script)).join(QStringLiteral("; ")).toStdString(), "") << script;
}

TEST(TsqlScriptCheck, FindsEachKindOfProblem)
{
    struct Case {
        const char* script;
        const char* problem;
    };
    // The 4,5 in the literal is not split, so row 2 has 3 values, not 4. @A used first and
    // declared later gives one problem, not two, and @a clashes with @A but is reported as
    // written. The cursor's DECLARE ends with its line, so @Y below it is a use.
    const Case cases[] = {
        {"INSERT INTO T(X, Y) VALUES (1)", "INSERT INTO T: 2 columns but 1 values in row 1"},
        {"INSERT INTO T(\r\n  X,\r\n  Y)\r\n  SELECT 1, 2\r\nUNION ALL\r\n  SELECT 3, N'4,5', 6",
         "INSERT INTO T: 2 columns but 3 values in row 2"},
        {"INSERT INTO T(X) VALUES (1), (2, 3)", "INSERT INTO T: 1 columns but 2 values in row 2"},
        {"INSERT INTO T(X, Y)\r\nUPDATE U SET X = 1", "INSERT INTO T: no VALUES or SELECT after the column list"},
        {"Set @A = 1\r\nDeclare @A Int", "@A is used before it is declared"},
        {"Declare @A Int\r\nDECLARE @B Int, @a Int", "@a is declared twice"},
        {"Declare C Cursor For\r\n  Select X From T Where Y = @Y", "@Y is used before it is declared"},
        {"Declare\r\n  @A Int\r\nSet @A = @B", "@B is used before it is declared"},
        {"SELECT N'open", "a text literal opened at 8 is not closed: 'open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The whole joined text is compared, so a second problem besides the expected one fails
        // the case too.
        EXPECT_EQ(tsqlScriptProblems(QString::fromUtf8(c.script)).join(QStringLiteral("; ")).toStdString(), c.problem);
    }
}
