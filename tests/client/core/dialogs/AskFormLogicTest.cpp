/*
 * Checks the button logic of message and question dialogs without a window: which buttons show,
 * how they share the panel's width, and which handler each one runs.
 */
#include "client/core/dialogs/AskFormLogic.h"

#include <gtest/gtest.h>

using vl::client::AskFormLogic;

TEST(AskFormLogic, MessageHasOneButtonAcrossThePanel)
{
    const AskFormLogic m = AskFormLogic::message(QStringLiteral("Bilgi"), QStringLiteral("Kaydedildi"));
    EXPECT_FALSE(m.cancelVisible());
    EXPECT_EQ(m.buttonWidths(600), std::make_pair(600, 0));
    // No handlers were given, and pressing either button must simply do nothing.
    m.ok();
    m.cancel();
}

TEST(AskFormLogic, QuestionRoutesEachButtonToItsHandler)
{
    int ok = 0;
    int cancel = 0;
    // The cancel handler comes before the ok handler, so swapped arguments would show up here.
    const AskFormLogic q = AskFormLogic::question(
        QStringLiteral("Danışma"), QStringLiteral("Silinsin mi?"), [&] { ++cancel; }, [&] { ++ok; });
    EXPECT_TRUE(q.cancelVisible());
    // The two buttons leave 600 - 2 * 280 = 40 of the panel free.
    EXPECT_EQ(q.buttonWidths(600), std::make_pair(280, 280));
    q.ok();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 0);
    q.cancel();
    EXPECT_EQ(cancel, 1);

    const AskFormLogic onlyOk = AskFormLogic::question(QString(), QString(), {}, [&] { ++ok; });
    onlyOk.cancel();
    onlyOk.ok();
    EXPECT_EQ(ok, 2);
}
