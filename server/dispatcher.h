// The dispatcher: finds the script, checks the method and every form field, checks the bearer
// secret of the signer, runs the handler (signed scripts in one write transaction, run again on
// a store conflict) and writes the reply or the error, logging each refusal on one line.
#pragma once

#include <random>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/endpoint.h"
#include "server/http.h"
#include "server/services.h"

namespace server {

class Dispatcher {
public:
    // Stops the server at start when two endpoints claim one script.
    Dispatcher(std::vector<Endpoint> endpoints, Services& services);

    // Answers a request whose path is under /sondeomax/.
    HttpResponse handle(const HttpRequest& request, sql::Connection& db, std::mt19937_64& random);

    std::size_t size() const { return table_.size(); }
    const Endpoint* find(std::string_view script) const;

private:
    HttpResponse refuse(std::string_view script, int status, std::string_view reason);
    Outcome run(const Endpoint& endpoint, Request& request, std::optional<std::string_view> secret);
    Outcome runSigned(const Endpoint& endpoint, Request& request, std::string_view secret);

    std::vector<Endpoint> endpoints_;
    std::unordered_map<std::string_view, const Endpoint*> table_;
    Services& services_;
};

inline constexpr std::string_view kScriptPrefix = "/sondeomax/";

}  // namespace server
