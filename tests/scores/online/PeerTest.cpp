// The client against an independent SOAP implementation: the `soap` package serving the
// service's WSDL. What the client sends must be what that implementation understands, and what
// it answers must come back unchanged.

#include "COrvi3DWebServiceT.h"
#include "KeptEntries.h"
#include "SoapPeer.h"

#include <QJsonObject>
#include <QJsonValue>
#include <gtest/gtest.h>
#include <vector>

namespace orvi {
namespace {

using test::SoapPeer;

QString Quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Breaks if the peer does not take the table request for game type 3 with the quoted action,
// or its answer is not read as the table it sent.
TEST(PeerTest, TableRequestIsUnderstoodAndItsAnswerRead) {
    SoapPeer peer(R"({"3": [{"Name": "Zed", "HighScore": 50}]})");
    ASSERT_TRUE(peer.Started()) << peer.Trouble().constData();
    const OnlineTable table =
        COrvi3DWebServiceT(peer.Endpoint()).GetHighScores(3, test::kKeptEntries);
    ASSERT_TRUE(table.Fetched());
    ASSERT_EQ(table.entries.size(), 1U);
    EXPECT_EQ(table.entries[0].name, QStringLiteral("Zed"));
    EXPECT_EQ(table.entries[0].highScore, 50);
    const std::vector<QJsonObject> calls = peer.Calls(1);
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0][u"call"].toString(), QStringLiteral("GetHighScores"));
    EXPECT_EQ(calls[0][u"args"].toObject()[u"gameType"].toInt(-1), 3);
    EXPECT_EQ(calls[0][u"soapAction"].toString(),
              Quoted(DefaultServiceEndpoint().serviceNamespace + QStringLiteral("GetHighScores")));
}

// Breaks if a name with markup or outside ASCII is mangled on its way to the service or back.
TEST(PeerTest, ANameWithMarkupIsReadBackUnchanged) {
    SoapPeer peer;
    ASSERT_TRUE(peer.Started()) << peer.Trouble().constData();
    const QString name = QStringLiteral("Tom & <Jerry> \u00c4\u0436 \"1\"");
    EXPECT_EQ(
        COrvi3DWebServiceT(peer.Endpoint()).PublisHighScore(name, 777, QStringLiteral("<&key>"), 0),
        ServiceOutcome::Done);
    const OnlineTable table =
        COrvi3DWebServiceT(peer.Endpoint()).GetHighScores(0, test::kKeptEntries);
    ASSERT_TRUE(table.Fetched());
    ASSERT_EQ(table.entries.size(), 1U);
    EXPECT_EQ(table.entries[0].name, name);
    EXPECT_EQ(table.entries[0].highScore, 777);
    const std::vector<QJsonObject> calls = peer.Calls(1);
    ASSERT_GE(calls.size(), 1U);
    EXPECT_EQ(calls[0][u"soapAction"].toString(), Quoted(DefaultServiceEndpoint().serviceNamespace +
                                                         QStringLiteral("PublisHighScore")));
    EXPECT_EQ(calls[0][u"args"].toObject()[u"key"].toString(), QStringLiteral("<&key>"));
}

// Breaks if an empty name or key does not reach the service as a present, empty text with the
// other parameters intact, or an empty name comes back absent.
TEST(PeerTest, AnEmptyNameAndKeyArrivePresentAndEmpty) {
    SoapPeer peer;
    ASSERT_TRUE(peer.Started()) << peer.Trouble().constData();
    EXPECT_EQ(COrvi3DWebServiceT(peer.Endpoint()).PublisHighScore(QString(), 10, QString(), 1),
              ServiceOutcome::Done);
    const std::vector<QJsonObject> calls = peer.Calls(1);
    ASSERT_EQ(calls.size(), 1U);
    const QJsonObject args = calls[0][u"args"].toObject();
    EXPECT_TRUE(args[u"name"].isString());
    EXPECT_EQ(args[u"name"].toString(QStringLiteral("?")), QString());
    EXPECT_TRUE(args[u"key"].isString());
    EXPECT_EQ(args[u"key"].toString(QStringLiteral("?")), QString());
    EXPECT_EQ(args[u"highScore"].toInt(-1), 10);
    EXPECT_EQ(args[u"gameType"].toInt(-1), 1);
    const OnlineTable table =
        COrvi3DWebServiceT(peer.Endpoint()).GetHighScores(1, test::kKeptEntries);
    ASSERT_EQ(table.entries.size(), 1U);
    EXPECT_EQ(table.entries[0].name, QString());
}

