// The tests' HTTP client: one keep-alive connection to a server on loopback, plain or TLS, the
// game's scripts sent as forms and their replies read as JSON.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/form.h"

namespace testsupport {

struct Reply {
    int status = 0;
    std::string body;
    nlohmann::ordered_json json;  // members in the order sent; null when the body is not JSON

    // The rows of {"list":[...]}; fails the test when the shape is wrong or a value is not a string.
    std::vector<std::vector<std::pair<std::string, std::string>>> rows() const;
    // The rows as maps, for reading members by name.
    std::vector<std::map<std::string, std::string>> maps() const;
};

// One keep-alive connection to a server; reconnects when the server closed it. With `caFile`
// it speaks TLS and checks the server's certificate against that file.
class Client {
public:
    Client(std::string host, std::uint16_t port, std::string caFile = {});
    ~Client();

    // A script of /sondeomax/, its form sent as the body, with the player's secret when given.
    Reply post(std::string_view script, const FormFields& form, std::string_view secret = {});
    Reply get(std::string_view script, std::string_view secret = {});
    // Any request: method, full target, body, extra headers.
    Reply send(std::string_view method, std::string_view target, std::string_view body, std::string_view contentType,
               std::string_view authorization);
    // A request that cannot be sent answers status 0 instead of failing the test (the server
    // may be gone on purpose).
    void tolerateFailures() { tolerate_ = true; }

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    bool tolerate_ = false;
};

}  // namespace testsupport
