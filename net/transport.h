// What the client hands to the wire and gets back: one HTTP exchange, started from the main
// thread and finished on whatever thread the transport runs.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/wire.h"

namespace net {

struct HttpRequest {
    Method method = Method::Get;
    std::string url;                   // <base URL>/sondeomax/<script>
    std::vector<std::string> headers;  // "Name: value", exactly these and no others
    std::string body;                  // the encoded form; empty for a plain read
    double timeoutSeconds = 15.0;      // the whole exchange, connection included
    std::size_t maxReplyBytes = 0;     // a longer reply fails; 0 means no cap
};

struct HttpReply {
    std::string error;  // empty on success; connection errors, time-outs, status >= 400
    long status = 0;    // HTTP status, 0 when none arrived
    std::string body;
};

class Transport {
public:
    using Done = std::function<void(HttpReply)>;
    virtual ~Transport() = default;
    // Starts `request`; `done` runs exactly once, on any thread, also when the transport is
    // destroyed first (with an error). Never blocks on the network.
    virtual void start(HttpRequest request, Done done) = 0;
};

// libcurl over a worker thread; HTTPS always verified, against `caFile` when not empty.
std::unique_ptr<Transport> makeCurlTransport(std::string caFile = {});

}  // namespace net
