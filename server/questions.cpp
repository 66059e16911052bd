// Questions, answers and wrong words. The question replies come made in advance from the cache;
// only wrong words touch the store per request.
#include "server/clock.h"
#include "server/endpoint.h"
#include "server/question_cache.h"
#include "server/services.h"
#include "server/storage/question_store.h"

namespace server {

namespace {

// Newest wrong words answered for a question.
constexpr int kWrongWordsServed = 1000;

// Answers with the shared string that pick chooses, so no JSON is built per request. The string
// has its own shared_ptr and therefore outlives s, which is released on return.
template <class Pick>
Outcome prepared(Request& req, Pick&& pick) {
    TRY_ASSIGN(std::shared_ptr<const QuestionSnapshot> s, req.services().questions.current(req.db()));
    return Prepared{pick(*s)};
}

Outcome todasLasPreguntas(Request& req) {
    return prepared(req, [](const QuestionSnapshot& s) { return s.preguntas; });
}

Outcome todasLasRespuestas(Request& req) {
    return prepared(req, [](const QuestionSnapshot& s) { return s.respuestas; });
}

// The lambda runs inside prepared, before this handler returns, so capturing the view of the tag
// is enough.
Outcome mostrarPregunta(Request& req) {
    std::string_view tag = req.text("levell");
    return prepared(req, [tag](const QuestionSnapshot& s) { return s.questionsFor(tag); });
}

// An id that is not among the approved questions gets the empty list, not a refusal.
Outcome recuperarLetras(Request& req) {
    std::int32_t id = req.integer("pregunta");
    return prepared(req, [id](const QuestionSnapshot& s) { return s.answersOf(id); });
}

// Wrong words are not part of the snapshot, so this reads them from the store. Each row repeats
// the question id as text.
Outcome traerIncorrectas(Request& req) {
    std::int32_t id = req.integer("idpregunta");
    TRY_ASSIGN(std::vector<questions::WrongWord> words, questions::wrongWords(req.db(), id, kWrongWordsServed));
    std::vector<Row> rows;
    std::string question = std::to_string(id);
    for (const questions::WrongWord& w : words)
        rows.push_back(rowOf(net::RespuestasIncorrectas{
            .idpregunta = question, .incorrecta = w.incorrecta, .fecha = formatUtc(w.createdMillis), .idplayer = w.usuario}));
    return rows;
}

// The question is looked up first, so an unknown id is refused with 400 before anything is
// written. Success answers with an empty list. The cache needs no invalidate, since snapshots hold
// no wrong words.
Outcome guardarIncorrecta(Request& req) {
    std::int32_t id = req.integer("idpregunta");
    TRY_ASSIGN(bool known, questions::exists(req.db(), id));
    if (!known) return Refusal{400, "there is no question " + std::to_string(id)};
    TRY(questions::addWrongWord(req.db(), id, req.text("incorrecta"), req.text("idplayer"), req.now()));
    return std::vector<Row>{};
}

}  // namespace

// listReply pairs values with member names by position, so the record in replies must be the one
// the handler's rows were made from. For the first four endpoints that is the record buildSnapshot
// used for the same string; change the two together.
std::vector<Endpoint> questionEndpoints() {
    return {
        define("traerTodasLasPreguntas0822.php", "every approved question, by id")
            .replies<net::Pregunta>()
            .handle(todasLasPreguntas),
        define("traerTodasLasRespuestas0822.php", "every answer of the approved questions, by question then bank order")
            .replies<net::Respuesta>()
            .handle(todasLasRespuestas),
        define("mostrarPregunta.php", "the questions of a level tag, or of the nearest lower tag that has some")
            .replies<net::preguntas>()
            .handle(mostrarPregunta),
        define("recuperarLetras.php", "the answers of one question, in order")
            .integers({"pregunta"})
            .replies<net::Respuestas>()
            .handle(recuperarLetras),
        define("traerRespuestasIncorrectas.php", "the newest wrong words typed for a question")
            .integers({"idpregunta"})
            .replies<net::RespuestasIncorrectas>()
            .handle(traerIncorrectas),
        define("guardarPalabraIncorrecta.php", "stores a wrong word with the time and the player")
            .integers({"idpregunta"})
            .field("incorrecta", Field::ShownText)
            .signedBy("idplayer")
            .handle(guardarIncorrecta),
    };
}

}  // namespace server
