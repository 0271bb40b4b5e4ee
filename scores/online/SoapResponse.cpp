/*
 * Decodes the service's answers from the element tree that ReadXmlTree builds. BodyContent checks
 * the envelope and hands out the body's first element; Answer then checks that element's name for
 * the two operation readers, while ReadFault expects a fault in the same place. A failed check
 * yields no value, or false for a publication, so a caller can tell an unexpected message from an
 * empty table.
 */
#include "SoapResponse.h"

#include "SoapNames.h"
#include "XmlTree.h"

namespace orvi {

namespace {

QString Name(const char* name) {
    return QString::fromLatin1(name);
}

// The first element in the envelope's body, when the bytes are a SOAP 1.1 envelope with one.
std::optional<XmlElement> BodyContent(const QByteArray& bytes) {
    std::optional<XmlElement> envelope = ReadXmlTree(bytes);
    const QString envelopeNamespace = Name(soap::kEnvelopeNamespace);
    if (!envelope.has_value() || !envelope->Is(envelopeNamespace, Name(soap::kEnvelope))) {
        return std::nullopt;
    }
    const XmlElement* body = envelope->Child(envelopeNamespace, Name(soap::kBody));
    if (body == nullptr || body->children.empty()) {
        return std::nullopt;
    }
    // Returned as a copy, because the tree that owns the element ends with this function. Later
    // siblings are ignored.
    return body->children.front();
}

// The operation's answer element, when the body holds it.
std::optional<XmlElement> Answer(const QByteArray& bytes, const QString& serviceNamespace,
                                 const char* operation) {
    std::optional<XmlElement> content = BodyContent(bytes);
    if (!content.has_value() ||
        !content->Is(serviceNamespace, Name(operation) + Name(soap::kResponseSuffix))) {
        return std::nullopt;
    }
    return content;
}

// The score is mandatory and the name is not: a User without a HighScore is rejected, one without
// a Name is kept.
std::optional<OnlineEntry> ReadUser(const XmlElement& user, const QString& serviceNamespace) {
    const XmlElement* score = user.Child(serviceNamespace, Name(soap::kUserHighScore));
    if (score == nullptr) {
        return std::nullopt;
    }
    bool isNumber = false;
    OnlineEntry entry;
    // toInt clears isNumber for empty text, for 12abc and for 2147483648, which is one past the
    // int range.
    entry.highScore = score->text.trimmed().toInt(&isNumber);
    if (!isNumber) {
        return std::nullopt;
    }
    const XmlElement* name = user.Child(serviceNamespace, Name(soap::kUserName));
    // An empty Name that is not nil becomes an empty string, which stays distinct from an absent
    // name.
    if (name != nullptr && !name->nil) {
        entry.name = name->text;
    }
    return entry;
}

QString ChildText(const XmlElement& element, const char* name) {
    const XmlElement* child = element.Child(QString(), Name(name));
    return child != nullptr ? child->text : QString();
}

} // namespace

std::optional<std::vector<OnlineEntry>> ReadHighScoresResponse(const QByteArray& body,
                                                               const QString& serviceNamespace) {
    const std::optional<XmlElement> answer = Answer(body, serviceNamespace, soap::kGetHighScores);
    if (!answer.has_value()) {
        return std::nullopt;
    }
    const XmlElement* result = answer->Child(serviceNamespace, Name(soap::kGetHighScoresResult));
    if (result == nullptr) {
        return std::nullopt;
    }
    std::vector<OnlineEntry> entries;
    if (result->nil) {
        return entries;
    }
    for (const XmlElement& child : result->children) {
        // Other elements are skipped, but one unreadable User below discards the whole table, not
        // just its row.
        if (!child.Is(serviceNamespace, Name(soap::kUser))) {
            continue;
        }
        std::optional<OnlineEntry> entry = ReadUser(child, serviceNamespace);
        if (!entry.has_value()) {
            return std::nullopt;
        }
        entries.push_back(std::move(*entry));
    }
    return entries;
}

bool ReadPublishResponse(const QByteArray& body, const QString& serviceNamespace) {
    // The answer element's presence is enough; its children are not examined.
    return Answer(body, serviceNamespace, soap::kPublisHighScore).has_value();
}

std::optional<SoapFault> ReadFault(const QByteArray& body) {
    const std::optional<XmlElement> content = BodyContent(body);
    // Only faultcode is required; a missing faultstring or faultactor reads as empty text through
    // ChildText.
    if (!content.has_value() || !content->Is(Name(soap::kEnvelopeNamespace), Name(soap::kFault)) ||
        content->Child(QString(), Name(soap::kFaultCode)) == nullptr) {
        return std::nullopt;
    }
    return SoapFault{ChildText(*content, soap::kFaultCode), ChildText(*content, soap::kFaultString),
                     ChildText(*content, soap::kFaultActor)};
}

} // namespace orvi
