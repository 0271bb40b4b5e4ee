// The client over TLS, against the game's own score service behind nginx as the operator's guide
// sets it up, with the certificates of a throw-away authority: publications and tables go
// through when the certificate proves the service, and nothing reaches the service when it does
// not or when the call is sent back to plain HTTP.

#include "COrvi3DWebServiceT.h"
#include "KeptEntries.h"
#include "ScoreServerProcess.h"
#include "TestAuthority.h"
#include "TlsProxy.h"

#include <QSslConfiguration>
#include <QSslSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace orvi {
namespace {

using test::ScoreServerProcess;
using test::TestAuthority;
using test::TlsProxy;

constexpr int kHandshakePatienceMs = 20000;
constexpr int kGameType = 2;

// The proxy's sites, in the order of their certificates.
enum Site : std::size_t { kProven, kOtherName, kExpired };

std::vector<TestAuthority::Issued> IssueSites(TestAuthority& authority) {
    const QString local = QStringLiteral("DNS:localhost, IP:127.0.0.1");
    return {
        authority.Issue(QStringLiteral("proven"), QStringLiteral("localhost"), local),
        authority.Issue(QStringLiteral("other-name"), QStringLiteral("scores.example"),
                        QStringLiteral("DNS:scores.example")),
        authority.Issue(QStringLiteral("expired"), QStringLiteral("localhost"), local,
                        TestAuthority::Validity::Expired),
    };
}

// What a TLS handshake with a site finds wrong with its certificate, trusting those
// authorities, or the system's when there are none: told apart from the client, so that a
// failed call is known to fail for that reason alone.
QList<QSslError::SslError> HandshakeErrors(quint16 port,
                                           const QList<QSslCertificate>& authorities) {
    QSslSocket socket;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (!authorities.isEmpty()) {
        tls.setCaCertificates(authorities);
    }
    socket.setSslConfiguration(tls);
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    socket.waitForEncrypted(kHandshakePatienceMs);
    QList<QSslError::SslError> errors;
    for (const QSslError& error : socket.sslHandshakeErrors()) {
        errors.push_back(error.error());
    }
    return errors;
}

class TlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(authority_.Made()) << authority_.Trouble().constData();
        ASSERT_TRUE(scores_.Listening());
        ASSERT_TRUE(proxy_.Listening()) << proxy_.ErrorLog().constData();
    }

    // The service over https on a site, trusting the test's authority.
    ServiceEndpoint Trusting(Site site) const {
        return proxy_.Endpoint(site, authority_.Certificates());
    }

    // The table of the game type as the service keeps it, fetched over the proven site.
    OnlineTable Table() const {
        return COrvi3DWebServiceT(Trusting(kProven)).GetHighScores(kGameType, test::kKeptEntries);
    }

    QTemporaryDir folder_;
    TestAuthority authority_{folder_.path()};
    std::vector<TestAuthority::Issued> sites_ = IssueSites(authority_);
    ScoreServerProcess scores_;
    TlsProxy proxy_{folder_.path(), scores_.Port(), sites_};
};

// Breaks if the client cannot speak to the service through TLS at all: the handshake, the
// certificate's name as an address, the authority given or the proxy's passing on.
TEST_F(TlsTest, APublicationAndATableGoOverHttpsToTheServiceBehindTls) {
    EXPECT_TRUE(HandshakeErrors(proxy_.Port(kProven), authority_.Certificates()).isEmpty());
    EXPECT_EQ(
        COrvi3DWebServiceT(Trusting(kProven))
            .PublisHighScore(QStringLiteral("Ann"), 420, ScoreServerProcess::Key(), kGameType),
        ServiceOutcome::Done);
    const OnlineTable table = Table();
    ASSERT_TRUE(table.Fetched());
    ASSERT_EQ(table.entries.size(), 1U);
    EXPECT_EQ(table.entries[0].name, QStringLiteral("Ann"));
    EXPECT_EQ(table.entries[0].highScore, 420);
}

// Breaks if the client ignores any fault of the certificate, so that the key would go to
// whoever holds the address, or reports the failure as anything but an unreachable service.
TEST_F(TlsTest, ACertificateThatDoesNotProveTheServiceEndsTheCallBeforeAnythingIsSent) {
    struct Case {
        const char* what;
        Site site;
        QList<QSslCertificate> authorities;
        QSslError::SslError fault;
    };
    const std::vector<Case> cases = {
        {"another host's name", kOtherName, authority_.Certificates(), QSslError::HostNameMismatch},
        {"out of date", kExpired, authority_.Certificates(), QSslError::CertificateExpired},
        {"from an authority the system does not trust",
         kProven,
         {},
         QSslError::UnableToGetLocalIssuerCertificate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(HandshakeErrors(proxy_.Port(c.site), c.authorities).contains(c.fault));
        const ServiceEndpoint endpoint = proxy_.Endpoint(c.site, c.authorities);
        EXPECT_EQ(COrvi3DWebServiceT(endpoint).PublisHighScore(
                      QStringLiteral("Mallory"), 999, ScoreServerProcess::Key(), kGameType),
                  ServiceOutcome::Unreachable);
        const OnlineTable table =
            COrvi3DWebServiceT(endpoint).GetHighScores(kGameType, test::kKeptEntries);
        EXPECT_EQ(table.outcome, ServiceOutcome::Unreachable);
        EXPECT_TRUE(table.entries.empty());
    }
    const OnlineTable table = Table();
    ASSERT_TRUE(table.Fetched());
    EXPECT_TRUE(table.entries.empty()) << "a publication got through";
}

// Breaks if a redirect from https to plain HTTP is followed, which would send the key in the
// clear.
TEST_F(TlsTest, ARedirectToPlainHttpIsNotFollowed) {
    ServiceEndpoint downgraded = Trusting(kProven);
    downgraded.address.setPath(TlsProxy::DowngradePath());
    EXPECT_NE(COrvi3DWebServiceT(downgraded)
                  .PublisHighScore(QStringLiteral("Eve"), 77, ScoreServerProcess::Key(), kGameType),
              ServiceOutcome::Done);
    EXPECT_FALSE(
        COrvi3DWebServiceT(downgraded).GetHighScores(kGameType, test::kKeptEntries).Fetched());
    const OnlineTable table = Table();
    ASSERT_TRUE(table.Fetched());
    EXPECT_TRUE(table.entries.empty()) << "the publication went over plain HTTP";
}

} // namespace
} // namespace orvi
