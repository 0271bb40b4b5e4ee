#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the service accepts: the game types and names of a publication, and the shape of the
// endpoint the game talks to.

namespace orvi::scores {

// The namespace of the service's operation elements; SOAPAction values begin with it.
inline constexpr std::string_view kServiceNamespace = "http://orvi3d.example/";

// The path of the SOAP endpoint; "?wsdl" behind it serves the WSDL.
inline constexpr std::string_view kEndpointPath = "/Orvi3DWebService.asmx";

// The path a load balancer asks whether this server can serve.
inline constexpr std::string_view kHealthPath = "/health";

// The longest name a player can enter at game over, in characters.
inline constexpr int kMaxNameCharacters = 20;

// Entries in an online table unless the configuration says otherwise.
inline constexpr int kDefaultTableSize = 10;

// Why a game type is refused, or nothing when it is one of the six.
std::optional<std::string> GameTypeFault(int gameType);

// Why a name is refused, or nothing when it can be stored: a name is at most 20 characters of
// valid UTF-8 without control characters. An absent name is kept as absent.
std::optional<std::string> NameFault(const std::string* name);

} // namespace orvi::scores
