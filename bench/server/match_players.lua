-- Ids, secrets and forms of the benchmark's players, shared by the wrk scripts of match_search.sh.
-- Hosts and searchers live in two separate id ranges; every id and secret is 32 hex digits.
local M = {}

function M.hostId(n) return string.format("b0%030x", n) end
function M.hostSecret(n) return string.format("c0%030x", n) end
function M.searcherId(n) return string.format("d0%030x", n) end
function M.searcherSecret(n) return string.format("e0%030x", n) end

M.post = require("pool").post  -- a signed form, as the game posts it

function M.search(n)
   return M.post("RedBuscarContrincante.php", "jugador1solicita=" .. M.searcherId(n), M.searcherSecret(n))
end

-- Seconds on the monotonic clock, the same for every wrk thread.
local ffi = require("ffi")
ffi.cdef [[
   typedef struct { long tv_sec; long tv_nsec; } bench_timespec;
   int clock_gettime(int clock, bench_timespec *tp);
]]
local ts = ffi.new("bench_timespec")
function M.now()
   ffi.C.clock_gettime(1, ts)
   return tonumber(ts.tv_sec) + tonumber(ts.tv_nsec) * 1e-9
end

return M
