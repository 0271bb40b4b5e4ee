#pragma once

#include "ScoreRules.h"

#include <optional>
#include <string>
#include <vector>

namespace orvi::scores {

// Everything an operator sets: read from a configuration file of "key = value" lines, then
// from command-line flags of the same names, which win.
struct ServerConfig {
    std::string listen = "127.0.0.1";
    int port = 8080; // 0 takes any free port and logs which
    std::string database = "sqlite:orvi-scores.db";
    std::string publishingKey; // empty: the server takes no publications
    std::string publicUrl;     // the endpoint address the WSDL names; empty: from the request
    int tableSize = kDefaultTableSize;
    int maxRequestBytes = 64 * 1024;
    int requestTimeoutMs = 10000; // for a whole request, so a slow client is cut off
    int idleTimeoutMs = 5000;     // for a kept-alive connection between requests
    int maxConnections = 512;
    int maxConnectionsPerAddress = 32;
    int publicationsPerMinute = 30; // per client address; 0: no limit
    int shutdownGraceMs = 10000;    // to finish requests in flight at SIGTERM
};

// What the command line asks for.
struct ServerOptions {
    ServerConfig config;
    bool help = false;
    bool version = false;
};

// Reads the options from the arguments after the program name: "--config FILE" first (any
// position), then every "--key value" or "--key=value". The publishing key is taken from the
// file only, so that it never shows in the process list. Nothing, with the reason in `error`,
// for an unknown key, a bad number or an unreadable file.
std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& arguments,
                                                std::string& error);

// The text of --help: every flag and key with its meaning and default.
std::string ServerHelpText();

// The line of --version: the program's name and the game's release it serves.
std::string ServerVersionText();

} // namespace orvi::scores
