#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The request envelopes sent to the online high-score service: SOAP 1.1, document/literal with
// the parameters wrapped in one element named after the operation, no XML declaration and no
// header; the operation element declares the service namespace as the default, so its children
// carry no prefix.

namespace orvi {

// The envelope of a publication, its children in the order name, highScore, key, gameType;
// nothing when it could not be written.
std::optional<QByteArray> PublishRequest(const QString& serviceNamespace, const QString& name,
                                         int highScore, const QString& key, int gameType);

// The envelope asking for the online table of one game type; nothing when it could not be
// written.
std::optional<QByteArray> GetHighScoresRequest(const QString& serviceNamespace, int gameType);

// The SOAPAction header value of an operation: the namespace and the operation, in quotes.
QByteArray SoapAction(const QString& serviceNamespace, const QString& operation);

} // namespace orvi
