-- wrk: posicionPersonaje.php for players drawn from the sample of ids the fill tool wrote.
package.path = package.path .. ";" .. os.getenv("BENCH_DIR") .. "/?.lua"
require("report")
local ids = {}
local counter = 0
function setup(thread) counter = counter + 1; thread:set("seed", counter) end
function init(args)
  math.randomseed(os.time() * 1000 + (seed or 0))
  for line in io.lines(os.getenv("IDS_FILE")) do ids[#ids + 1] = line end
end
function request()
  local id = ids[math.random(1, #ids)]
  return wrk.format("POST", "/sondeomax/posicionPersonaje.php",
    { ["Content-Type"] = "application/x-www-form-urlencoded" }, "usuario=" .. id)
end
function done(summary, latency, requests) report(summary, latency) end
