#pragma once

#include "OnlineTable.h"
#include "SoapAnswerReader.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// Whole answers of the online high-score service, read at once: the body of a SOAP 1.1 envelope
// holding the operation's answer element in the service namespace, or a SOAP fault.

namespace orvi {

// The entries of a GetHighScores answer in the service's order: none for a nil or empty
// result, each name absent when it was nil or left out. Nothing when the body is not that
// answer, or an entry's score is not a 32-bit integer.
std::optional<std::vector<OnlineEntry>> ReadHighScoresResponse(const QByteArray& body,
                                                               const QString& serviceNamespace);

// Whether the body is the answer to a publication.
bool ReadPublishResponse(const QByteArray& body, const QString& serviceNamespace);

// The fault in the body, or nothing when the body holds none.
std::optional<SoapFault> ReadFault(const QByteArray& body);

} // namespace orvi
