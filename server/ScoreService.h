#pragma once

#include "ConnectionActivity.h"
#include "DeclarationScanner.h"
#include "RequestLog.h"
#include "ServiceContext.h"
#include "soapOrvi3DWebServiceSoapService.h"

#include <chrono>
#include <functional>
#include <string>

namespace orvi::scores {

// The SOAP operations on one client connection, with the WSDL and the health path for GET.
// One request at a time, each answered and logged on one line before the next is read.
class ScoreService : public Orvi3DWebServiceSoapService {
public:
    // Serves the accepted connection `connection` from client `peer`.
    ScoreService(struct soap* connection, ServiceContext& context, ConnectionActivity& activity,
                 std::string peer);

    // Closes the connection and leaves its context as it was given.
    ~ScoreService() override;
    ScoreService(const ScoreService&) = delete;
    ScoreService& operator=(const ScoreService&) = delete;

    // Not used: each connection gets a service of its own from the server.
    Orvi3DWebServiceSoapService* copy() override { return nullptr; }

    // Answers requests until the client closes, a limit ends the connection or the server
    // stops; a request already on its way in is finished first.
    int serve() override;

    // Stores one result when it carries the publishing key and is within the rules.
    int PublisHighScore(_orvi__PublisHighScore* request,
                        _orvi__PublisHighScoreResponse& response) override;

    // The best results of one game type, highest first.
    int GetHighScores(_orvi__GetHighScores* request,
                      _orvi__GetHighScoresResponse& response) override;

private:
    using Clock = std::chrono::steady_clock;

    static size_t OnReceive(struct soap* connection, char* buffer, size_t length);
    static int OnGet(struct soap* connection);
    static int OnCloseSocket(struct soap* connection, SOAP_SOCKET socket);
    static int OnResponse(struct soap* connection, int status, ULONG64 count);

    int ServeOne();
    int AnswerGet();
    int SendText(int status, const char* type, const std::string& body);
    int SendAnswer(const std::function<int()>& put);
    int Refuse(const std::string& reason);
    int Fail(const std::string& reason);
    std::string EndpointUrl() const;
    void FinishRecord(int error);

    ServiceContext& context_;
    ConnectionActivity& activity_;
    std::string peer_;
    size_t (*receive_)(struct soap*, char*, size_t);
    int (*respond_)(struct soap*, int, ULONG64);
    int (*closeSocket_)(struct soap*, SOAP_SOCKET);
    DeclarationScanner declarations_;
    RequestRecord record_;
    Clock::time_point started_;
};

} // namespace orvi::scores