// Breaks if a nil or empty online table is not a fetched, empty one, or if a nil name is not
// an absent name while an empty one stays empty.
TEST(PeerTest, NilAndEmptyResultsAndNilNamesAreReadAsSent) {
    SoapPeer peer(R"({"2": "nil", "1": [],
                      "4": [{"Name": null, "HighScore": 9}, {"Name": "", "HighScore": 3}]})");
    ASSERT_TRUE(peer.Started()) << peer.Trouble().constData();
    for (const int gameType : {1, 2}) {
        SCOPED_TRACE(gameType);
        const OnlineTable table =
            COrvi3DWebServiceT(peer.Endpoint()).GetHighScores(gameType, test::kKeptEntries);
        EXPECT_TRUE(table.Fetched());
        EXPECT_TRUE(table.entries.empty());
    }
    const OnlineTable table =
        COrvi3DWebServiceT(peer.Endpoint()).GetHighScores(4, test::kKeptEntries);
    ASSERT_TRUE(table.Fetched());
    ASSERT_EQ(table.entries.size(), 2U);
    EXPECT_FALSE(table.entries[0].name.has_value());
    EXPECT_EQ(table.entries[0].highScore, 9);
    EXPECT_EQ(table.entries[1].name, QString());
    EXPECT_EQ(table.entries[1].highScore, 3);
}

// Breaks if the service's fault is taken for a table or a publication reported as done.
TEST(PeerTest, AFaultFailsBothCalls) {
    SoapPeer peer(R"({"5": "fault"})");
    ASSERT_TRUE(peer.Started()) << peer.Trouble().constData();
    const OnlineTable table =
        COrvi3DWebServiceT(peer.Endpoint()).GetHighScores(5, test::kKeptEntries);
    EXPECT_EQ(table.outcome, ServiceOutcome::Fault);
    EXPECT_TRUE(table.entries.empty());
    EXPECT_EQ(COrvi3DWebServiceT(peer.Endpoint())
                  .PublisHighScore(QStringLiteral("n"), 5, QStringLiteral("k"), 5),
              ServiceOutcome::Fault);
}

// Breaks if a table of more than ten entries is cut, or its order changed.
TEST(PeerTest, MoreThanTenEntriesAreAllReceivedInTheServicesOrder) {
    QByteArray seed = R"({"1": [)";
    for (int i = 0; i < 12; ++i) {
        seed += (i > 0 ? "," : "") + QByteArray(R"({"Name": "P)") + QByteArray::number(i) +
                R"(", "HighScore": )" + QByteArray::number(1200 - 100 * i) + "}";
    }
    seed += "]}";
    SoapPeer peer(seed);
    ASSERT_TRUE(peer.Started()) << peer.Trouble().constData();
    EXPECT_EQ(COrvi3DWebServiceT(peer.Endpoint())
                  .PublisHighScore(QStringLiteral("New"), 650, QString(), 1),
              ServiceOutcome::Done);
    const OnlineTable table =
        COrvi3DWebServiceT(peer.Endpoint()).GetHighScores(1, test::kKeptEntries);
    ASSERT_TRUE(table.Fetched());
    ASSERT_EQ(table.entries.size(), 13U);
    std::vector<int> scores;
    for (const OnlineEntry& entry : table.entries) {
        scores.push_back(entry.highScore);
    }
    EXPECT_EQ(scores, (std::vector<int>{1200, 1100, 1000, 900, 800, 700, 650, 600, 500, 400, 300,
                                        200, 100}));
    EXPECT_EQ(table.entries[6].name, QStringLiteral("New"));
    EXPECT_EQ(table.entries[12].name, QStringLiteral("P11"));
}

} // namespace
} // namespace orvi
