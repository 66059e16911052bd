/*
 * Turns approved questions into ready-made JSON replies and keeps the latest set for reuse.
 * buildSnapshot reads the store once and renders shared strings; current hands out the held set
 * and, when a look is due, compares its version with the store's and replaces it if they differ.
 * mutex_ covers snapshot_ and nextCheck_ and is held briefly, while rebuild_ is held across the
 * store reads. A reader keeps its own shared_ptr, so a replacement leaves the replies it is using
 * intact.
 */
#include "server/question_cache.h"

#include "net/wire.h"
#include "server/form.h"
#include "server/reply.h"
#include "server/storage/question_store.h"

namespace server {

namespace {

std::shared_ptr<const std::string> share(std::string s) { return std::make_shared<const std::string>(std::move(s)); }

template <class Record>
std::string replyOf(const std::vector<Row>& rows) {
    return listReply(net::memberNames<Record>, rows);
}

}  // namespace

// The exact text is tried before the number. With numeric tags 1, 5 and 9, "7" finds 9 as the
// first above and steps back to 5. "0" finds 1, which is begin(), so nothing lies below and the
// full list is served, as it is for text that is no number.
std::shared_ptr<const std::string> QuestionSnapshot::questionsFor(std::string_view levell) const {
    if (auto it = byTag.find(std::string(levell)); it != byTag.end()) return it->second;
    if (std::optional<std::int32_t> n = parseInt32(levell)) {
        auto it = byNumericTag.upper_bound(*n);  // first tag above n; the one before is the nearest at or below
        if (it != byNumericTag.begin()) return std::prev(it)->second;
    }
    return todas;
}

std::shared_ptr<const std::string> QuestionSnapshot::answersOf(std::int32_t question) const {
    auto it = letras.find(question);
    return it == letras.end() ? empty : it->second;
}

Result<std::shared_ptr<const QuestionSnapshot>> buildSnapshot(sql::Connection& db) {
    // Read the version first: a change landing while the rows are read moves it again, so the
    // next look rebuilds rather than keeping a mix.
    TRY_ASSIGN(std::int64_t version, questions::version(db));
    TRY_ASSIGN(std::vector<questions::StoredQuestion> all, questions::approved(db));

    auto s = std::make_shared<QuestionSnapshot>();
    s->version = version;
    std::vector<Row> preguntas, respuestas, todas;
    std::map<std::string, std::vector<Row>> tagged;
    for (const questions::StoredQuestion& q : all) {
        std::string id = std::to_string(q.id);
        preguntas.push_back(rowOf(net::Pregunta{.id = id, .pregunta = q.pregunta, .levell = q.levell}));
        todas.push_back(rowOf(net::preguntas{.id = id, .pregunta = q.pregunta}));
        tagged[q.levell].push_back(todas.back());
        std::vector<Row> letras;
        for (const questions::StoredAnswer& a : q.answers) {
            const auto& f = a.forms;
            const net::Respuesta respuesta{.id = std::to_string(a.id),
                                           .pregunta = id,
                                           .palabra = a.palabra,
                                           .palabra1 = f[0],
                                           .palabra2 = f[1],
                                           .palabra3 = f[2],
                                           .palabra4 = f[3],
                                           .palabra5 = f[4],
                                           .palabra6 = f[5],
                                           .palabra7 = f[6],
                                           .palabra8 = f[7],
                                           .palabra9 = f[8],
                                           .palabra10 = f[9],
                                           .valor = std::to_string(a.valor)};
            respuestas.push_back(rowOf(respuesta));
            // A question's own answers: the same record without the two ids.
            letras.push_back(rowOf(net::recordAs<net::Respuestas>(respuesta)));
        }
        // Stored for a question without answers too; its list is then empty.
        s->letras[q.id] = share(replyOf<net::Respuestas>(letras));
    }
    s->preguntas = share(replyOf<net::Pregunta>(preguntas));
    s->respuestas = share(replyOf<net::Respuesta>(respuestas));
    s->todas = share(replyOf<net::preguntas>(todas));
    s->empty = share("{\"list\":[]}");
    // tagged is sorted as text, so "05" comes before "5" and takes the numeric key 5. A search for
    // "6" then gets the list of "05", while an exact "5" still finds its own in byTag.
    for (const auto& [tag, rows] : tagged) {
        auto body = share(replyOf<net::preguntas>(rows));
        s->byTag[tag] = body;
        if (std::optional<std::int32_t> n = parseInt32(tag)) {
            // "05" and "5" are one tag for the nearest-lower search; the first one listed wins.
            s->byNumericTag.emplace(*n, body);
        }
    }
    // From here on the snapshot is const, so threads can read it without a lock.
    return std::shared_ptr<const QuestionSnapshot>(std::move(s));
}

// Claims the look by moving nextCheck_ forward before touching the store: at 5000 the next one is
// due at 6000, and callers in between get the held snapshot at once. A failed look sets nextCheck_
// to 0 so the next call tries again; the error is returned only when there is no older snapshot to
// serve.
Result<std::shared_ptr<const QuestionSnapshot>> QuestionCache::current(sql::Connection& db) {
    std::shared_ptr<const QuestionSnapshot> snapshot;
    bool look = false;
    {
        std::lock_guard lock(mutex_);
        snapshot = snapshot_;
        std::int64_t now = clock_.nowMillis();
        if (!snapshot || now >= nextCheck_) {
            look = true;
            nextCheck_ = now + kRecheckMillis;
        }
    }
    if (!look) return snapshot;

    // One thread looks and rebuilds; the others keep serving what there is meanwhile.
    std::unique_lock rebuilding(rebuild_, std::defer_lock);
    // Without a snapshot there is nothing to serve, so the first callers queue on rebuild_. The
    // one that gets it builds, and the rest find snapshot_ set below and skip the store.
    if (snapshot && !rebuilding.try_lock()) return snapshot;
    if (!snapshot) rebuilding.lock();
    {
        std::lock_guard lock(mutex_);
        if (snapshot_ && snapshot_ != snapshot) return snapshot_;  // rebuilt while this thread waited
    }
    Result<std::int64_t> version = questions::version(db);
    if (!version) {
        std::lock_guard lock(mutex_);
        nextCheck_ = 0;
        if (snapshot) return snapshot;
        return version.error();
    }
    if (snapshot && snapshot->version == *version) return snapshot;
    Result<std::shared_ptr<const QuestionSnapshot>> built = buildSnapshot(db);
    if (!built) {
        std::lock_guard lock(mutex_);
        nextCheck_ = 0;
        if (snapshot) return snapshot;
        return built.error();
    }
    std::lock_guard lock(mutex_);
    snapshot_ = *built;
    return snapshot_;
}

// Leaves the held snapshot in place; it is replaced only if the version moved. A successful
// rebuild does not write nextCheck_, so an invalidate that arrives during one still causes another
// look.
void QuestionCache::invalidate() {
    std::lock_guard lock(mutex_);
    nextCheck_ = 0;
}

}  // namespace server
