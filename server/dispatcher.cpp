#include "server/dispatcher.h"

#include <cstdio>
#include <cstdlib>

#include "server/form.h"
#include "server/log_text.h"
#include "server/security.h"
#include "server/storage/player_store.h"

namespace server {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char a = text[i], b = prefix[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}

std::string quoted(std::string_view field) { return "field " + logQuoted(field); }

// Why a field value does not fit its kind, or nothing when it fits.
std::optional<std::string> fieldProblem(const Endpoint& e, std::size_t i, std::string_view value) {
    std::string_view name = e.script->fields[i];
    switch (e.kinds[i]) {
        case Field::Text:
            if (!isStorableText(value)) return quoted(name) + " is not UTF-8 text";
            return std::nullopt;
        case Field::Int: {
            std::optional<std::int32_t> n = parseInt32(value);
            if (!n) return quoted(name) + " is not a 32-bit decimal integer";
            if (*n < e.minimum[i] || *n > e.maximum[i])
                return quoted(name) + " must be from " + std::to_string(e.minimum[i]) + " to " + std::to_string(e.maximum[i]);
            return std::nullopt;
        }
        case Field::PlayerId:
            if (!isPlayerId(value)) return quoted(name) + " is not a player id (32 lowercase hexadecimal digits)";
            return std::nullopt;
        case Field::ShownText:
            if (std::optional<std::string> p = shownTextProblem(value, kShownTextLimit)) return quoted(name) + " " + *p;
            return std::nullopt;
    }
    return std::nullopt;
}

bool succeeded(const Outcome& o) { return std::holds_alternative<std::vector<Row>>(o) || std::holds_alternative<Prepared>(o); }

const Refusal kNotThisPlayersSecret{403, "the secret is not this player's"};

}  // namespace

Dispatcher::Dispatcher(std::vector<Endpoint> endpoints, Services& services)
    : endpoints_(std::move(endpoints)), services_(services) {
    for (const Endpoint& e : endpoints_) {
        if (!table_.emplace(e.script->name, &e).second) {
            std::fprintf(stderr, "endpoint table: %.*s defined twice\n", static_cast<int>(e.script->name.size()),
                         e.script->name.data());
            std::abort();
        }
    }
}

const Endpoint* Dispatcher::find(std::string_view script) const {
    auto it = table_.find(script);
    return it == table_.end() ? nullptr : it->second;
}

HttpResponse Dispatcher::refuse(std::string_view script, int status, std::string_view reason) {
    std::string line = "refused " + logEscaped(script);
    line += " " + std::to_string(status) + " ";
    line += reason;
    services_.log(line);
    return makeResponse(status, errorReply(reason));
}

// One request on its way through a write: what the handler reads lives here until the answer.
struct Dispatcher::Call {
    const Endpoint* endpoint = nullptr;
    std::string_view name;  // in the request's target, valid until the answer
    Form form;
    std::string secret;
    std::string secretHash;
    std::int64_t provenNum = 0;  // the signer's row number when the read before the write found it
    bool absent = false;         // that read found no such id
    std::optional<std::mt19937_64> random;  // the write runs on the store's thread, not the worker's
    std::optional<Request> request;
    Outcome out;
};

