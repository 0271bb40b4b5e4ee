#pragma once

// Every name of the messages exchanged with the online high-score service, in one place.

namespace orvi::soap {

// The namespaces bound to the envelope's prefixes.
inline constexpr char kEnvelopeNamespace[] = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr char kSchemaInstanceNamespace[] = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr char kSchemaNamespace[] = "http://www.w3.org/2001/XMLSchema";
inline constexpr char kEncodingNamespace[] = "http://schemas.xmlsoap.org/soap/encoding/";

// The envelope's prefixes.
inline constexpr char kEnvelopePrefix[] = "soap";
inline constexpr char kSchemaInstancePrefix[] = "xsi";
inline constexpr char kSchemaPrefix[] = "xsd";
inline constexpr char kEncodingPrefix[] = "soapenc";

// Envelope elements and the nil attribute.
inline constexpr char kEnvelope[] = "Envelope";
inline constexpr char kHeader[] = "Header";
inline constexpr char kBody[] = "Body";
inline constexpr char kFault[] = "Fault";
inline constexpr char kNil[] = "nil";

// The fault's children, which carry no namespace.
inline constexpr char kFaultCode[] = "faultcode";
inline constexpr char kFaultString[] = "faultstring";
inline constexpr char kFaultActor[] = "faultactor";

// The operations; an answer is the operation's name followed by "Response".
inline constexpr char kPublisHighScore[] = "PublisHighScore";
inline constexpr char kGetHighScores[] = "GetHighScores";
inline constexpr char kResponseSuffix[] = "Response";

// The children of the requests, in the order they are sent.
inline constexpr char kName[] = "name";
inline constexpr char kHighScore[] = "highScore";
inline constexpr char kKey[] = "key";
inline constexpr char kGameType[] = "gameType";

// The children of the table's answer.
inline constexpr char kGetHighScoresResult[] = "GetHighScoresResult";
inline constexpr char kUser[] = "User";
inline constexpr char kUserName[] = "Name";
inline constexpr char kUserHighScore[] = "HighScore";

} // namespace orvi::soap
