// The dispatcher: finds the script, checks the method and every form field, checks the bearer
// secret of the signer, runs the handler (signed scripts as one write unit of the store, run
// again on a store conflict) and writes the reply or the error, logging each refusal on one line.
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

    // Answers a request whose path is under /sondeomax/: a read at once on db (this thread's
    // connection), a signed script once its write unit is durable (through db's writeAsync,
    // so on SQLite respond is called on the store's writer thread).
    void handle(const HttpRequest& request, sql::Connection& db, std::mt19937_64& random, Respond respond);

    std::size_t size() const { return table_.size(); }
    const Endpoint* find(std::string_view script) const;

private:
    struct Call;
    HttpResponse refuse(std::string_view script, int status, std::string_view reason);
    HttpResponse answer(std::string_view script, const Endpoint& endpoint, const Outcome& out);
    Outcome runSigned(const Endpoint& endpoint, Request& request, const std::string& secretHash, std::int64_t provenNum, bool absent);

    std::vector<Endpoint> endpoints_;
    std::unordered_map<std::string_view, const Endpoint*> table_;
    Services& services_;
};

inline constexpr std::string_view kScriptPrefix = "/sondeomax/";

}  // namespace server
