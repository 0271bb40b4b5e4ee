#include "ServerConfig.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace orvi::scores;

namespace {

// A configuration file in the temporary folder, removed again with the test.
class ConfigFile {
public:
    explicit ConfigFile(const std::string& text)
        : path_(std::filesystem::temp_directory_path() /
                ("orvi-scores-test-" + std::to_string(::getpid()) + ".conf")) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a parser opens it.
        std::ofstream(path_) << text;
    }
    ~ConfigFile() { std::filesystem::remove(path_); }
    std::string Path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

} // namespace

// The file sets what the operator wrote; flags given as well win over it.
TEST(ServerConfig, FileIsReadAndFlagsWin) {
    // The text mixes padded and unpadded keys, a comment and a blank line. The publishing key's
    // value holds an equals sign itself, so only the first one on a line may split key from value.
    ConfigFile file("# comment\n  port = 9000 \ndatabase = postgresql://db/scores\n"
                    "publishing-key = k = with equals\n\ntable-size=20\n");
    std::string error;
    // The port flag stands before --config and still beats the file's 9000, so precedence does not
    // depend on argument order. Both the separate and the joined "--listen=" forms are used.
    const auto options =
        ParseServerOptions({"--port", "9100", "--config", file.Path(), "--listen=0.0.0.0"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->config.port, 9100);
    EXPECT_EQ(options->config.listen, "0.0.0.0");
    EXPECT_EQ(options->config.database, "postgresql://db/scores");
    EXPECT_EQ(options->config.publishingKey, "k = with equals");
    EXPECT_EQ(options->config.tableSize, 20);
    EXPECT_EQ(options->config.maxRequestBytes, 64 * 1024) << "untouched keys keep their default";
    EXPECT_FALSE(options->help);
}

// A mistake in the configuration stops the server at start instead of running it half set.
TEST(ServerConfig, MistakesAreRefusedWithTheReason) {
    ConfigFile unknown("prot = 80\n");
    ConfigFile badNumber("port = eighty\n");
    // The publishing key is accepted from a file but refused as a flag, because process listings
    // show command lines. Port -1 and table size 0 are well-formed numbers that fail on their
    // range. The last two cases are a flag without its value and a bare word.
    const std::vector<std::vector<std::string>> cases = {
        {"--config", unknown.Path()},
        {"--config", badNumber.Path()},
        {"--config", "/nonexistent/orvi-scores.conf"},
        {"--publishing-key", "visible-in-ps"},
        {"--no-such-flag", "1"},
        {"--port", "-1"},
        {"--table-size", "0"},
        {"--port"},
        {"stray"},
    };
    for (const auto& arguments : cases) {
        // Declared inside the loop so that a message left by one case cannot satisfy the check for
        // the next.
        std::string error;
        EXPECT_FALSE(ParseServerOptions(arguments, error)) << arguments[0];
        EXPECT_FALSE(error.empty()) << arguments[0];
    }
}

// --version answers with the release, as packagers and operators ask of a program.
TEST(ServerConfig, VersionNamesTheRelease) {
    std::string error;
    const auto options = ParseServerOptions({"--version"}, error);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->version);
    EXPECT_FALSE(options->help);
    EXPECT_EQ(ServerVersionText(), "orvi-scores " ORVI_VERSION "\n");
    EXPECT_NE(ServerHelpText().find("--version"), std::string::npos);
}

// --help lists every key an operator can set.
TEST(ServerConfig, HelpNamesEveryKey) {
    std::string error;
    const auto options = ParseServerOptions({"--help"}, error);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->help);
    const std::string help = ServerHelpText();
    for (const char* key : {"listen", "port", "database", "publishing-key", "table-size",
                            "max-request-bytes", "request-timeout-ms", "publications-per-minute",
                            "max-connections-per-address", "shutdown-grace-ms"}) {
        EXPECT_NE(help.find(key), std::string::npos) << key;
    }
}
