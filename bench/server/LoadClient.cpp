// orvi_scores_load: drives a score server with concurrent kept-alive clients for a while and
// prints requests per second with the median and 99th-percentile latency.
//   orvi_scores_load PORT read|publish CLIENTS SECONDS [KEY [RATE]]
// Without a RATE every client sends its next request as soon as the last is answered, which
// finds the most the server can do. With one, the clients together offer RATE requests a second
// on a fixed timetable, and a latency counts from the time a request was due, so a slow answer
// also counts against the requests that had to wait for it.
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A printf format: the one %s takes the operation's element, and any further percent sign would be
// read as a format too.
const char* const kEnvelope =
    "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:soapenc=\"http://schemas.xmlsoap.org/soap/encoding/\"><soap:Body>%s</soap:Body>"
    "</soap:Envelope>";

// snprintf returns the length without the closing null, which serves both as Content-Length and as
// the number of bytes sent. The 512 spare bytes must cover the envelope, because a text that did
// not fit would still report its full length.
std::string Request(const std::string& operation, const std::string& element) {
    std::vector<char> body(element.size() + 512);
    const int length = std::snprintf(body.data(), body.size(), kEnvelope, element.c_str());
    return "POST /Orvi3DWebService.asmx HTTP/1.1\r\nHost: 127.0.0.1\r\n"
           "Content-Type: text/xml; charset=utf-8\r\nSOAPAction: \"http://orvi3d.example/" +
           operation + "\"\r\nAccept: text/xml\r\nContent-Length: " + std::to_string(length) +
           "\r\n\r\n" + std::string(body.data(), static_cast<std::size_t>(length));
}

// Spreads the clients over six game types: client 7 asks for type 1.
std::string ReadRequest(int client) {
    return Request("GetHighScores", "<GetHighScores xmlns=\"http://orvi3d.example/\"><gameType>" +
                                        std::to_string(client % 6) + "</gameType></GetHighScores>");
}

// The multiplication scatters the scores instead of sending them in rising order: serial 13 gives
// 102947 % 100000, which is 2947.
std::string PublishRequest(int client, int serial, const std::string& key) {
    return Request("PublisHighScore",
                   "<PublisHighScore xmlns=\"http://orvi3d.example/\"><name>bench " +
                       std::to_string(client) + "</name><highScore>" +
                       std::to_string((serial * 7919) % 100000) + "</highScore><key>" + key +
                       "</key><gameType>" + std::to_string(serial % 6) +
                       "</gameType></PublisHighScore>");
}

// Returns a connected socket that the caller must close, or -1.
int Connect(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    const int on = 1;
    // Without this the system may hold back small packets to join them, and that wait would show
    // up as server latency.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

// Sends one request and reads its whole response; false when the connection failed or the
// answer was not 200. `reconnect` is set when the server closes after this response.
bool Exchange(int fd, const std::string& request, bool& reconnect) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
    // would end the whole program. A partly sent request counts as failed.
    if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(request.size())) {
        return false;
    }
    std::string response;
    char buffer[16384];
    std::size_t headerEnd = std::string::npos;
    std::size_t total = 0;
    while (true) {
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        // Zero means the server closed before the response was complete.
        if (got <= 0) {
            return false;
        }
        response.append(buffer, static_cast<std::size_t>(got));
        if (headerEnd == std::string::npos) {
            headerEnd = response.find("\r\n\r\n");
            // The total is still 0 here, so going on to the size test below would end the loop too
            // early.
            if (headerEnd == std::string::npos) {
                continue;
            }
            const auto length = response.find("Content-Length: ");
            // A match beyond the header belongs to the body and does not count. The length is the
            // only way this client knows where a response ends.
            if (length == std::string::npos || length > headerEnd) {
                return false;
            }
            // The 4 is the blank line's "\r\n\r\n" and the 16 the length of the searched text. A
            // header ending at 120 with a length of 300 gives 424 bytes in all.
            total = headerEnd + 4 + std::stoul(response.substr(length + 16));
        }
        if (response.size() >= total) {
            break;
        }
    }
    // A missing text gives npos, the largest value, so the comparison is false and the connection
    // is kept.
    reconnect = response.find("Connection: close") < headerEnd;
    return response.compare(0, 12, "HTTP/1.1 200") == 0;
}

} // namespace

