/*
 * Turns command-line arguments and "key = value" files into a ServerOptions, and builds the help
 * and version texts. One table of keys drives parsing, the lower bounds of numbers and the help,
 * so the three agree. Arguments are first split into name and value pairs; then the files are
 * read, and the remaining flags are applied over them. A step that fails puts its reason in
 * `error` and ends the parse without options.
 */
#include "ServerConfig.h"

#include <charconv>
#include <fstream>
#include <variant>

namespace orvi::scores {

namespace {

using Field = std::variant<int ServerConfig::*, std::string ServerConfig::*>;

// One setting. The alternative held by `field` decides how a value is parsed: as text or as a
// whole number.
struct Key {
    const char* name;
    Field field;
    // Ignored for text settings, whose rows carry 0 as a filler.
    int minimum; // for numbers
    const char* help;
    bool fileOnly = false;
};

// Names are matched exactly, case included, and the help lists the keys in this order.
const Key kKeys[] = {
    {"listen", &ServerConfig::listen, 0, "address to listen on"},
    {"port", &ServerConfig::port, 0, "TCP port; 0 takes a free one and logs it"},
    {"database", &ServerConfig::database, 0,
     "sqlite:PATH or postgresql://user@host/dbname (any libpq URL)"},
    {"publishing-key", &ServerConfig::publishingKey, 0,
     "the key a publication must carry; empty takes no publications (file only)", true},
    {"public-url", &ServerConfig::publicUrl, 0,
     "endpoint address written into the WSDL; empty: taken from each request's Host"},
    {"table-size", &ServerConfig::tableSize, 1, "entries returned per online table"},
    {"max-request-bytes", &ServerConfig::maxRequestBytes, 1024, "largest request accepted"},
    {"request-timeout-ms", &ServerConfig::requestTimeoutMs, 1,
     "time a client has to send a whole request"},
    {"idle-timeout-ms", &ServerConfig::idleTimeoutMs, 1,
     "time a kept-alive connection may wait for its next request"},
    {"max-connections", &ServerConfig::maxConnections, 1, "open connections in all"},
    {"max-connections-per-address", &ServerConfig::maxConnectionsPerAddress, 1,
     "open connections from one client address"},
    {"publications-per-minute", &ServerConfig::publicationsPerMinute, 0,
     "publications one client address may make per minute; 0: no limit"},
    {"shutdown-grace-ms", &ServerConfig::shutdownGraceMs, 0,
     "time to finish requests in flight after SIGTERM"},
};

// The result points into the static table, so it stays valid; nullptr means the name is unknown.
const Key* FindKey(std::string_view name) {
    for (const Key& key : kKeys) {
        if (name == key.name) {
            return &key;
        }
    }
    return nullptr;
}

// Stripping "\r" lets files with CRLF line ends work, as getline removes only the "\n". For "
// 80\r", first is 1 and last is 2, which gives "80".
std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

bool Assign(ServerConfig& config, const Key& key, const std::string& value, std::string& error) {
    if (const auto* text = std::get_if<std::string ServerConfig::*>(&key.field)) {
        config.*(*text) = value;
        return true;
    }
    int number = 0;
    const auto [end, rc] = std::from_chars(value.data(), value.data() + value.size(), number);
    // from_chars stops at the first character that doesn't fit, so "80x" is caught by the end
    // check; empty or overflowing input sets rc. The field is written only after all three checks
    // pass.
    if (rc != std::errc() || end != value.data() + value.size() || number < key.minimum) {
        error = std::string(key.name) + " must be a whole number of at least " +
                std::to_string(key.minimum) + ", not \"" + value + "\"";
        return false;
    }
    config.*std::get<int ServerConfig::*>(key.field) = number;
    return true;
}

// Lines take effect as they are read, so a repeated key keeps its last value, and a bad line
// leaves the earlier ones applied.
bool ReadFile(const std::string& path, ServerConfig& config, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read the configuration file " + path;
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        const std::string content = Trimmed(line);
        // A # counts as a comment only at the start of a line; after a value it belongs to the
        // value.
        if (content.empty() || content.front() == '#') {
            continue;
        }
        const auto equals = content.find('=');
        const Key* key =
            equals == std::string::npos ? nullptr : FindKey(Trimmed(content.substr(0, equals)));
        if (key == nullptr) {
            error = path + ":" + std::to_string(number) + ": not a known \"key = value\" line";
            return false;
        }
        if (!Assign(config, *key, Trimmed(content.substr(equals + 1)), error)) {
            error = path + ":" + std::to_string(number) + ": " + error;
            return false;
        }
    }
    return true;
}

// The flags as name and value pairs, each "--name value" or "--name=value".
std::optional<std::vector<std::pair<std::string, std::string>>>
SplitFlags(const std::vector<std::string>& arguments, ServerOptions& options, std::string& error) {
    std::vector<std::pair<std::string, std::string>> flags;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Parsing goes on after this flag, so a bad argument behind it still fails the whole call.
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            continue;
        }
        if (argument == "--version") {
            options.version = true;
            continue;
        }
        if (!argument.starts_with("--") || argument.size() == 2) {
            error = "unexpected argument \"" + argument + "\"";
            return std::nullopt;
        }
        const auto equals = argument.find('=');
        if (equals != std::string::npos) {
            // For "--port=80", equals is 6: the name is the 4 characters from 2, "port", and the
            // value starts at 7.
            flags.emplace_back(argument.substr(2, equals - 2), argument.substr(equals + 1));
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken whatever it looks like: "--port --help" makes "--help"
            // the port's value, which Assign then rejects.
            flags.emplace_back(argument.substr(2), arguments[++i]);
        } else {
            error = argument + " needs a value";
            return std::nullopt;
        }
    }
    return flags;
}

} // namespace

