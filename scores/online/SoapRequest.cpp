/*
 * Turns the parameters of a call into the bytes of a SOAP envelope. The two request builders only
 * list element names and texts in sending order, and WriteEnvelope does the writing, so both
 * messages share one frame. Numbers become decimal text before they reach the writer.
 */
#include "SoapRequest.h"

#include "SoapNames.h"

#include <QXmlStreamWriter>
#include <utility>
#include <vector>

namespace orvi {

namespace {

QString Name(const char* name) {
    return QString::fromLatin1(name);
}

// One child of the operation element with its text.
using Parameter = std::pair<const char*, QString>;

std::optional<QByteArray> WriteEnvelope(const QString& serviceNamespace, const char* operation,
                                        const std::vector<Parameter>& parameters) {
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    // While no element is open, writeNamespace attaches its declaration to the next one started,
    // so all four prefixes are declared on Envelope.
    writer.writeNamespace(Name(soap::kEnvelopeNamespace), Name(soap::kEnvelopePrefix));
    writer.writeNamespace(Name(soap::kSchemaInstanceNamespace), Name(soap::kSchemaInstancePrefix));
    writer.writeNamespace(Name(soap::kSchemaNamespace), Name(soap::kSchemaPrefix));
    writer.writeNamespace(Name(soap::kEncodingNamespace), Name(soap::kEncodingPrefix));
    writer.writeStartElement(Name(soap::kEnvelopeNamespace), Name(soap::kEnvelope));
    writer.writeStartElement(Name(soap::kEnvelopeNamespace), Name(soap::kBody));
    // The operation element declares the service namespace as the default, which its
    // unprefixed children take over.
    writer.writeStartElement(Name(operation));
    writer.writeDefaultNamespace(serviceNamespace);
    for (const auto& [element, text] : parameters) {
        // The writer escapes markup characters, so a name containing & or < stays text and cannot
        // alter the envelope.
        writer.writeTextElement(Name(element), text);
    }
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndElement();
    // Set, for example, when a text holds a character XML cannot carry; the bytes are then
    // dropped.
    if (writer.hasError()) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace

std::optional<QByteArray> PublishRequest(const QString& serviceNamespace, const QString& name,
                                         int highScore, const QString& key, int gameType) {
    return WriteEnvelope(serviceNamespace, soap::kPublisHighScore,
                         {{soap::kName, name},
                          {soap::kHighScore, QString::number(highScore)},
                          {soap::kKey, key},
                          {soap::kGameType, QString::number(gameType)}});
}

std::optional<QByteArray> GetHighScoresRequest(const QString& serviceNamespace, int gameType) {
    return WriteEnvelope(serviceNamespace, soap::kGetHighScores,
                         {{soap::kGameType, QString::number(gameType)}});
}

QByteArray SoapAction(const QString& serviceNamespace, const QString& operation) {
    // The parts are joined without a separator, so the namespace must bring its trailing slash: x/
    // and GetHighScores give "x/GetHighScores".
    return '"' + (serviceNamespace + operation).toUtf8() + '"';
}

} // namespace orvi
