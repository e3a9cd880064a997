// The visit note stored with its activity-log row, or neither.

#include "CustomerWorld.h"

#include "client/accounts/ZiyaretLogic.h"
#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"

#include <gtest/gtest.h>

using namespace vl::client;
using vl::test::CustomerWorld;

namespace {

TEST(VisitNote, StoredWithItsLogRowWhateverTheText)
{
    // An empty note, one with apostrophes and a semicolon, and one that would drop TBLCARI if its
    // text were run as part of the statement. Each must be stored letter for letter.
    const QString notes[] = {QString(), QStringLiteral("O'Brien'in dükkanı; kapalı"),
                             QStringLiteral("x'); DROP TABLE TBLCARI; --")};
    for (const QString& note : notes) {
        SCOPED_TRACE(note.toStdString());
        // A new database for each note keeps the expected row counts at 1.
        CustomerWorld world;
        // Longitude comes before latitude here: 29.5 is the longitude and 41.25 the latitude, as
        // the log row below confirms.
        ZiyaretLogic logic(world.dm(), 2, 29.5, 41.25);
        EXPECT_EQ(logic.musteriAdi(), QStringLiteral("Bora Gıda"));
        logic.save(note);
        EXPECT_EQ(world.dm().GetDBValue(QStringLiteral("SELECT ACIKLAMA FROM TBLZIYARET WHERE CARIID = 2 AND "
                                                       "PLASIYER = 7 AND TARIH = '2024-06-03 09:30:00'"),
                                        QStringLiteral("<none>")),
                  note);
        EXPECT_EQ(world.home().count("SELECT COUNT(*) FROM TBLLOG WHERE MODUL = 14 AND ISLEM = 0 AND CARIID = 2 AND "
                                     "PLASIYER = 7 AND LONGITUDE = 29.5 AND LATITUDE = 41.25"),
                  1);
        EXPECT_EQ(world.home().count("SELECT COUNT(*) FROM TBLCARI"), 6);
    }
}

TEST(VisitNote, PhrasesAddedAsLines)
{
    QString note;
    note = ZiyaretLogic::appendPhrase(note, QStringLiteral("SATIŞ YAPILDI"));
    // Adding the same phrase twice gives two lines, and an empty phrase below adds no line break.
    note = ZiyaretLogic::appendPhrase(note, QStringLiteral("SATIŞ YAPILDI"));
    EXPECT_EQ(note, QStringLiteral("SATIŞ YAPILDI\nSATIŞ YAPILDI"));
    EXPECT_EQ(ZiyaretLogic::appendPhrase(note, QString()), note);
    EXPECT_EQ(ZiyaretLogic::phrases().size(), 5);
}

TEST(VisitNote, AFailureStoresNeitherRow)
{
    // Each trigger blocks one of the two inserts. Whichever row save() writes second, one case
    // fails with the first row already written, so both counts reach 0 only if that row is rolled
    // back. RAISE(ABORT) undoes just its own statement and leaves an open transaction standing.
    const char* triggers[] = {
        "CREATE TRIGGER NOVISIT BEFORE INSERT ON TBLZIYARET BEGIN SELECT RAISE(ABORT, 'ziyaret yok'); END",
        "CREATE TRIGGER NOLOG BEFORE INSERT ON TBLLOG BEGIN SELECT RAISE(ABORT, 'log yok'); END",
    };
    for (const char* trigger : triggers) {
        SCOPED_TRACE(trigger);
        CustomerWorld world;
        world.dm().ExecQ(QString::fromLatin1(trigger), false);
        ZiyaretLogic logic(world.dm(), 2, 0, 0);
        // The failure must also reach the caller as a DbError and not be swallowed by the
        // rollback.
        EXPECT_THROW(logic.save(QStringLiteral("not")), DbError);
        EXPECT_EQ(world.home().count("SELECT COUNT(*) FROM TBLZIYARET"), 0);
        EXPECT_EQ(world.home().count("SELECT COUNT(*) FROM TBLLOG"), 0);
    }
}

} // namespace
