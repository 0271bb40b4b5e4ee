// The client against the game's own score service, as a player's game meets a server run with
// the operator's guide: a publication goes in and comes back in the table unchanged, and a
// wrong key is turned away.

#include "COrvi3DWebServiceT.h"
#include "KeptEntries.h"
#include "ScoreServerProcess.h"

#include <gtest/gtest.h>

namespace orvi {
namespace {

using test::ScoreServerProcess;

// Breaks if the game and its own service disagree on any part of the messages: the namespace,
// the actions, escaping, nil and empty names, or the ranking read back.
TEST(ServerInteropTest, APublicationComesBackInTheTableAndAWrongKeyIsTurnedAway) {
    ScoreServerProcess server;
    ASSERT_TRUE(server.Listening());
    const QString key = ScoreServerProcess::Key();
    const QString marked = QStringLiteral("A&<B> \u00e9");
    EXPECT_EQ(COrvi3DWebServiceT(server.Endpoint()).PublisHighScore(marked, 42, key, 3),
              ServiceOutcome::Done);
    EXPECT_EQ(COrvi3DWebServiceT(server.Endpoint()).PublisHighScore(QString(""), 7, key, 3),
              ServiceOutcome::Done);
    EXPECT_EQ(
        COrvi3DWebServiceT(server.Endpoint()).PublisHighScore(marked, 99, QStringLiteral("no"), 3),
        ServiceOutcome::Fault);

    const OnlineTable table =
        COrvi3DWebServiceT(server.Endpoint()).GetHighScores(3, test::kKeptEntries);
    ASSERT_TRUE(table.Fetched());
    ASSERT_EQ(table.entries.size(), 2U);
    EXPECT_EQ(table.entries[0].name, marked);
    EXPECT_EQ(table.entries[0].highScore, 42);
    ASSERT_TRUE(table.entries[1].name.has_value()) << "an empty name is not a nil one";
    EXPECT_TRUE(table.entries[1].name->isEmpty());
    EXPECT_EQ(table.entries[1].highScore, 7);

    const OnlineTable other =
        COrvi3DWebServiceT(server.Endpoint()).GetHighScores(4, test::kKeptEntries);
    ASSERT_TRUE(other.Fetched());
    EXPECT_TRUE(other.entries.empty());
}

} // namespace
} // namespace orvi