// Exits with 0 when all went well, 1 when any request or connection failed and 2 on too few
// arguments.
int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s PORT read|publish CLIENTS SECONDS [KEY [RATE]]\n", argv[0]);
        return 2;
    }
    const int port = std::atoi(argv[1]);
    const bool publish = std::strcmp(argv[2], "publish") == 0;
    const int clients = std::atoi(argv[3]);
    const auto duration = std::chrono::duration<double>(std::atof(argv[4]));
    const std::string key = argc > 5 ? argv[5] : "";
    const double rate = argc > 6 ? std::atof(argv[6]) : 0.0;
    // The offered rate is shared out: 8 clients at 200 a second each send every 40 ms. Without a
    // rate the interval is zero and due stays at the start.
    const auto interval = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(rate > 0 ? clients / rate : 0.0));

    std::atomic<long> errors{0};
    std::mutex mutex;
    std::vector<double> latencies;
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(duration);
    std::vector<std::thread> threads;
    for (int client = 0; client < clients; ++client) {
        // The threads share this function's locals by reference, so they must be joined before it
        // returns. The client number is copied because the loop goes on changing it.
        threads.emplace_back([&, client] {
            std::vector<double> mine;
            int fd = Connect(port);
            // Staggers the clients over one interval so they do not fire together: client 3 of 8
            // starts 15 ms into 40.
            auto due = start + interval * client / clients;
            // The time is checked only before a request, so one under way may finish past the end.
            // A client that has fallen behind finds due in the past, does not sleep and catches
            // up.
            for (int serial = 0; Clock::now() < end; ++serial, due += interval) {
                if (rate > 0) {
                    std::this_thread::sleep_until(due);
                }
                if (fd < 0) {
                    // Also reached after a failed or closed exchange. A failed connect adds an
                    // error but no latency, and the timetable still moves on.
                    fd = Connect(port);
                    if (fd < 0) {
                        ++errors;
                        continue;
                    }
                }
                const std::string request =
                    publish ? PublishRequest(client, serial * clients + client, key)
                            : ReadRequest(client);
                // A request due at 40 ms, sent at 70 and answered at 75 counts as 35 ms, not 5.
                const auto sent = rate > 0 ? due : Clock::now();
                bool reconnect = false;
                const bool ok = Exchange(fd, request, reconnect);
                mine.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                if (!ok) {
                    ++errors;
                }
                if (!ok || reconnect) {
                    close(fd);
                    fd = -1;
                }
            }
            if (fd >= 0) {
                close(fd);
            }
            // Each thread collects its own figures and merges them once at the end, so waiting for
            // the lock does not disturb the timing.
            std::lock_guard lock(mutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Measured after the joins, so the throughput includes requests that ran past the planned end.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::sort(latencies.begin(), latencies.end());
    // Relies on the sorting above. With 200 latencies, 0.99 picks index 198; the cap keeps the
    // index inside the list.
    auto percentile = [&](double p) {
        if (latencies.empty()) {
            return 0.0;
        }
        return latencies[std::min(
            latencies.size() - 1,
            static_cast<std::size_t>(p * static_cast<double>(latencies.size())))];
    };
    // The temporary string behind c_str() lives until printf has returned.
    std::printf("%-7s clients=%-2d %-11s requests=%-6zu per_second=%-6.0f p50_ms=%-6.2f "
                "p99_ms=%-7.2f errors=%ld\n",
                publish ? "publish" : "read", clients,
                rate > 0 ? ("at " + std::to_string(static_cast<int>(rate)) + "/s").c_str()
                         : "flat out",
                latencies.size(), static_cast<double>(latencies.size()) / seconds, percentile(0.50),
                percentile(0.99), errors.load());
    return errors.load() == 0 ? 0 : 1;
}
