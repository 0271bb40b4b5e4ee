// The client against the game's own score service, as a player's game meets a server run with
// the operator's guide: a publication goes in and comes back in the table unchanged, and a
// wrong key is turned away.

#include "COrvi3DWebServiceT.h"
#include "FreePort.h"
#include "LocalEndpoint.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace orvi {
namespace {

constexpr char kKey[] = "interop-key";

// One orvi-scores on 127.0.0.1 with a SQLite file of its own, stopped at the end.
class ScoreServer {
public:
    ScoreServer() : port_(test::FreePort()) {
        const QString config = folder_.filePath(QStringLiteral("orvi-scores.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) {
            return;
        }
        file.write(QStringLiteral("listen = 127.0.0.1\nport = %1\ndatabase = sqlite:%2\n"
                                  "publishing-key = %3\n")
                       .arg(port_)
                       .arg(folder_.filePath(QStringLiteral("scores.db")), QLatin1String(kKey))
                       .toUtf8());
        file.close();
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(ORVI_SCORES_PROGRAM), {QStringLiteral("--config"), config});
    }
    ~ScoreServer() {
        process_.terminate();
        if (!process_.waitForFinished(10000)) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    // Whether the server takes connections within a generous time.
    bool Listening() {
        const QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired() && process_.state() != QProcess::NotRunning) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, port_);
            if (socket.waitForConnected(200)) {
                return true;
            }
            QThread::msleep(50);
        }
        return false;
    }

    ServiceEndpoint Endpoint() const { return test::LocalEndpoint(port_); }

private:
    QTemporaryDir folder_;
    quint16 port_;
    QProcess process_;
};

// Breaks if the game and its own service disagree on any part of the messages: the namespace,
// the actions, escaping, nil and empty names, or the ranking read back.
TEST(ServerInteropTest, APublicationComesBackInTheTableAndAWrongKeyIsTurnedAway) {
    ScoreServer server;
    ASSERT_TRUE(server.Listening());
    const QString key = QLatin1String(kKey);
    const QString marked = QStringLiteral("A&<B> \u00e9");
    EXPECT_EQ(COrvi3DWebServiceT(server.Endpoint()).PublisHighScore(marked, 42, key, 3),
              ServiceOutcome::Done);
    EXPECT_EQ(COrvi3DWebServiceT(server.Endpoint()).PublisHighScore(QString(""), 7, key, 3),
              ServiceOutcome::Done);
    EXPECT_EQ(COrvi3DWebServiceT(server.Endpoint()).PublisHighScore(marked, 99, QStringLiteral("no"),
                                                                    3),
              ServiceOutcome::Fault);

    const OnlineTable table = COrvi3DWebServiceT(server.Endpoint()).GetHighScores(3);
    ASSERT_TRUE(table.Fetched());
    ASSERT_EQ(table.entries.size(), 2U);
    EXPECT_EQ(table.entries[0].name, marked);
    EXPECT_EQ(table.entries[0].highScore, 42);
    ASSERT_TRUE(table.entries[1].name.has_value()) << "an empty name is not a nil one";
    EXPECT_TRUE(table.entries[1].name->isEmpty());
    EXPECT_EQ(table.entries[1].highScore, 7);

    const OnlineTable other = COrvi3DWebServiceT(server.Endpoint()).GetHighScores(4);
    ASSERT_TRUE(other.Fetched());
    EXPECT_TRUE(other.entries.empty());
}

} // namespace
} // namespace orvi
