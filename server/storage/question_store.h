// Questions and their answers (the bank and player-written ones), and the wrong words players
// typed. Only approved questions are ever served; a player's question waits, pending, for an
// operator. Every change to what is served moves the questions version, which tells the
// prepared replies of every server process to rebuild.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/bank.h"
#include "server/storage/database.h"

namespace server::questions {

struct StoredAnswer {
    std::int64_t id = 0;
    std::string palabra;
    std::vector<std::string> forms;  // palabra1 .. palabra10, empty ones included (always 10)
    std::int32_t valor = 0;
};

struct StoredQuestion {
    std::int32_t id = 0;
    std::string pregunta;
    std::string levell;
    std::string status;   // "approved" or "pending"
    std::string creator;  // the player who wrote it; empty for the bank's questions
    std::int64_t createdMillis = 0;
    std::vector<StoredAnswer> answers;  // in the bank's order
};

// The version of what is served; moves on every change of an approved question.
Result<std::int64_t> version(sql::Connection& db);

// Approved questions with their answers, by id (answers in their order).
Result<std::vector<StoredQuestion>> approved(sql::Connection& db);
// Pending questions with their answers, oldest first.
Result<std::vector<StoredQuestion>> pending(sql::Connection& db);
Result<std::optional<StoredQuestion>> find(sql::Connection& db, std::int32_t id);
// Whether a question with that id is stored, whatever its status.
Result<bool> exists(sql::Connection& db, std::int32_t id);
Result<bool> isEmpty(sql::Connection& db);

struct ImportReport {
    int added = 0;
    int changed = 0;
    int unchanged = 0;
};
// Writes the bank's questions as approved ones: new ids are added, changed ones replaced (their
// answers get new ids only when they changed), questions not in the bank are left alone. Refused
// as a whole when an id belongs to a player's pending question. Run inside a write transaction.
Result<ImportReport> importBank(sql::Connection& db, const bank::Bank& bank, std::int64_t nowMillis);
// The approved questions as a bank.
Result<bank::Bank> exportBank(sql::Connection& db);

// Operator decisions on a pending question; both refuse an id that is not pending. Run inside a
// write transaction.
// approve serves it under the level tag, its answers highest points first and every accented
// spelling with its accent-free twin; it refuses, with every broken rule, a question that the
// bank's rules refuse once so completed. Points drawn at random by the game that add up to more
// than the bank allows are scaled down, keeping their order.
struct Approval {
    std::vector<std::string> addedForms;  // the accent-free forms added, in order
    bool pointsScaled = false;
};
Result<Approval> approve(sql::Connection& db, std::int32_t id, std::string_view levell);
// reject deletes it with its answers.
Result<void> reject(sql::Connection& db, std::int32_t id);

// The highest question id in use, pending ones included (0 when there are none).
Result<std::int32_t> highestId(sql::Connection& db);

// Stores a player's question, pending, under an id of the server's own (one above the highest in
// use) and returns it; the proposed id is kept so that the writer's answers, which name it, find
// the question. Run inside a write transaction.
Result<std::int32_t> propose(sql::Connection& db, std::int32_t proposedId, std::string_view pregunta,
                             std::string_view creator, std::int64_t nowMillis);
// The pending question that creator proposed under proposedId (latest first), if any.
Result<std::optional<StoredQuestion>> proposalOf(sql::Connection& db, std::string_view creator, std::int32_t proposedId);
// Adds an answer after the question's last one.
Result<void> addAnswer(sql::Connection& db, std::int32_t questionId, std::string_view palabra, std::int32_t valor);

// Wrong words: stored with the time and the player; read newest first.
struct WrongWord {
    std::string incorrecta;
    std::string usuario;
    std::int64_t createdMillis = 0;
};
Result<void> addWrongWord(sql::Connection& db, std::int32_t questionId, std::string_view word, std::string_view usuario,
                          std::int64_t nowMillis);
Result<std::vector<WrongWord>> wrongWords(sql::Connection& db, std::int32_t questionId, int limit);

}  // namespace server::questions
