#include "ScoreService.h"

#include "ScoreRules.h"
#include "ServiceDescription.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace orvi::scores {

namespace {

// The envelope around an operation's answer; the answer's element brings its own namespace.
constexpr char kAnswerStart[] =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/")"
    R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><SOAP-ENV:Body>)";
constexpr char kAnswerEnd[] = "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
constexpr char kXmlType[] = "text/xml; charset=utf-8";

// The longest path put into a log line.
constexpr std::size_t kLoggedPathLength = 80;

// Colon and brackets are there for ports and IPv6 literals, as in "[::1]:8080".
bool IsHostCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-' || c == ':' ||
           c == '[' || c == ']';
}

// Texts of different lengths are unequal. The casts matter because tolower is undefined for
// negative values other than EOF.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// The HTTP status gSOAP sends for a response code of its own.
int HttpStatus(int status) {
    if (status == SOAP_OK || status == SOAP_FILE || status == SOAP_HTML) {
        return 200;
    }
    // An HTTP code such as 404 passes through; other gSOAP codes, SOAP_FAULT among them, count as
    // 500.
    return status >= 100 && status < 600 ? status : 500;
}

} // namespace

// The callbacks found on the context are saved before the body replaces them. OnReceive and
// OnResponse still call theirs; the saved close callback is only put back at the end.
ScoreService::ScoreService(struct soap* connection, ServiceContext& context,
                           ConnectionActivity& activity, std::string peer)
    : Orvi3DWebServiceSoapService(connection), context_(context), activity_(activity),
      peer_(std::move(peer)), receive_(connection->frecv), respond_(connection->fresponse),
      closeSocket_(connection->fclosesocket) {
    soap->user = this;
    soap->frecv = &ScoreService::OnReceive;
    soap->fget = &ScoreService::OnGet;
    soap->fresponse = &ScoreService::OnResponse;
    soap->fclosesocket = &ScoreService::OnCloseSocket;
}

ScoreService::~ScoreService() {
    // The connection's context outlives the service; nothing in it may call back into it.
    soap_force_closesock(soap);
    // Put back only after the close above, which has to run through OnCloseSocket so that
    // activity_ takes part in it.
    soap->frecv = receive_;
    soap->fresponse = respond_;
    soap->fclosesocket = closeSocket_;
    soap->fget = nullptr;
    soap->user = nullptr;
}

int ScoreService::serve() {
    soap->keep_alive = soap->max_keep_alive + 1;
    int rc = SOAP_OK;
    do {
        if (soap->keep_alive > 0 && soap->max_keep_alive > 0) {
            --soap->keep_alive;
        }
        rc = ServeOne();
        // Idle again, so a stopping server may close the connection while it waits for its next
        // request.
        activity_.SetBusy(false);
        // Frees what the request allocated on the context; otherwise a kept-alive connection would
        // gather memory with each request.
        destroy();
    } while (rc == SOAP_OK && soap->keep_alive != 0 && !context_.stopping);
    return rc;
}

int ScoreService::ServeOne() {
    record_ = RequestRecord{};
    record_.peer = peer_;
    declarations_.Reset();
    int rc = soap_begin_serve(soap); // answers its own errors with a fault
    if (rc == SOAP_OK) {
        rc = dispatch();
        // Codes from SOAP_STOP up mean that no fault is to be sent, so only smaller ones get one.
        if (rc != SOAP_OK && rc < SOAP_STOP) {
            soap_send_fault(soap);
        }
    } else if (rc > SOAP_STOP && record_.httpStatus == 0) {
        // A POST of XML that is no SOAP envelope: gSOAP would leave the client waiting.
        soap->version = 1;
        // Relies on the version set above: no envelope was read that could tell gSOAP which SOAP
        // version the fault should use.
        Refuse("The request is not a SOAP 1.1 envelope");
        soap_send_fault(soap);
        rc = SOAP_FAULT;
    }
    // A connection that closes or times out before sending anything made no request.
    if (activity_.Busy()) {
        FinishRecord(rc);
    }
    // SOAP_STOP and above become SOAP_OK, so serve can go on to the next request after a GET, for
    // example.
    return rc >= SOAP_STOP ? SOAP_OK : rc;
}

