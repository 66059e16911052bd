// The question replies made in advance: both downloads, the question list of every level tag and
// the answers of every question are the same for every player, so they are built once from the
// store and rebuilt only when the questions version moves (checked at most once a second, so a
// question an operator approves from another process is served within a second).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/clock.h"
#include "base/result.h"
#include "server/storage/database.h"

namespace server {

struct QuestionSnapshot {
    std::int64_t version = 0;
    std::shared_ptr<const std::string> preguntas;   // traerTodasLasPreguntas0822.php
    std::shared_ptr<const std::string> respuestas;  // traerTodasLasRespuestas0822.php
    std::shared_ptr<const std::string> todas;       // mostrarPregunta.php when no tag fits: every question
    std::unordered_map<std::string, std::shared_ptr<const std::string>> byTag;
    std::map<std::int64_t, std::shared_ptr<const std::string>> byNumericTag;
    std::unordered_map<std::int32_t, std::shared_ptr<const std::string>> letras;  // recuperarLetras.php by question
    std::shared_ptr<const std::string> empty;                                     // {"list":[]}

    // mostrarPregunta.php: the questions of that tag; when it has none, those of the nearest
    // lower tag that has some; else all of them.
    std::shared_ptr<const std::string> questionsFor(std::string_view levell) const;
    // recuperarLetras.php: the answers of an approved question in order, or an empty list.
    std::shared_ptr<const std::string> answersOf(std::int32_t question) const;
};

class QuestionCache {
public:
    explicit QuestionCache(const Clock& clock) : clock_(clock) {}

    // The current snapshot; looks at the store's version when the last look is a second old.
    Result<std::shared_ptr<const QuestionSnapshot>> current(sql::Connection& db);
    // The next current() looks at the store at once (after a change made by this process).
    void invalidate();

    static constexpr std::int64_t kRecheckMillis = 1000;

private:
    const Clock& clock_;
    std::mutex mutex_;
    std::shared_ptr<const QuestionSnapshot> snapshot_;
    std::int64_t nextCheck_ = 0;
    std::mutex rebuild_;
};

// Builds a snapshot from the store's approved questions.
Result<std::shared_ptr<const QuestionSnapshot>> buildSnapshot(sql::Connection& db);

}  // namespace server
