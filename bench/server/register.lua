-- wrk: registers players FIRST .. FIRST + COUNT - 1 once each through grabarUsuarioNuevo.php,
-- thread t those whose number minus FIRST leaves t divided by the thread count; a thread stops once
-- every one of its players is answered (its idle connections meanwhile ask /healthz).
--   wrk ... -s register.lua URL -- FIRST COUNT DIR
-- Prints how fast the first and the last tenth went, and writes DIR/sample.<thread> (every
-- 1000th player) and DIR/sent for bench_server_fill check. A thread that is through writes
-- DIR/finished.<thread>: wrk sleeps out its whole duration unless it gets SIGINT.
package.path = os.getenv("BENCH_DIR") .. "/?.lua;" .. package.path
local pool = require("pool")
local clock = require("match_players")  -- now(): one monotonic clock for every thread

local threads = {}

function setup(thread)
  thread:set("index", #threads)
  table.insert(threads, thread)
end

function init(args)
  first, count, dir = tonumber(args[1]), tonumber(args[2]), args[3]
  local total = tonumber(os.getenv("WRK_THREADS"))
  stride = total
  share = index < count and math.floor((count - index - 1) / total) + 1 or 0
  sent, answered, failed = 0, 0, 0
  started, tenth, ninth, finished = 0, 0, 0, 0
  sample = io.open(dir .. "/sample." .. index, "w")
  sample:setvbuf("line")
  health = wrk.format("GET", "/healthz")
  -- wrk calls request() of the first thread once before it starts, to look at the request it
  -- makes, and never sends that one.
  probe = index == 0
end

function request()
  if probe then
    probe = false
    return health
  end
  if started == 0 then started = clock.now() end
  if sent >= share then return health end
  local k = sent
  sent = sent + 1
  local p = first + k * stride + index
  if k % 1000 == 0 then sample:write(k, " ", pool.id(p), " ", pool.secret(p), "\n") end
  return pool.post("grabarUsuarioNuevo.php", "usuario=" .. pool.id(p), pool.secret(p))
end

function response(status, headers, body)
  if body == "ok\n" then return end
  if status ~= 200 then failed = failed + 1 end
  answered = answered + 1
  if answered == math.floor(share / 10) then tenth = clock.now() end
  if answered == share - math.floor(share / 10) then ninth = clock.now() end
  if answered == share then
    finished = clock.now()
    io.open(dir .. "/finished." .. index, "w"):close()  -- wrk itself waits out its duration
    wrk.thread:stop()
  end
end

function done(summary, latency, requests)
  local t0, t10, t90, t100, n, bad = math.huge, 0, 0, 0, 0, 0
  local dir, count = threads[1]:get("dir"), threads[1]:get("count")  -- init() ran in the threads, not here
  local out = io.open(dir .. "/sent", "w")
  for _, thread in ipairs(threads) do
    t0 = math.min(t0, thread:get("started"))
    t10 = math.max(t10, thread:get("tenth"))
    t90 = math.max(t90, thread:get("ninth"))
    t100 = math.max(t100, thread:get("finished"))
    n = n + thread:get("answered")
    bad = bad + thread:get("failed")
    out:write(thread:get("index"), " ", thread:get("sent"), " 0\n")
  end
  out:close()
  local tenthOf = math.floor(count / 10)
  print(string.format("RESULT answered=%d failed=%d seconds=%.1f first_tenth_per_s=%.0f last_tenth_per_s=%.0f p99_ms=%.3f",
    n, bad, t100 - t0, tenthOf / (t10 - t0), tenthOf / (t100 - t90), latency:percentile(99) / 1000))
end