std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& arguments,
                                                std::string& error) {
    ServerOptions options;
    const auto flags = SplitFlags(arguments, options, error);
    if (!flags) {
        return std::nullopt;
    }
    for (const auto& [name, value] : *flags) {
        // Files come first wherever --config stands, so flags override them; of several files, the
        // later one wins.
        if (name == "config" && !ReadFile(value, options.config, error)) {
            return std::nullopt;
        }
    }
    for (const auto& [name, value] : *flags) {
        if (name == "config") {
            continue;
        }
        const Key* key = FindKey(name);
        if (key == nullptr || key->fileOnly) {
            // The message names the key but leaves out the value given.
            error = key == nullptr ? "unknown flag --" + name
                                   : name + " is read from the configuration file only";
            return std::nullopt;
        }
        if (!Assign(options.config, *key, value, error)) {
            return std::nullopt;
        }
    }
    return options;
}

std::string ServerHelpText() {
    const ServerConfig defaults;
    std::string text = "Usage: orvi-scores [--config FILE] [--KEY VALUE]...\n"
                       "Serves the online high-score tables of Orvi 3D over SOAP 1.1 at ";
    text += std::string(kEndpointPath) + " (WSDL at " + std::string(kEndpointPath) +
            "?wsdl, health at " + std::string(kHealthPath) +
            ").\n\n"
            "  --config FILE   read \"key = value\" lines from FILE; flags given too win\n"
            "  --help          show this text\n"
            "  --version       show the version\n\n"
            "Keys (as --KEY VALUE, or KEY = VALUE in the file), with their defaults:\n";
    for (const Key& key : kKeys) {
        std::string value;
        if (const auto* field = std::get_if<std::string ServerConfig::*>(&key.field)) {
            // A file-only text key is shown blank, whatever its default.
            value = key.fileOnly ? "" : defaults.*(*field);
        } else {
            value = std::to_string(defaults.*std::get<int ServerConfig::*>(key.field));
        }
        text += "  " + std::string(key.name) + " [" + value + "]\n      " + key.help + "\n";
    }
    return text;
}

std::string ServerVersionText() {
    // ORVI_VERSION must be a string literal, since it is joined to its neighbours at compile time.
    return "orvi-scores " ORVI_VERSION "\n";
}

} // namespace orvi::scores
