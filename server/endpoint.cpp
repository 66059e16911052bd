/*
 * Builds the endpoint table and gives handlers access to a request's fields, sender and signer
 * row. A group chains EndpointDef calls, the conversion to Endpoint makes the last checks, and
 * allEndpoints joins the groups' lists. A mistake in a definition, or a handler asking for a field
 * its script lacks, aborts the process with the script's name. A field's position in the script
 * indexes its value, kind and bounds alike, so the arrays must keep that order.
 */
#include "server/endpoint.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "server/form.h"
#include "server/security.h"
#include "server/services.h"
#include "server/storage/player_store.h"

namespace server {

namespace {

// The views need not end in NUL, so each is printed with its explicit length.
[[noreturn]] void tableFault(std::string_view script, std::string_view what) {
    std::fprintf(stderr, "endpoint table: %.*s: %.*s\n", static_cast<int>(script.size()), script.data(),
                 static_cast<int>(what.size()), what.data());
    std::abort();
}

int fieldIndex(const net::Script& script, std::string_view field) {
    for (std::size_t i = 0; i < script.fieldCount; ++i)
        if (script.fields[i] == field) return static_cast<int>(i);
    return -1;
}

}  // namespace

// ---- Request ----

std::string_view Request::text(std::string_view field) const {
    int i = fieldIndex(script_, field);
    if (i < 0) tableFault(script_.name, "a handler asked for a field the script does not have");
    return values_[i];
}

std::int32_t Request::integer(std::string_view field) const {
    // Checked by the dispatcher, so this cannot fail.
    return *parseInt32(text(field));
}

Result<std::optional<std::string>> Request::sender() {
    // A finished lookup is remembered even when it finds nobody, so a request queries at most once
    // for an unknown secret. A failed lookup clears the flag again, and the next call retries.
    if (senderKnown_) return sender_;
    senderKnown_ = true;
    if (!secret_) return sender_;
    Result<std::optional<std::string>> found = players::findBySecret(*db_, secretHash(*secret_));
    if (!found) {
        senderKnown_ = false;
        return found.error();
    }
    sender_ = *found;
    return sender_;
}

// The returned pointer is owned by this request and dies when setSignerRow replaces or clears the
// row. The read uses the current connection, so a write unit must call useConnection first.
Result<const players::Player*> Request::signerRow() {
    if (!signerRow_ && provenNum_ > 0) {
        TRY_ASSIGN(std::optional<players::Player> row, players::findByNum(*db_, provenNum_));
        if (!row) return failure("the signer's row " + std::to_string(provenNum_) + " is missing");
        signerRow_ = std::make_shared<const players::Player>(std::move(*row));
    }
    return signerRow_.get();
}

std::int64_t Request::now() const { return services_.clock.nowMillis(); }

// ---- EndpointDef ----

EndpointDef::EndpointDef(std::string_view script, std::string_view summary) {
    e_.script = net::findScript(script);
    if (!e_.script) tableFault(script, "not in the script catalogue");
    e_.summary = summary;
    // A field left unconfigured gets only the text check. The bounds start at the full 32-bit
    // range, so integers() alone restricts nothing further.
    e_.kinds.fill(Field::Text);
    e_.minimum.fill(std::numeric_limits<std::int32_t>::min());
    e_.maximum.fill(std::numeric_limits<std::int32_t>::max());
}

int EndpointDef::indexOf(std::string_view name) const {
    int i = fieldIndex(*e_.script, name);
    if (i < 0) tableFault(e_.script->name, "has no form field \"" + std::string(name) + "\"");
    return i;
}

EndpointDef& EndpointDef::field(std::string_view name, Field kind) {
    e_.kinds[indexOf(name)] = kind;
    return *this;
}

EndpointDef& EndpointDef::integers(std::initializer_list<std::string_view> names) {
    for (std::string_view n : names) field(n, Field::Int);
    return *this;
}

EndpointDef& EndpointDef::range(std::string_view name, std::int32_t min, std::int32_t max) {
    int i = indexOf(name);
    e_.kinds[i] = Field::Int;
    e_.minimum[i] = min;
    e_.maximum[i] = max;
    return *this;
}

// Also sets the field's kind to PlayerId; a later field(), integers() or range() on the same name
// would replace that check.
EndpointDef& EndpointDef::signedBy(std::string_view playerField) {
    e_.signer = Signer::NamedPlayer;
    e_.signerField = indexOf(playerField);
    e_.kinds[e_.signerField] = Field::PlayerId;
    return *this;
}

EndpointDef& EndpointDef::signedByAnyPlayer() {
    e_.signer = Signer::AnyPlayer;
    return *this;
}

EndpointDef& EndpointDef::handle(Handler handler) {
    e_.handler = std::move(handler);
    return *this;
}

EndpointDef::operator Endpoint() const {
    if (!e_.handler) tableFault(e_.script->name, "has no handler");
    // Both must hold or neither: the dispatcher compares each row's size with members, so a script
    // whose reply is read needs its record here.
    bool read = !e_.script->reply.empty();
    if (read != !e_.members.empty())
        tableFault(e_.script->name, read ? "the catalogue reads its reply, but no reply record is given"
                                         : "a reply record is given, but the catalogue does not read the reply");
    return e_;
}

// ---- the table ----

std::vector<Endpoint> allEndpoints() {
    std::vector<Endpoint> all;
    // Each group's file defines its scripts; a new group adds one line here.
    for (auto group : {playerEndpoints, questionEndpoints, avatarEndpoints, rankingEndpoints, playerQuestionEndpoints,
                       matchEndpoints, pendingMatchEndpoints}) {
        // Groups keep their listed order. A script defined twice is not noticed here but in the
        // Dispatcher's constructor.
        std::vector<Endpoint> endpoints = group();
        all.insert(all.end(), endpoints.begin(), endpoints.end());
    }
    return all;
}

}  // namespace server
