// The operator's commands on the question bank (sondeo-server questions ...). Each runs in one
// transaction and answers the text to print.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"
#include "server/storage/database.h"

namespace server::admin {

// The level tag a player's question gets when approve is given none: below every match square
// and never drawn at level 1, so it joins the general pool without disturbing the levelled ones.
inline constexpr std::string_view kDefaultPlayerLevel = "0";

// Reads, checks and writes a bank file into the store (adds and updates, never deletes).
Result<std::string> importQuestions(sql::Connection& db, const std::string& file, std::int64_t nowMillis);
// Writes the approved questions to a bank file (replaced atomically).
Result<std::string> exportQuestions(sql::Connection& db, const std::string& file);
// The players' questions waiting for approval, with their answers.
Result<std::string> listPending(sql::Connection& db);
Result<std::string> approveQuestion(sql::Connection& db, std::int32_t id, std::string_view levell);
Result<std::string> rejectQuestion(sql::Connection& db, std::int32_t id);

}  // namespace server::admin
