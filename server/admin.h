// The operator's commands on the question bank (sondeo-server questions ...). Each runs in one
// transaction and answers the text to print.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"
#include "server/storage/database.h"

namespace server::admin {

// Reads, checks and writes a bank file into the store (adds and updates, never deletes).
Result<std::string> importQuestions(sql::Connection& db, const std::string& file, std::int64_t nowMillis);
// Writes the approved questions to a bank file (replaced atomically).
Result<std::string> exportQuestions(sql::Connection& db, const std::string& file);
// The players' questions waiting for approval, with their answers.
Result<std::string> listPending(sql::Connection& db);
// Serves a player's question under a level tag, with the accent-free forms it lacked; refuses one
// that breaks the bank's rules, naming each rule.
Result<std::string> approveQuestion(sql::Connection& db, std::int32_t id, std::string_view levell);
Result<std::string> rejectQuestion(sql::Connection& db, std::int32_t id);

}  // namespace server::admin
