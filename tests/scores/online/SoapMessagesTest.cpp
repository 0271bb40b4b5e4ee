// The envelopes the client writes and the answers it accepts, byte for byte, without a network.

#include "SoapRequest.h"
#include "SoapResponse.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>
#include <vector>

namespace orvi {
namespace {

const QString kNamespace = QStringLiteral("urn:orvi-test/");

constexpr char kEnvelopeStart[] =
    R"(<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/")"
    R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance")"
    R"( xmlns:xsd="http://www.w3.org/2001/XMLSchema")"
    R"( xmlns:soapenc="http://schemas.xmlsoap.org/soap/encoding/"><soap:Body>)";
constexpr char kEnvelopeEnd[] = "</soap:Body></soap:Envelope>";

QByteArray Envelope(const QByteArray& content) {
    return kEnvelopeStart + content + kEnvelopeEnd;
}

// An answer as a service would send it, with a declaration and the envelope's prefixes.
QByteArray Answer(const QByteArray& content) {
    return R"(<?xml version="1.0" encoding="utf-8"?>)" + Envelope(content);
}

QByteArray TableAnswer(const QByteArray& result) {
    return Answer(R"(<GetHighScoresResponse xmlns="urn:orvi-test/">)" + result +
                  "</GetHighScoresResponse>");
}

// Breaks if the table request is not exactly the wrapped element with one child "gameType",
// unprefixed in the service namespace, inside an envelope with no declaration and no header.
TEST(SoapMessagesTest, TableRequestForGameTypeThreeIsExactlyTheWrappedElement) {
    EXPECT_EQ(GetHighScoresRequest(kNamespace, 3).value_or("?"),
              Envelope(R"(<GetHighScores xmlns="urn:orvi-test/"><gameType>3</gameType>)"
                       "</GetHighScores>"));
    EXPECT_EQ(SoapAction(kNamespace, QStringLiteral("GetHighScores")),
              R"("urn:orvi-test/GetHighScores")");
}

// Breaks if an empty name or key is left out or sent as nil, or if the children change order.
TEST(SoapMessagesTest, EmptyNameAndKeyAreSentPresentAndEmptyInOrder) {
    EXPECT_EQ(PublishRequest(kNamespace, QString(), 120, QString(), 2).value_or("?"),
              Envelope(R"(<PublisHighScore xmlns="urn:orvi-test/"><name></name>)"
                       "<highScore>120</highScore><key></key><gameType>2</gameType>"
                       "</PublisHighScore>"));
    EXPECT_EQ(SoapAction(kNamespace, QStringLiteral("PublisHighScore")),
              R"("urn:orvi-test/PublisHighScore")");
}

// Breaks if markup characters in a name or key reach the wire unescaped, or if a name outside
// ASCII is not sent as UTF-8.
TEST(SoapMessagesTest, MarkupInTextsIsEscapedAndTextIsUtf8) {
    const QByteArray request =
        PublishRequest(kNamespace, QStringLiteral("Tom & <Jerry> \u00c4\u0436"), -5,
                       QStringLiteral("k\"'&"), 0)
            .value_or("?");
    EXPECT_NE(request.indexOf("<name>Tom &amp; &lt;Jerry&gt; \xc3\x84\xd0\xb6</name>"), -1)
        << request.constData();
    EXPECT_NE(request.indexOf("<key>k&quot;'&amp;</key>"), -1) << request.constData();
    EXPECT_NE(request.indexOf("<highScore>-5</highScore>"), -1) << request.constData();
}

// Breaks if a nil or empty result is not an empty table, if a nil or missing name is not an
// absent name, or if an empty name is taken for an absent one.
TEST(SoapMessagesTest, NilAndEmptyResultsAndNamesAreReadApart) {
    EXPECT_EQ(ReadHighScoresResponse(
                  TableAnswer(R"(<GetHighScoresResult xsi:nil="true"></GetHighScoresResult>)"),
                  kNamespace)
                  .value_or(std::vector<OnlineEntry>(1))
                  .size(),
              0U);
    EXPECT_EQ(
        ReadHighScoresResponse(TableAnswer(R"(<GetHighScoresResult xsi:nil="1"/>)"), kNamespace)
            .value_or(std::vector<OnlineEntry>(1))
            .size(),
        0U);
    EXPECT_EQ(ReadHighScoresResponse(TableAnswer("<GetHighScoresResult/>"), kNamespace)
                  .value_or(std::vector<OnlineEntry>(1))
                  .size(),
              0U);

    const auto entries = ReadHighScoresResponse(
        TableAnswer("<GetHighScoresResult>"
                    R"(<User><Name xsi:nil="true"/><HighScore>90</HighScore></User>)"
                    "<User><Name></Name><HighScore>80</HighScore></User>"
                    "<User><HighScore> 70 </HighScore></User>"
                    "<User><Name>A &amp; &lt;B&gt;</Name><HighScore>-2147483648</HighScore></User>"
                    "</GetHighScoresResult>"),
        kNamespace);
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 4U);
    EXPECT_FALSE((*entries)[0].name.has_value());
    EXPECT_EQ((*entries)[0].highScore, 90);
    EXPECT_EQ((*entries)[1].name, QString());
    EXPECT_EQ((*entries)[1].highScore, 80);
    EXPECT_FALSE((*entries)[2].name.has_value());
    EXPECT_EQ((*entries)[2].highScore, 70);
    EXPECT_EQ((*entries)[3].name, QStringLiteral("A & <B>"));
    EXPECT_EQ((*entries)[3].highScore, -2147483648);
}

