// The client over HTTP against hand-written servers on 127.0.0.1: what goes over the wire, and
// how every kind of answer, silence or failure ends the call.

#include "COrvi3DWebServiceT.h"
#include "KeptEntries.h"
#include "LoopbackServer.h"
#include "SoapAnswerReader.h"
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
    const OnlineTable table =
        COrvi3DWebServiceT(server.Endpoint()).GetHighScores(3, test::kKeptEntries);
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
    EXPECT_EQ(request.body, PublishRequest(test::LoopbackNamespace(), QStringLiteral("A&<B>"), 4500,
                                           QStringLiteral("key"), 4)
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
        const OnlineTable table =
            COrvi3DWebServiceT(server.Endpoint()).GetHighScores(1, test::kKeptEntries);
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
    const OnlineTable table =
        COrvi3DWebServiceT(server.Endpoint({}, 300ms)).GetHighScores(0, test::kKeptEntries);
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
    EXPECT_TRUE(COrvi3DWebServiceT(server.Endpoint({}, 1000ms))
                    .GetHighScores(2, test::kKeptEntries)
                    .Fetched());
    EXPECT_GT(clock.elapsed(), 1000);
}

// Breaks if a service that trickles an endless answer can hold the window for ever.
TEST(WireTest, ATrickledAnswerCannotHoldTheCallForEver) {
    LoopbackServer server(test::Trickle());
    const OnlineTable table =
        COrvi3DWebServiceT(server.Endpoint({}, 200ms)).GetHighScores(0, test::kKeptEntries);
    EXPECT_EQ(table.outcome, ServiceOutcome::TimedOut);
    EXPECT_TRUE(table.entries.empty());
}

// Breaks if any redirect HTTP has for a moved service is not followed with the same POST,
// action and envelope, for either operation, or if one is followed with a GET or without the
// body.
TEST(WireTest, EveryRedirectIsFollowedWithTheSameRequest) {
    for (const int status : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(status);
        LoopbackServer server([status](QTcpSocket& socket, const RecordedRequest& request) {
            const bool publishing = request.Header("SOAPAction").contains("PublisHighScore");
            if (request.Path() == "/moved") {
                test::Redirect(status, "/further")(socket, request);
            } else if (request.Path() == "/further") {
                test::Redirect(status,
                               "http://127.0.0.1:" + QByteArray::number(socket.localPort()) +
                                   "/Orvi3DWebService.asmx")(socket, request);
            } else {
                Answer(200, publishing ? kPublishAnswer : kTableAnswer)(socket, request);
            }
        });
        const ServiceEndpoint moved = server.Endpoint(QStringLiteral("/moved"));
        const OnlineTable table = COrvi3DWebServiceT(moved).GetHighScores(5, test::kKeptEntries);
        EXPECT_TRUE(table.Fetched());
        EXPECT_EQ(table.entries.size(), 1U);
        EXPECT_EQ(COrvi3DWebServiceT(moved).PublisHighScore(QStringLiteral("n"), 10,
                                                            QStringLiteral("k"), 1),
                  ServiceOutcome::Done);
        ASSERT_EQ(server.Requests().size(), 6U) << "three a call, none sent twice";
        for (std::size_t call = 0; call < 2; ++call) {
            const RecordedRequest& first = server.Requests()[call * 3];
            for (std::size_t hop = 1; hop < 3; ++hop) {
                const RecordedRequest& followed = server.Requests()[call * 3 + hop];
                EXPECT_TRUE(followed.requestLine.startsWith("POST /"));
                EXPECT_EQ(followed.Header("SOAPAction"), first.Header("SOAPAction"));
                EXPECT_EQ(followed.Header("Content-Type"), first.Header("Content-Type"));
                EXPECT_EQ(followed.body, first.body);
            }
            EXPECT_EQ(server.Requests()[call * 3 + 2].requestLine,
                      "POST /Orvi3DWebService.asmx HTTP/1.1");
        }
    }
}

// Breaks if a redirect that leads back to itself makes the call loop instead of failing, if
// more than a few redirects are followed, or if one leads to another scheme than the
// endpoint's.
TEST(WireTest, ARedirectLoopOrOneToAnotherSchemeFails) {
    LoopbackServer looping(test::Redirect(307, "/Orvi3DWebService.asmx"));
    const OnlineTable table =
        COrvi3DWebServiceT(looping.Endpoint()).GetHighScores(1, test::kKeptEntries);
    EXPECT_EQ(table.outcome, ServiceOutcome::Refused);
    EXPECT_TRUE(table.entries.empty());
    EXPECT_EQ(looping.Requests().size(), static_cast<std::size_t>(kMaxRedirects) + 1);

    LoopbackServer elsewhere(test::Redirect(302, "https://127.0.0.1:1/Orvi3DWebService.asmx"));
    EXPECT_EQ(COrvi3DWebServiceT(elsewhere.Endpoint())
                  .PublisHighScore(QStringLiteral("n"), 10, QStringLiteral("k"), 1),
              ServiceOutcome::Refused);
    EXPECT_EQ(elsewhere.Requests().size(), 1U);
}

