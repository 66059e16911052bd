-- The benchmark's players by number (0, 1, 2, ...): an id and a secret of 32 lowercase
-- hexadecimal digits each, the ids spread over the whole id space as the game's random ids are.
-- The same in every wrk thread and run, so a later run finds the players an earlier one made.
local M = {}

local two32 = 4294967296

-- Exact in doubles for numbers below 3 million (the products stay under 2^53).
local function words(n)
  local a = (n * 2654435761) % two32
  local b = (a * 40503 + 12345) % two32
  local c = (b * 40503 + 54321) % two32
  return a, b, c
end

function M.id(n)
  local a, b, c = words(n)
  return string.format("%08x%08x%08x%08x", a, n, b, c)
end

function M.secret(n)
  local a, b, c = words(n)
  return string.format("%08x%08x%08x%08x", c, b, n, a)
end

-- A score as the filled store has them: heavy-tailed, many low, few high.
function M.score()
  return math.floor(-4000 * math.log(1 - math.random()))
end

function M.post(script, body, secret)
  return wrk.format("POST", "/sondeomax/" .. script, {
    ["Content-Type"] = "application/x-www-form-urlencoded",
    ["Authorization"] = "Bearer " .. secret,
  }, body)
end

function M.get(script, secret)
  return wrk.format("GET", "/sondeomax/" .. script, { ["Authorization"] = "Bearer " .. secret })
end

return M