// Breaks if an answer that is not the expected message, or a hostile one, is taken as a table.
TEST(SoapMessagesTest, AnythingButTheTableAnswerIsRefused) {
    const QByteArray user = "<User><Name>a</Name><HighScore>1</HighScore></User>";
    const QByteArray nested = QByteArray("<a>").repeated(5000) + QByteArray("</a>").repeated(5000);
    const std::vector<QByteArray> refused = {
        "",
        "not xml at all",
        TableAnswer("<GetHighScoresResult>" + user),
        TableAnswer(""),
        TableAnswer("<GetHighScoresResult><User><Name>a</Name></User></GetHighScoresResult>"),
        TableAnswer("<GetHighScoresResult><User><HighScore>x</HighScore></User>"
                    "</GetHighScoresResult>"),
        TableAnswer("<GetHighScoresResult><User><HighScore>2147483648</HighScore></User>"
                    "</GetHighScoresResult>"),
        Answer(R"(<GetHighScoresResponse xmlns="urn:other/"><GetHighScoresResult/>)"
               "</GetHighScoresResponse>"),
        Answer(R"(<PublisHighScoreResponse xmlns="urn:orvi-test/"/>)"),
        Answer("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>no</faultstring>"
               "</soap:Fault>"),
        R"(<Envelope xmlns="urn:not-soap/"><Body><GetHighScoresResponse xmlns="urn:orvi-test/">)"
        "<GetHighScoresResult/></GetHighScoresResponse></Body></Envelope>",
        R"(<!DOCTYPE lol [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;">]>)" +
            TableAnswer("<GetHighScoresResult><User><Name>&b;</Name><HighScore>1</HighScore>"
                        "</User></GetHighScoresResult>"),
        R"(<!DOCTYPE x SYSTEM "file:///etc/passwd">)" + TableAnswer("<GetHighScoresResult/>"),
        TableAnswer("<GetHighScoresResult><User><Name>&ext;</Name><HighScore>1</HighScore>"
                    "</User></GetHighScoresResult>"),
        TableAnswer("<GetHighScoresResult>" + nested + "</GetHighScoresResult>"),
        TableAnswer("<GetHighScoresResult/>") + "<second/>",
    };
    for (const QByteArray& body : refused) {
        SCOPED_TRACE(body.left(200).constData());
        EXPECT_FALSE(ReadHighScoresResponse(body, kNamespace).has_value());
    }
}

// Breaks if the publication's acknowledgement is not recognised, or a fault is taken for one.
TEST(SoapMessagesTest, PublicationAnswerAndFaultAreToldApart) {
    const QByteArray done = Answer(R"(<PublisHighScoreResponse xmlns="urn:orvi-test/"/>)");
    const QByteArray fault =
        Answer("<soap:Fault><faultcode>soap:Client</faultcode><faultstring>bad key</faultstring>"
               "<faultactor>urn:a</faultactor><detail><x/></detail></soap:Fault>");
    EXPECT_TRUE(ReadPublishResponse(done, kNamespace));
    EXPECT_FALSE(ReadPublishResponse(fault, kNamespace));
    EXPECT_FALSE(ReadFault(done).has_value());
    const std::optional<SoapFault> read = ReadFault(fault);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->code, QStringLiteral("soap:Client"));
    EXPECT_EQ(read->text, QStringLiteral("bad key"));
    EXPECT_EQ(read->actor, QStringLiteral("urn:a"));
}

} // namespace
} // namespace orvi
