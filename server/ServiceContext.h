#pragma once

#include "ClientLimits.h"
#include "PublishingKey.h"
#include "RequestLog.h"
#include "ScoreStore.h"
#include "ServerConfig.h"

#include <atomic>
#include <string>

namespace orvi::scores {

// What every connection of one server shares.
struct ServiceContext {
    const ServerConfig& config;
    ScoreStore& store;
    const PublishingKey& key;
    ClientLimits& limits;
    RequestLog& log;
    const std::atomic<bool>& stopping;
    std::string listeningOn; // "address:port", for a WSDL asked for without a Host header
};

} // namespace orvi::scores
