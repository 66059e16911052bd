// Player-written questions: the next id, the question, its answers. A player's question waits,
// pending, until an operator approves it; only its writer may add answers while it waits.
#include "server/endpoint.h"
#include "server/storage/question_store.h"

#include <limits>

namespace server {

namespace {

constexpr std::int32_t kMaxId = std::numeric_limits<std::int32_t>::max();

Outcome ultimoId(Request& req) {
    TRY_ASSIGN(std::int32_t id, questions::highestId(req.db()));
    return std::vector<Row>{rowOf(net::IdPreguntita{.id = std::to_string(id)})};
}

// The proposed id is a hint the server does not follow: the question takes the next id of the
// server's own, so two players proposing one id both get a question, and no proposal can use up
// the ids. The writer's answers name the proposed id and follow the question to its real one.
Outcome grabarPregunta(Request& req) {
    TRY_ASSIGN(std::optional<std::string> sender, req.sender());
    TRY(questions::propose(req.db(), req.integer("id"), req.text("pregunta"), *sender, req.now()));
    return std::vector<Row>{};
}

Outcome grabarRespuesta(Request& req) {
    TRY_ASSIGN(std::optional<std::string> sender, req.sender());
    TRY_ASSIGN(std::optional<questions::StoredQuestion> q,
               questions::proposalOf(req.db(), *sender, req.integer("pregu")));
    if (!q) return Refusal{403, "no question of yours under that id"};
    if (q->status != "pending") return Refusal{403, "the question is no longer waiting for answers"};
    TRY(questions::addAnswer(req.db(), q->id, req.text("pala"), req.integer("valor")));
    return std::vector<Row>{};
}

}  // namespace

std::vector<Endpoint> playerQuestionEndpoints() {
    return {
        define("resLeeultimoIDPregunta.php", "the highest question id in use").replies<net::IdPreguntita>().handle(ultimoId),
        define("resGrabarNuevaPregunta.php", "stores a player's question, waiting for approval")
            .range("id", 1, kMaxId)
            .signedByAnyPlayer()
            .handle(grabarPregunta),
        define("resGrabarRespuestas.php", "adds an answer to the sender's waiting question")
            .range("pregu", 1, kMaxId)
            .range("valor", 1, 58)
            .signedByAnyPlayer()
            .handle(grabarRespuesta),
    };
}

}  // namespace server