void ScoreService::FinishRecord(int error) {
    record_.duration =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started_);
    // Still empty when the request reached neither an operation nor AnswerGet, for example because
    // it could not be parsed.
    if (record_.request.empty()) {
        record_.request = "request " + std::string(soap->path).substr(0, kLoggedPathLength);
    }
    // A reason set earlier, by Refuse, Fail or OnReceive, wins over gSOAP's own text.
    if (record_.outcome.empty()) {
        if (error == SOAP_OK || error >= SOAP_STOP) {
            record_.outcome = "ok";
        } else {
            // Fills in the fault text for the current error, which has to happen before it is
            // read.
            soap_set_fault(soap);
            const char** reason = soap_faultstring(soap);
            record_.outcome = reason != nullptr && *reason != nullptr ? *reason : "failed";
        }
    }
    context_.log.Write(record_);
}

size_t ScoreService::OnReceive(struct soap* connection, char* buffer, size_t length) {
    auto* self = static_cast<ScoreService*>(connection->user);
    const size_t received = self->receive_(connection, buffer, length);
    // Only the first bytes of a request start the clock; later chunks find the connection busy.
    // Time spent idle between requests is therefore not part of the logged duration.
    if (received > 0 && !self->activity_.Busy()) {
        self->activity_.SetBusy(true);
        self->started_ = Clock::now();
    }
    if (!self->declarations_.Pass({buffer, received})) {
        // The request ends here, as if the client had hung up; gSOAP answers with a fault.
        self->record_.outcome = "Document type declarations are refused";
        return 0;
    }
    return received;
}

int ScoreService::OnResponse(struct soap* connection, int status, ULONG64 count) {
    auto* self = static_cast<ScoreService*>(connection->user);
    self->record_.httpStatus = HttpStatus(status);
    // Cleared before the header is written, so the response no longer offers keep-alive and the
    // loop in serve ends after this request.
    if (self->context_.stopping) {
        connection->keep_alive = 0;
    }
    return self->respond_(connection, status, count);
}

// Leaves the close to activity_, which the server also uses from its own thread to shut
// connections down, rather than calling the saved callback.
int ScoreService::OnCloseSocket(struct soap* connection, SOAP_SOCKET socket) {
    return static_cast<ScoreService*>(connection->user)->activity_.Close(socket);
}

int ScoreService::OnGet(struct soap* connection) {
    return static_cast<ScoreService*>(connection->user)->AnswerGet();
}

int ScoreService::AnswerGet() {
    const std::string_view path = soap->path;
    record_.request = "GET " + std::string(path.substr(0, kLoggedPathLength));
    if (path == kHealthPath) {
        const bool healthy = context_.store.Healthy();
        record_.outcome = healthy ? "ok" : "database unavailable";
        return SendText(healthy ? 200 : 503, "text/plain", healthy ? "ok\n" : "unavailable\n");
    }
    const auto query = path.find('?');
    if (path.substr(0, query) == kEndpointPath && query != std::string_view::npos &&
        EqualsIgnoringCase(path.substr(query + 1), "wsdl")) {
        record_.outcome = "ok";
        return SendText(200, kXmlType, ServiceDescription(EndpointUrl()));
    }
    record_.outcome = "not found";
    return SendText(404, "text/plain", "not found\n");
}

int ScoreService::SendText(int status, const char* type, const std::string& body) {
    soap->http_content = type;
    // Becomes the Content-Length, so it has to be set before soap_response writes the header.
    soap->count = body.size();
    // SOAP_FILE makes gSOAP answer 200 with the type in http_content.
    const int code = status == 200 ? SOAP_FILE : status;
    if (soap_response(soap, code) != SOAP_OK ||
        soap_send_raw(soap, body.data(), body.size()) != SOAP_OK ||
        soap_end_send(soap) != SOAP_OK) {
        return soap_closesock(soap);
    }
    return SOAP_OK;
}

int ScoreService::SendAnswer(const std::function<int()>& put) {
    // gSOAP would give every element of the answer the service's prefix; in its default-namespace
    // mode the answer's element binds the service namespace as the default instead, and its
    // children go without a prefix. The envelope around it keeps the usual prefix.
    std::ostringstream answer;
    const soap_mode mode = soap->omode;
    soap->os = &answer;
    soap_set_omode(soap, SOAP_ENC_XML | SOAP_XML_DEFAULTNS);
    bool written = soap_begin_send(soap) == SOAP_OK;
    // Of the namespace table, only the service's default is declared; the envelope has the rest.
    soap->ns = 2;
    written = written && put() == SOAP_OK && soap_end_send(soap) == SOAP_OK;
    soap->os = nullptr;
    soap->omode = mode;
    soap->mode = mode;
    if (!written) {
        return soap->error;
    }
    // The fragment starts with a declaration of its own, which belongs before the envelope only.
    std::string element = answer.str();
    if (element.starts_with("<?xml")) {
        element.erase(0, element.find('<', element.find("?>")));
    }
    SendText(200, kXmlType, kAnswerStart + element + kAnswerEnd);
    // The answer is out: gSOAP has nothing more to write.
    return SOAP_STOP;
}

