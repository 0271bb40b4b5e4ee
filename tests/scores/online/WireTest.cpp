// The client over HTTP against hand-written servers on 127.0.0.1: what goes over the wire, and
// how every kind of answer, silence or failure ends the call.

#include "COrvi3DWebServiceT.h"
#include "LoopbackServer.h"
#include "SoapRequest.h"

#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>
#include <vector>

namespace orvi {
namespace {

using namespace std::chrono_literals;
using test::Answer;
using test::AnswerEnvelope;
using test::LoopbackServer;
using test::RecordedRequest;

const QByteArray kTableAnswer =
    AnswerEnvelope(R"(<GetHighScoresResponse xmlns="urn:orvi-loopback/"><GetHighScoresResult>)"
                   "<User><Name>Ann</Name><HighScore>300</HighScore></User>"
                   "</GetHighScoresResult></GetHighScoresResponse>");
const QByteArray kPublishAnswer =
    AnswerEnvelope(R"(<PublisHighScoreResponse xmlns="urn:orvi-loopback/"/>)");
const QByteArray kFault =
    AnswerEnvelope("<soap:Fault><faultcode>soap:Server</faultcode>"
                   "<faultstring>Server was unable to process request.</faultstring>"
                   "</soap:Fault>");

qsizetype HeaderIndex(const RecordedRequest& request, const QByteArray& name) {
    for (qsizetype i = 0; i < request.headers.size(); ++i) {
        if (request.headers[i].first.compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

// Breaks if the table request is not one HTTP/1.1 POST to the service's path with the host,
// the quoted SOAPAction before "Accept: text/xml", the XML content type and the envelope.
TEST(WireTest, TableRequestIsOneSoapPostOverHttp11) {
    LoopbackServer server(Answer(200, kTableAnswer));
    const OnlineTable table = COrvi3DWebServiceT(server.Endpoint()).GetHighScores(3);
    EXPECT_TRUE(table.Fetched());
    ASSERT_EQ(server.Requests().size(), 1U);
    const RecordedRequest& request = server.Requests().front();
    EXPECT_EQ(request.requestLine, "POST /Orvi3DWebService.asmx HTTP/1.1");
    EXPECT_EQ(request.Header("Host"), "127.0.0.1:" + QByteArray::number(server.Port()));
    EXPECT_EQ(request.Header("SOAPAction"), R"("urn:orvi-loopback/GetHighScores")");
    EXPECT_EQ(request.Header("Accept"), "text/xml");
    EXPECT_EQ(request.Header("Content-Type"), "text/xml; charset=utf-8");
    EXPECT_EQ(request.Header("Content-Length"), QByteArray::number(request.body.size()));
    EXPECT_LT(HeaderIndex(request, "SOAPAction"), HeaderIndex(request, "Accept"));
    EXPECT_EQ(request.body, GetHighScoresRequest(test::LoopbackNamespace(), 3).value_or("?"));
    ASSERT_EQ(table.entries.size(), 1U);
    EXPECT_EQ(table.entries[0].name, QStringLiteral("Ann"));
    EXPECT_EQ(table.entries[0].highScore, 300);
}

// Breaks if a publication is not sent with its own action and envelope, or an acknowledged one
// is not reported as done.
TEST(WireTest, PublicationIsSentWithItsActionAndReportedDone) {
    LoopbackServer server(Answer(200, kPublishAnswer));
    EXPECT_EQ(COrvi3DWebServiceT(server.Endpoint())
                  .PublisHighScore(QStringLiteral("A&<B>"), 4500, QStringLiteral("key"), 4),
              ServiceOutcome::Done);
    ASSERT_EQ(server.Requests().size(), 1U);
    const RecordedRequest& request = server.Requests().front();
    EXPECT_EQ(request.Header("SOAPAction"), R"("urn:orvi-loopback/PublisHighScore")");
    EXPECT_EQ(request.body, PublishRequest(test::LoopbackNamespace(), QStringLiteral("A&<B>"),
                                           4500, QStringLiteral("key"), 4)
                                .value_or("?"));
}

// Breaks if a fault, any status but 200, or a 200 that is not the answer is reported as done,
// as a fetched (empty) table, or with entries.
TEST(WireTest, EveryAnswerButTheExpectedOneFailsBothCalls) {
    struct Case {
        const char* what;
        int status;
        QByteArray body;
        ServiceOutcome outcome;
    };
    const std::vector<Case> cases = {
        {"500 with a fault", 500, kFault, ServiceOutcome::Fault},
        {"500 without a fault", 500, "<html>oops</html>", ServiceOutcome::Malformed},
        {"200 with a fault", 200, kFault, ServiceOutcome::Malformed},
        {"200 with nothing", 200, "", ServiceOutcome::Malformed},
        {"200 cut short", 200, kTableAnswer.left(kTableAnswer.size() / 2),
         ServiceOutcome::Malformed},
        {"404", 404, kTableAnswer, ServiceOutcome::Refused},
        {"503", 503, kFault, ServiceOutcome::Refused},
        {"204", 204, "", ServiceOutcome::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackServer server(Answer(c.status, c.body));
        const OnlineTable table = COrvi3DWebServiceT(server.Endpoint()).GetHighScores(1);
        EXPECT_EQ(table.outcome, c.outcome);
        EXPECT_FALSE(table.Fetched());
        EXPECT_TRUE(table.entries.empty());
        EXPECT_EQ(COrvi3DWebServiceT(server.Endpoint())
                      .PublisHighScore(QStringLiteral("n"), 10, QStringLiteral("k"), 1),
                  c.outcome);
    }
}

// Breaks if the game's endpoint is not the one the build names, scheme included, so that an
// https build would still send the key in the clear, or if the game trusts any authorities but
// the system's.
TEST(WireTest, TheGameCallsTheServiceTheBuildNamesWithTheSystemsAuthorities) {
    EXPECT_EQ(DefaultServiceEndpoint().address, QUrl(QStringLiteral(ORVI_BUILD_SCORE_ADDRESS)));
    EXPECT_TRUE(DefaultServiceEndpoint().authorities.isEmpty());
}

// Breaks if a silent service holds the call for longer than the time-out, or ends it sooner.
TEST(WireTest, SilenceEndsTheCallAtTheTimeOut) {
    LoopbackServer server(test::Silence());
    QElapsedTimer clock;
    clock.start();
    const OnlineTable table = COrvi3DWebServiceT(server.Endpoint({}, 300ms)).GetHighScores(0);
    EXPECT_GE(clock.elapsed(), 250); // the time-out's timer may fire a little early
    EXPECT_EQ(table.outcome, ServiceOutcome::TimedOut);
    EXPECT_TRUE(table.entries.empty());
    EXPECT_EQ(COrvi3DWebServiceT(server.Endpoint({}, 300ms))
                  .PublisHighScore(QStringLiteral("n"), 1, QStringLiteral("k"), 0),
              ServiceOutcome::TimedOut);
    EXPECT_EQ(kNetworkTimeout, 10000ms);
    EXPECT_EQ(DefaultServiceEndpoint().timeout, kNetworkTimeout);
}

// Breaks if the time-out counts from the start of the call rather than from the last silence:
// an answer that comes in pieces, each sooner than the time-out but all together later, is read.
TEST(WireTest, AnAnswerInTimelyPiecesIsReadThoughItTakesLongerThanTheTimeOut) {
    constexpr int kPieces = 4;
    LoopbackServer server([](QTcpSocket& socket, const RecordedRequest&) {
        const QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " +
                                  QByteArray::number(kTableAnswer.size()) + "\r\n\r\n" +
                                  kTableAnswer;
        const qsizetype piece = answer.size() / kPieces + 1;
        for (int i = 0; i < kPieces; ++i) {
            QTimer::singleShot(
                300ms * (i + 1), &socket,
                [&socket, part = answer.mid(i * piece, piece)] { socket.write(part); });
        }
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(COrvi3DWebServiceT(server.Endpoint({}, 1000ms)).GetHighScores(2).Fetched());
    EXPECT_GT(clock.elapsed(), 1000);
}

// Breaks if a service that trickles an endless answer can hold the window for ever.
TEST(WireTest, ATrickledAnswerCannotHoldTheCallForEver) {
    LoopbackServer server(test::Trickle());
    const OnlineTable table = COrvi3DWebServiceT(server.Endpoint({}, 200ms)).GetHighScores(0);
    EXPECT_EQ(table.outcome, ServiceOutcome::TimedOut);
    EXPECT_TRUE(table.entries.empty());
}

// Breaks if a redirect is not followed with the same POST, action and envelope.
TEST(WireTest, RedirectsAreFollowedWithTheSameRequest) {
    for (const int status : {307, 308}) {
        SCOPED_TRACE(status);
        LoopbackServer server([status](QTcpSocket& socket, const RecordedRequest& request) {
            if (request.Path() == "/moved") {
                Answer(status, "", "Location: /Orvi3DWebService.asmx\r\n")(socket, request);
            } else {
                Answer(200, kTableAnswer)(socket, request);
            }
        });
        const OnlineTable table =
            COrvi3DWebServiceT(server.Endpoint(QStringLiteral("/moved"))).GetHighScores(5);
        EXPECT_TRUE(table.Fetched());
        EXPECT_EQ(table.entries.size(), 1U);
        ASSERT_GE(server.Requests().size(), 2U);
        const RecordedRequest& followed = server.Requests().back();
        EXPECT_EQ(followed.requestLine, "POST /Orvi3DWebService.asmx HTTP/1.1");
        EXPECT_EQ(followed.Header("SOAPAction"), server.Requests()[0].Header("SOAPAction"));
        EXPECT_EQ(followed.body, server.Requests()[0].body);
    }
}

// Breaks if a redirect that leads back to itself makes the call loop instead of failing.
TEST(WireTest, ARedirectLoopFails) {
    LoopbackServer server(Answer(307, "", "Location: /Orvi3DWebService.asmx\r\n"));
    const OnlineTable table = COrvi3DWebServiceT(server.Endpoint()).GetHighScores(1);
    EXPECT_FALSE(table.Fetched());
    EXPECT_TRUE(table.entries.empty());
}

// Breaks if an answer larger than the cap is read in full or taken as a table.
TEST(WireTest, AnAnswerOverTheCapFails) {
    // A valid answer that only its trailing blanks make too large, so only the cap refuses it.
    const QByteArray body = kTableAnswer + QByteArray(kMaxAnswerBytes, ' ');
    const QByteArray deflated = qCompress(body).mid(4); // without qCompress's length prefix
    struct Case {
        const char* what;
        QByteArray headers;
        QByteArray body;
        bool close;
    };
    const std::vector<Case> cases = {
        {"announced", "Content-Length: " + QByteArray::number(body.size()) + "\r\n", body, false},
        {"unannounced", "Connection: close\r\n", body, true},
        {"deflated",
         "Content-Encoding: deflate\r\nContent-Length: " + QByteArray::number(deflated.size()) +
             "\r\n",
         deflated, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackServer server([&c](QTcpSocket& socket, const RecordedRequest&) {
            socket.write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n" + c.headers + "\r\n" +
                         c.body);
            if (c.close) {
                socket.disconnectFromHost();
            }
        });
        const OnlineTable table = COrvi3DWebServiceT(server.Endpoint()).GetHighScores(1);
        EXPECT_EQ(table.outcome, ServiceOutcome::Malformed);
        EXPECT_TRUE(table.entries.empty());
    }
}

// Breaks if a call freezes the program while it waits: timers, and the painting they drive,
// must go on until the call returns.
TEST(WireTest, TimersKeepRunningWhileACallWaits) {
    LoopbackServer server(test::Silence());
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(20ms);
    EXPECT_FALSE(COrvi3DWebServiceT(server.Endpoint({}, 300ms)).GetHighScores(0).Fetched());
    EXPECT_GT(ticks, 0);
}

// Breaks if a service that is not there, or that drops the connection, ends as anything but a
// failure.
TEST(WireTest, NoServiceOrADroppedConnectionFails) {
    quint16 closedPort = 0;
    {
        LoopbackServer gone(test::Silence());
        closedPort = gone.Port();
    }
    ServiceEndpoint nowhere;
    nowhere.address =
        QUrl(QStringLiteral("http://127.0.0.1:%1/Orvi3DWebService.asmx").arg(closedPort));
    nowhere.serviceNamespace = test::LoopbackNamespace();
    EXPECT_EQ(COrvi3DWebServiceT(nowhere).GetHighScores(1).outcome, ServiceOutcome::Unreachable);

    LoopbackServer dropping([](QTcpSocket& socket, const RecordedRequest&) {
        socket.write("HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n<soap:Env");
        socket.disconnectFromHost();
    });
    const OnlineTable table = COrvi3DWebServiceT(dropping.Endpoint()).GetHighScores(1);
    EXPECT_FALSE(table.Fetched());
    EXPECT_TRUE(table.entries.empty());
    EXPECT_NE(COrvi3DWebServiceT(dropping.Endpoint())
                  .PublisHighScore(QStringLiteral("n"), 1, QStringLiteral("k"), 1),
              ServiceOutcome::Done);
}

} // namespace
} // namespace orvi
