// The endpoint table: one entry per script, built from the shared catalogue (name, method, form
// fields in order) plus what only the server knows: which fields are integers or shown text, who
// must sign the request with the bearer secret, the reply record, and the handler.
//
//   1. field kinds, signers and handler outcomes
//   2. the request a handler receives
//   3. endpoints and how a group defines them
//
// Field checks, the secret check and the error shape happen once, in the dispatcher; a handler
// gets a checked form and returns rows, a prepared reply or a refusal.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "net/wire.h"
#include "server/reply.h"
#include "base/result.h"
#include "server/storage/database.h"

namespace server {

struct Services;
namespace players {
struct Player;
}

// ---- 1. kinds, signers, outcomes ------------------------------------------------------------

enum class Field {
    Text,       // any text that is valid UTF-8 without NUL
    Int,        // a 32-bit decimal integer (optionally within a range)
    PlayerId,   // 32 lowercase hexadecimal digits
    ShownText,  // text shown to other players: at most kShownTextLimit characters, no control characters
};

inline constexpr std::size_t kShownTextLimit = 40;

// Who must prove themselves with the bearer secret before the handler runs. Every signed script
// runs, signer check included, in one write transaction.
enum class Signer {
    Nobody,       // a read: no secret needed
    NamedPlayer,  // the player a form field names; an unknown id is created by this first write
    AnyPlayer,    // any registered player (the form names nobody); the handler may refuse more
};

// A refusal decided by a handler (403 not yours, 400 no such question...): nothing is stored.
struct Refusal {
    int status;
    std::string reason;
};

// A whole reply body made in advance (the downloads), sent as it is.
struct Prepared {
    std::shared_ptr<const std::string> body;
};

using Outcome = std::variant<std::vector<Row>, Prepared, Refusal, Error>;

// ---- 2. the request -----------------------------------------------------------------------

class Request {
public:
    Request(const net::Script& script, std::array<std::string_view, 10> values, std::optional<std::string_view> secret,
            sql::Connection& db, Services& services, std::mt19937_64& random)
        : script_(script), values_(values), secret_(secret), db_(&db), services_(services), random_(random) {}

    // A form field of the script, already checked against its kind.
    std::string_view text(std::string_view field) const;
    // An integer field of the script, already checked.
    std::int32_t integer(std::string_view field) const;

    // The player proven by the bearer secret: on signed scripts the signer; on reads the player
    // whose secret came with the request; nothing when there is none.
    Result<std::optional<std::string>> sender();
    void setSender(std::string id) { sender_ = std::move(id); senderKnown_ = true; }
    // On scripts signed by a named player: that player's row as this transaction reads (and
    // locks) it, read on first use when the signer was proven before the transaction began;
    // nullptr on other scripts.
    Result<const players::Player*> signerRow();
    void setSignerRow(std::shared_ptr<const players::Player> row) { signerRow_ = std::move(row); }
    // The signer proven before the transaction by its row number (a player's row and secret
    // never change once made), so the transaction reads the row only if the handler needs it.
    void setProvenSigner(std::int64_t num) { provenNum_ = num; }

    sql::Connection& db() { return *db_; }
    // The connection the request works on (the dispatcher hands a write unit its own).
    void useConnection(sql::Connection& db) { db_ = &db; }
    Services& services() { return services_; }
    std::int64_t now() const;
    std::mt19937_64& random() { return random_; }

private:
    const net::Script& script_;
    std::array<std::string_view, 10> values_;
    std::optional<std::string_view> secret_;
    sql::Connection* db_;
    Services& services_;
    std::mt19937_64& random_;
    std::optional<std::string> sender_;
    bool senderKnown_ = false;
    std::shared_ptr<const players::Player> signerRow_;
    std::int64_t provenNum_ = 0;
};

using Handler = std::function<Outcome(Request&)>;

// ---- 3. endpoints ----------------------------------------------------------------------------

struct Endpoint {
    const net::Script* script = nullptr;
    std::string_view summary;
    std::array<Field, 10> kinds{};  // per catalogue field, in form order
    std::array<std::int32_t, 10> minimum{};
    std::array<std::int32_t, 10> maximum{};
    Signer signer = Signer::Nobody;
    int signerField = -1;                       // catalogue index of the field naming the signer
    std::span<const std::string_view> members;  // reply record members; empty when the reply is not read
    Handler handler;
};

// Defines one endpoint of a group; a name that is not in the catalogue, or a field that the
// script does not have, stops the server at start with the name.
class EndpointDef {
public:
    EndpointDef(std::string_view script, std::string_view summary);

    EndpointDef& field(std::string_view name, Field kind);
    EndpointDef& integers(std::initializer_list<std::string_view> names);
    EndpointDef& range(std::string_view name, std::int32_t min, std::int32_t max);  // an integer within [min, max]
    EndpointDef& signedBy(std::string_view playerField);
    EndpointDef& signedByAnyPlayer();
    template <class Record>
    EndpointDef& replies() {
        e_.members = net::memberNames<Record>;
        return *this;
    }
    EndpointDef& handle(Handler handler);

    operator Endpoint() const;

private:
    int indexOf(std::string_view name) const;
    Endpoint e_;
};

inline EndpointDef define(std::string_view script, std::string_view summary) { return EndpointDef(script, summary); }

// The endpoint groups, one file each; the table is all of them (endpoints.cpp).
std::vector<Endpoint> playerEndpoints();
std::vector<Endpoint> questionEndpoints();
std::vector<Endpoint> avatarEndpoints();
std::vector<Endpoint> rankingEndpoints();
std::vector<Endpoint> playerQuestionEndpoints();
std::vector<Endpoint> matchEndpoints();
std::vector<Endpoint> pendingMatchEndpoints();
// The players a player met last in matches (matches.cpp), for Services::recentOpponents.
Result<std::vector<std::string>> recentOpponents(sql::Connection& db, std::string_view player, int limit);
std::vector<Endpoint> allEndpoints();

}  // namespace server
