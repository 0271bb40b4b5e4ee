/*
 * Runs a SoapAnswerReader over a body already received whole, with the operation and the number of
 * entries to keep chosen for each question, and turns its verdict into a plain result.
 */
#include "SoapResponse.h"

#include "SoapNames.h"

#include <limits>

namespace orvi {

namespace {

// Read's result can be dropped, because a failed reader makes Finish return Unreadable.
AnswerKind ReadWhole(SoapAnswerReader& reader, const QByteArray& body) {
    reader.Read(body);
    return reader.Finish();
}

} // namespace

std::optional<std::vector<OnlineEntry>> ReadHighScoresResponse(const QByteArray& body,
                                                               const QString& serviceNamespace) {
    SoapAnswerReader reader(serviceNamespace, soap::kGetHighScores,
                            std::numeric_limits<std::size_t>::max());
    if (ReadWhole(reader, body) != AnswerKind::Answer) {
        return std::nullopt;
    }
    return reader.Entries();
}

bool ReadPublishResponse(const QByteArray& body, const QString& serviceNamespace) {
    SoapAnswerReader reader(serviceNamespace, soap::kPublisHighScore, 0);
    return ReadWhole(reader, body) == AnswerKind::Answer;
}

std::optional<SoapFault> ReadFault(const QByteArray& body) {
    // Any operation will do: a fault is the same for all.
    SoapAnswerReader reader(QString(), soap::kPublisHighScore, 0);
    // A fault without a faultcode is Unreadable to the reader and so gives nothing here.
    if (ReadWhole(reader, body) != AnswerKind::Fault) {
        return std::nullopt;
    }
    return reader.Fault();
}

} // namespace orvi