std::string ScoreService::EndpointUrl() const {
    if (!context_.config.publicUrl.empty()) {
        return context_.config.publicUrl;
    }
    // gSOAP keeps the request's Host header as the endpoint "http://HOST/path".
    std::string_view endpoint = soap->endpoint;
    const auto scheme = endpoint.find("://");
    std::string_view host = scheme == std::string_view::npos ? "" : endpoint.substr(scheme + 3);
    host = host.substr(0, host.find('/'));
    // The host is the client's own text and ends up in the WSDL, so one unexpected character is
    // enough to fall back to the listening address.
    if (host.empty() || !std::ranges::all_of(host, IsHostCharacter)) {
        return "http://" + context_.listeningOn + std::string(kEndpointPath);
    }
    return "http://" + std::string(host) + std::string(kEndpointPath);
}

// Blames the sender: the same request would be wrong again. The returned error travels through
// dispatch to ServeOne, which sends the fault.
int ScoreService::Refuse(const std::string& reason) {
    record_.outcome = reason;
    return soap_senderfault(reason.c_str(), nullptr);
}

// Blames the server, for requests that were fine but could not be carried out.
int ScoreService::Fail(const std::string& reason) {
    record_.outcome = reason;
    return soap_receiverfault(reason.c_str(), nullptr);
}

int ScoreService::PublisHighScore(_orvi__PublisHighScore* request,
                                  _orvi__PublisHighScoreResponse& response) {
    record_.request = "PublisHighScore";
    if (request == nullptr) {
        return Refuse("The request holds no publication");
    }
    record_.detail = "gameType=" + std::to_string(request->gameType) +
                     " score=" + std::to_string(request->highScore);
    if (!context_.key.Open()) {
        return Refuse("This server takes no publications");
    }
    // Counted before the key is looked at, so that guessing keys is slow too.
    if (!context_.limits.AdmitPublication(peer_, Clock::now())) {
        return Refuse("Too many publications from this address; try again later");
    }
    if (request->key == nullptr || !context_.key.Matches(*request->key)) {
        return Refuse("The publishing key is wrong");
    }
    if (const auto fault = GameTypeFault(request->gameType)) {
        return Refuse(*fault);
    }
    if (const auto fault = NameFault(request->name)) {
        return Refuse(*fault);
    }
    Publication publication;
    if (request->name != nullptr) {
        publication.name = *request->name;
    }
    publication.score = request->highScore;
    publication.gameType = request->gameType;
    if (!context_.store.Publish(publication)) {
        return Fail("The score could not be stored; try again later");
    }
    return SendAnswer([&] {
        response.soap_serialize(soap);
        return response.soap_put(soap, "orvi:PublisHighScoreResponse", "");
    });
}

int ScoreService::GetHighScores(_orvi__GetHighScores* request,
                                _orvi__GetHighScoresResponse& response) {
    record_.request = "GetHighScores";
    if (request == nullptr) {
        return Refuse("The request names no game type");
    }
    record_.detail = "gameType=" + std::to_string(request->gameType);
    if (const auto fault = GameTypeFault(request->gameType)) {
        return Refuse(*fault);
    }
    const auto rows = context_.store.Best(request->gameType, context_.config.tableSize);
    if (!rows) {
        return Fail("The high scores cannot be read; try again later");
    }
    response.GetHighScoresResult = soap_new_orvi__ArrayOfUser(soap);
    for (const RankedScore& row : *rows) {
        orvi__User* user = soap_new_orvi__User(soap);
        if (row.name) {
            user->Name = soap_new_std__string(soap);
            *user->Name = *row.name;
        }
        user->HighScore = row.score;
        response.GetHighScoresResult->User.push_back(user);
    }
    return SendAnswer([&] {
        response.soap_serialize(soap);
        return response.soap_put(soap, "orvi:GetHighScoresResponse", "");
    });
}

} // namespace orvi::scores