void Dispatcher::handle(const HttpRequest& in, sql::Connection& db, std::mt19937_64& random, Respond respond) {
    std::string_view path = in.target;
    if (std::size_t q = path.find('?'); q != std::string_view::npos) path = path.substr(0, q);
    std::string_view name = path.substr(std::min(path.size(), kScriptPrefix.size()));
    const Endpoint* endpoint = find(name);
    if (!endpoint) return respond(refuse(name, 404, "unknown script"));
    const net::Script& script = *endpoint->script;

    bool post = script.method == net::Method::Post;
    if (in.method != (post ? "POST" : "GET"))
        return respond(refuse(name, 405, post ? "this script takes POST" : "this script takes GET"));

    auto call = std::make_shared<Call>();
    call->endpoint = endpoint;
    call->name = name;
    if (post) {
        if (!in.contentType.empty() && !startsWithNoCase(in.contentType, "application/x-www-form-urlencoded"))
            return respond(refuse(name, 415, "the form must be application/x-www-form-urlencoded"));
        Result<Form> parsed = parseForm(in.body);
        if (!parsed) return respond(refuse(name, 400, parsed.error().message));
        call->form = std::move(*parsed);
    }
    std::array<std::string_view, 10> values{};
    for (std::size_t i = 0; i < script.fieldCount; ++i) {
        const std::string* v = call->form.find(script.fields[i]);
        if (!v) return respond(refuse(name, 400, "missing " + quoted(script.fields[i])));
        if (std::optional<std::string> problem = fieldProblem(*endpoint, i, *v)) return respond(refuse(name, 400, *problem));
        values[i] = *v;
    }

    std::optional<std::string_view> secret = bearerSecret(in.authorization);
    if (endpoint->signer == Signer::Nobody) {
        Request request(script, values, secret, db, services_, random);
        Outcome out = endpoint->handler(request);
        return respond(answer(name, *endpoint, out));
    }
    if (!secret) return respond(answer(name, *endpoint, Refusal{403, "this script needs the player's secret (Authorization: Bearer)"}));

    // Signed: one write unit on the store's writer; this thread serves other requests meanwhile.
    // The secret's hash is worked out here, off the writer's path.
    call->secret = *secret;
    call->secretHash = secretHash(call->secret);
    // On SQLite the signer is checked first on this thread's read connection: a wrong secret is
    // refused without queueing for the one writer, and a known signer reaches it by its row
    // number. A player's row number and secret never change once made, so what this read proves
    // holds in the write too; an id it does not find (or a failed read) takes the whole way there.
    // PostgreSQL's writes run side by side and lock the signer's row anyway: a read first would
    // only add a round trip.
    if (endpoint->signer == Signer::NamedPlayer && db.dialect() == sql::Dialect::Sqlite) {
        Result<std::optional<players::Player>> known = players::find(db, values[endpoint->signerField]);
        if (known && *known) {
            if (!sameHash((*known)->secretHash, call->secretHash))
                return respond(answer(name, *endpoint, kNotThisPlayersSecret));
            call->provenNum = (*known)->num;
        }
        call->absent = known && !*known;
    }
    call->random.emplace(random());
    call->request.emplace(script, values, std::string_view(call->secret), db, services_, *call->random);
    db.writeAsync(
        [this, call](sql::Connection& tx) -> Result<sql::Keep> {
            call->request->useConnection(tx);
            call->out = runSigned(*call->endpoint, *call->request, call->secretHash, call->provenNum, call->absent);
            // Freed on the writer that made it: a row freed by the thread that answers would
            // wait on the writer's memory arena.
            call->request->setSignerRow(nullptr);
            if (auto* e = std::get_if<Error>(&call->out)) return *e;
            return succeeded(call->out) ? sql::Keep::Yes : sql::Keep::No;
        },
        [this, call, respond = std::move(respond)](Result<sql::Keep> kept) {
            if (!kept) call->out = kept.error();
            respond(answer(call->name, *call->endpoint, call->out));
        });
}

HttpResponse Dispatcher::answer(std::string_view name, const Endpoint& endpoint, const Outcome& out) {
    if (auto* rows = std::get_if<std::vector<Row>>(&out)) {
        for (const Row& row : *rows)
            if (row.size() != endpoint.members.size()) {
                services_.log("error " + std::string(name) + " 500 a reply row does not match the record");
                return makeResponse(500, errorReply("server error"));
            }
        return makeResponse(200, listReply(endpoint.members, *rows));
    }
    if (auto* prepared = std::get_if<Prepared>(&out)) {
        HttpResponse r;
        r.body = prepared->body;
        return r;
    }
    if (auto* refusal = std::get_if<Refusal>(&out)) return refuse(name, refusal->status, refusal->reason);
    const Error& error = std::get<Error>(out);
    services_.log("error " + std::string(name) + " 500 " + error.message);
    return makeResponse(500, errorReply("storage error"));
}

Outcome Dispatcher::runSigned(const Endpoint& endpoint, Request& request, const std::string& hash, std::int64_t provenNum, bool absent) {
    sql::Connection& db = request.db();
    if (endpoint.signer == Signer::NamedPlayer) {
        std::string id(request.text(endpoint.script->fields[endpoint.signerField]));
        if (provenNum > 0) {
            // Proven on SQLite only, whose one writer lets nothing change the row before the
            // handler reads it, if it needs it. PostgreSQL locks the signer's row first, which
            // keeps one player's writes in turn.
            request.setProvenSigner(provenNum);
            request.setSender(std::move(id));
            return endpoint.handler(request);
        }
        // An id the read did not find is most likely new: the insert comes first, and finds it
        // if it was made meanwhile.
        std::optional<players::Player> found;
        if (!absent) {
            TRY_ASSIGN(found, players::findForUpdate(db, id));
        }
        if (!found) {
            // Trust on first write: the game may send its first write before (or instead of) the
            // registration, so the first secret that names an unknown id becomes its secret.
            TRY_ASSIGN(found, players::create(db, id, hash, request.now()));
            // Made by a request running beside this one: read (and lock) that row.
            if (!found) {
                TRY_ASSIGN(found, players::findForUpdate(db, id));
            }
            if (!found) return failure("player " + id + " vanished while it was being created");
        }
        if (!sameHash(found->secretHash, hash)) return kNotThisPlayersSecret;
        request.setSignerRow(std::make_shared<const players::Player>(std::move(*found)));
        request.setSender(std::move(id));
    } else {
        TRY_ASSIGN(std::optional<std::string> who, players::findBySecret(db, hash));
        if (!who) return Refusal{403, "the secret belongs to no player"};
        request.setSender(*who);
    }
    return endpoint.handler(request);
}

}  // namespace server
