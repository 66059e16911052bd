// A transport that records every request's bytes and answers when the test says so (or at
// once, with a chosen reply), all on the test's own thread.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "net/api.h"
#include "net/client.h"
#include "net/reply.h"
#include "net/transport.h"

namespace nettest {

struct FakeWire {
    struct Sent {
        net::HttpRequest request;
        net::Transport::Done done;
        bool answered = false;
    };
    std::vector<Sent> sent;  // in the order they were started
    bool answerAtOnce = true;
    std::function<net::HttpReply(const net::HttpRequest&)> responder = [](const net::HttpRequest&) {
        return net::HttpReply{"", 200, R"({"list":[]})"};
    };

    // The script part of request i's URL.
    std::string script(std::size_t i) const {
        const std::string& url = sent.at(i).request.url;
        return url.substr(url.rfind('/') + 1);
    }
    void answer(std::size_t i, net::HttpReply reply = {"", 200, R"({"list":[]})"}) {
        Sent& s = sent.at(i);
        ASSERT_FALSE(s.answered) << "request " << i << " answered twice";
        s.answered = true;
        s.done(std::move(reply));
    }
    std::size_t unanswered() const {
        std::size_t n = 0;
        for (const Sent& s : sent) n += s.answered ? 0 : 1;
        return n;
    }
};

class FakeTransport final : public net::Transport {
public:
    explicit FakeTransport(std::shared_ptr<FakeWire> wire) : wire_(std::move(wire)) {}
    void start(net::HttpRequest request, Done done) override {
        wire_->sent.push_back({std::move(request), std::move(done), false});
        if (wire_->answerAtOnce) {
            FakeWire::Sent& s = wire_->sent.back();
            s.answered = true;
            s.done(wire_->responder(s.request));
        }
    }

private:
    std::shared_ptr<FakeWire> wire_;
};

// A uniform draw that hands out queued values and records what it was asked for.
struct FakeRandom {
    std::vector<int> values;
    std::vector<std::pair<int, int>> asked;
    net::RandomInt fn() {
        return [this](int lo, int hi) {
            asked.emplace_back(lo, hi);
            int v = values.empty() ? lo : values.front();
            if (!values.empty()) values.erase(values.begin());
            return v;
        };
    }
};

// A client and its typed calls over the fake, with a driven clock and a captured log.
struct FakeNet {
    explicit FakeNet(net::Settings settings = {}, std::string secret = "s3cr3t")
        : wire(std::make_shared<FakeWire>()),
          client(std::move(settings), std::make_unique<FakeTransport>(wire)),
          api(client, random.fn()) {
        client.setSecretProvider([this] { return this->secret; });
        client.setLogSink([this](std::string_view line) { log.emplace_back(line); });
        client.setClock([this] { return clock; });
        this->secret = std::move(secret);
    }
    ~FakeNet() {
        // Let the client's exit flush finish at once instead of waiting on requests the
        // test chose to leave open.
        wire->answerAtOnce = true;
        for (std::size_t i = 0; i < wire->sent.size(); ++i)
            if (!wire->sent[i].answered) wire->answer(i);
    }

    std::shared_ptr<FakeWire> wire;
    FakeRandom random;
    std::string secret;
    std::vector<std::string> log;
    double clock = 0;
    net::Client client;
    net::Api api;
};

}  // namespace nettest
