// What every handler can reach besides its request: the clock, the prepared question replies,
// the log, and the hooks one group offers another.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "server/clock.h"
#include "base/result.h"
#include "server/storage/database.h"

namespace server {

class QuestionCache;

struct Services {
    const Clock& clock;
    QuestionCache& questions;
    // One line to the server log (never a secret or a request body).
    std::function<void(std::string_view)> log;
    // The players a player met last in matches, newest first, at most limit. The match group sets
    // it; until then nobody has opponents.
    std::function<Result<std::vector<std::string>>(sql::Connection&, std::string_view player, int limit)> recentOpponents;
};

}  // namespace server