// Breaks if one piece of an answer longer than the window the client holds is read whole or
// taken as a table, whichever way its length comes, or if an encoding the client never asked
// for is read.
TEST(WireTest, APieceOfAnAnswerLongerThanTheWindowFails) {
    const QByteArray blanks(kAnswerWindowBytes * 2, ' ');
    const QByteArray inside =
        AnswerEnvelope(blanks + kTableAnswer.mid(kTableAnswer.indexOf("<GetHighScoresResponse")));
    const QByteArray behind = kTableAnswer + blanks;
    const QByteArray deflated = qCompress(kTableAnswer).mid(4); // without qCompress's prefix
    struct Case {
        const char* what;
        QByteArray headers;
        QByteArray body;
        bool close;
    };
    const std::vector<Case> cases = {
        {"announced", "Content-Length: " + QByteArray::number(inside.size()) + "\r\n", inside,
         false},
        {"unannounced", "Connection: close\r\n", inside, true},
        {"after the envelope", "Content-Length: " + QByteArray::number(behind.size()) + "\r\n",
         behind, false},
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
        const OnlineTable table =
            COrvi3DWebServiceT(server.Endpoint()).GetHighScores(1, test::kKeptEntries);
        EXPECT_EQ(table.outcome, ServiceOutcome::Malformed);
        EXPECT_TRUE(table.entries.empty());
    }
}

