-- The search benchmark, one searcher per wrk connection (run with as many threads as connections,
-- so each thread knows whose reply it reads).
--   "steady BASE": searcher BASE + i searches again and again; each search releases the searcher's hold
--                  and holds one again. Measures holds per second and latency.
--   "fresh N DIR": N searchers that never searched before, each once, N / threads per thread;
--                  every answer is written to DIR/replies.<thread> as "searcher-id match-id", so
--                  the script can check that no challenge went to two searchers.
package.path = os.getenv("BENCH_DIR") .. "/?.lua;" .. package.path
local players = require("match_players")

local threads = {}
local counter = 0

function setup(thread)
   thread:set("index", counter)
   table.insert(threads, thread)
   counter = counter + 1
end

function init(args)
   mode = args[1]
   holds, empty, failed = 0, 0, 0
   started, finished = 0, 0
   if mode == "steady" then
      searcher = tonumber(args[2]) + index + 1
      prepared = players.search(searcher)
   else
      local total = tonumber(args[2])
      local count = tonumber(os.getenv("BENCH_THREADS"))
      local share = math.ceil(total / count)
      first = index * share + 1
      last = math.min(total, first + share - 1)
      searcher = first
      out = io.open(args[3] .. "/replies." .. index, "w")
   end
end

function request()
   if started == 0 then started = players.now() end
   if mode == "steady" then return prepared end
   return players.search(math.min(searcher, last))
end

function response(status, headers, body)
   finished = players.now()
   local id = body:match('"id":"(%d+)"')
   if status ~= 200 then
      failed = failed + 1
   elseif id then
      holds = holds + 1
   else
      empty = empty + 1
      if os.getenv("BENCH_DEBUG") then io.stderr:write("empty ", tostring(searcher), " ", body, "\n") end
   end
   if mode ~= "steady" then
      if id then out:write(players.searcherId(searcher), " ", id, "\n") end
      searcher = searcher + 1
      if searcher > last then
         out:close()
         wrk.thread:stop()
      end
   end
end

function done(summary, latency, requests)
   local h, e, f, t0, t1 = 0, 0, 0, math.huge, 0
   for _, thread in ipairs(threads) do
      h = h + thread:get("holds")
      e = e + thread:get("empty")
      f = f + thread:get("failed")
      local s, d = thread:get("started"), thread:get("finished")
      if s > 0 and s < t0 then t0 = s end
      if d > t1 then t1 = d end
   end
   local seconds = t1 - t0
   print(string.format("RESULT holds=%d empty=%d failed=%d seconds=%.3f holds_per_s=%.0f p50_ms=%.3f p90_ms=%.3f p99_ms=%.3f max_ms=%.3f",
      h, e, f, seconds, h / seconds, latency:percentile(50) / 1000, latency:percentile(90) / 1000,
      latency:percentile(99) / 1000, latency.max / 1000))
end