// Breaks if the client reads on and on from a service that never ends its chunked answer,
// holding what it read, rather than stopping once one piece of it outgrows the window: the
// call must end as unreadable long before its time-out, having taken no more from the
// connection than the window and the buffers on the way.
TEST(WireTest, AnEndlessChunkedAnswerIsGivenUpAfterTheWindow) {
    // The system's buffers of both ends and the toolkit's, on top of the window.
    constexpr qint64 kBuffersOnTheWay = 4 * 1024 * 1024;
    const QByteArray start = AnswerEnvelope("").left(AnswerEnvelope("").indexOf("</soap:Body>"));
    struct Case {
        const char* what;
        QByteArray start;
        QByteArray filler;
    };
    const std::vector<Case> cases = {
        {"blanks inside the body", start, QByteArray(16 * 1024, ' ')},
        {"one endless name", start + "<x", QByteArray(16 * 1024, 'x')},
        {"one endless comment", start + "<!--", QByteArray(16 * 1024, '-').replace("--", "- ")},
        {"no XML at all", "", QByteArray(16 * 1024, 'z')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qint64 delivered = 0;
        LoopbackServer server(test::EndlessChunks(c.start, c.filler, delivered));
        const OnlineTable table =
            COrvi3DWebServiceT(server.Endpoint()).GetHighScores(1, test::kKeptEntries);
        EXPECT_EQ(table.outcome, ServiceOutcome::Malformed) << "ended by the window, not the clock";
        EXPECT_LT(delivered, kAnswerWindowBytes + kBuffersOnTheWay);
        EXPECT_EQ(COrvi3DWebServiceT(server.Endpoint())
                      .PublisHighScore(QStringLiteral("n"), 1, QStringLiteral("k"), 1),
                  ServiceOutcome::Malformed);
    }
}

// Breaks if a table longer than any the client could once read is not shown, or if more of it
// is kept than was asked for: the first entries in the service's order and the count, with the
// service's elements unprefixed in its namespace or under a prefix.
TEST(WireTest, ATableOfTwentyThousandUsersIsReadKeepingOnlyTheFirstEntries) {
    constexpr int kUsers = 20000;
    constexpr std::size_t kKept = 10;
    for (const bool prefixed : {false, true}) {
        SCOPED_TRACE(prefixed ? "prefixed" : "unprefixed");
        LoopbackServer server(test::LongTable(kUsers, prefixed));
        const OnlineTable table = COrvi3DWebServiceT(server.Endpoint()).GetHighScores(3, kKept);
        ASSERT_TRUE(table.Fetched());
        EXPECT_EQ(table.count, static_cast<std::size_t>(kUsers));
        ASSERT_EQ(table.entries.size(), kKept);
        EXPECT_EQ(table.entries[0].name, QStringLiteral("Player 0"));
        EXPECT_EQ(table.entries[0].highScore, kUsers);
        EXPECT_EQ(table.entries[9].name, QStringLiteral("Player 9"));
        EXPECT_EQ(table.entries[9].highScore, kUsers - 9);
    }
}

// Breaks if the client, or anything below it, sends a call's request a second time because the
// connection ended without an answer or the answer was not HTTP: a service that stored a score
// and then dropped the connection would hold it twice. A call whose request went out and whose
// answer was lost ends as lost, not as unreachable, since the service may have acted on it.
TEST(WireTest, EachCallSendsItsRequestExactlyOnceWhateverTheConnectionDoes) {
    struct Case {
        const char* what;
        LoopbackServer::Script script;
        ServiceOutcome outcome;
    };
    const std::vector<Case> cases = {
        {"closed after reading", test::CloseAfterReading(), ServiceOutcome::Lost},
        {"garbage", test::Garbage(), ServiceOutcome::Malformed},
        {"closed within the head",
         [](QTcpSocket& socket, const RecordedRequest&) {
             socket.write("HTTP/1.1 200 OK\r\nContent-Le");
             socket.disconnectFromHost();
         },
         ServiceOutcome::Lost},
        {"closed within a chunk",
         [](QTcpSocket& socket, const RecordedRequest&) {
             socket.write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n100\r\n<soap:");
             socket.disconnectFromHost();
         },
         ServiceOutcome::Lost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackServer server(c.script);
        EXPECT_EQ(COrvi3DWebServiceT(server.Endpoint())
                      .PublisHighScore(QStringLiteral("n"), 10, QStringLiteral("k"), 1),
                  c.outcome);
        EXPECT_EQ(server.Requests().size(), 1U);
        EXPECT_EQ(
            COrvi3DWebServiceT(server.Endpoint()).GetHighScores(1, test::kKeptEntries).outcome,
            c.outcome);
        EXPECT_EQ(server.Requests().size(), 2U);
    }
}

// Breaks if a service slower than the time-out is waited for beyond it, or its late answer is
// taken for a failure to reach it: the request went out once, and the call ends as timed out.
TEST(WireTest, AServiceSlowerThanTheTimeOutEndsTheCallAsTimedOutAfterOneRequest) {
    LoopbackServer server(test::Delayed(Answer(200, kPublishAnswer), 2s));
    EXPECT_EQ(COrvi3DWebServiceT(server.Endpoint({}, 200ms))
                  .PublisHighScore(QStringLiteral("n"), 10, QStringLiteral("k"), 1),
              ServiceOutcome::TimedOut);
    EXPECT_EQ(server.Requests().size(), 1U);
}

// Breaks if a name longer than the service takes is sent as it is, or cut in the middle of a
// character.
TEST(WireTest, ANameIsSentAsTheServiceTakesIt) {
    const QString twenty = QStringLiteral("abcdefghijklmnopqrst");
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\xB1"); // two UTF-16 units
    struct Case {
        QString given;
        QString sent;
    };
    const std::vector<Case> cases = {
        {twenty, twenty},
        {twenty + QStringLiteral("uvwxyz0123"), twenty},
        {twenty.left(19) + emoji, twenty.left(19)},
        {twenty.left(18) + emoji, twenty.left(18) + emoji},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        LoopbackServer server(Answer(200, kPublishAnswer));
        EXPECT_EQ(COrvi3DWebServiceT(server.Endpoint())
                      .PublisHighScore(c.given, 4500, QStringLiteral("key"), 4),
                  ServiceOutcome::Done);
        ASSERT_EQ(server.Requests().size(), 1U);
        EXPECT_EQ(server.Requests().front().body,
                  PublishRequest(test::LoopbackNamespace(), c.sent, 4500, QStringLiteral("key"), 4)
                      .value_or("?"));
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
    EXPECT_FALSE(COrvi3DWebServiceT(server.Endpoint({}, 300ms))
                     .GetHighScores(0, test::kKeptEntries)
                     .Fetched());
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
    EXPECT_EQ(COrvi3DWebServiceT(nowhere).GetHighScores(1, test::kKeptEntries).outcome,
              ServiceOutcome::Unreachable);

    LoopbackServer dropping([](QTcpSocket& socket, const RecordedRequest&) {
        socket.write("HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n<soap:Env");
        socket.disconnectFromHost();
    });
    const OnlineTable table =
        COrvi3DWebServiceT(dropping.Endpoint()).GetHighScores(1, test::kKeptEntries);
    EXPECT_FALSE(table.Fetched());
    EXPECT_TRUE(table.entries.empty());
    EXPECT_NE(COrvi3DWebServiceT(dropping.Endpoint())
                  .PublisHighScore(QStringLiteral("n"), 1, QStringLiteral("k"), 1),
              ServiceOutcome::Done);
}

} // namespace
} // namespace orvi
