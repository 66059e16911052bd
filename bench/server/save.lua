-- wrk: actualizarDatosUsuario.php for players drawn from a pool; each player signs with its own
-- secret (the first save of an id registers it, as the server trusts the first write).
package.path = package.path .. ";" .. os.getenv("BENCH_DIR") .. "/?.lua"
require("report")
local pool = tonumber(os.getenv("POOL") or "10000")
local counter = 0
function setup(thread) counter = counter + 1; thread:set("seed", counter) end
function init(args) math.randomseed(os.time() * 1000 + (seed or 0)) end
function request()
  local i = math.random(0, pool - 1)
  local id = string.format("%08x%024x", (i * 2654435761) % 4294967296, i)
  local body = "usuario=" .. id .. "&nombre=Jugador+" .. i .. "&estrellas=" .. math.random(0, 99) ..
    "&puntaje=" .. math.random(0, 100000) .. "&avatar=1&level=" .. math.random(0, 80) .. "&tijeras=3&bombas=3"
  return wrk.format("POST", "/sondeomax/actualizarDatosUsuario.php",
    { ["Content-Type"] = "application/x-www-form-urlencoded", ["Authorization"] = "Bearer " .. id }, body)
end
function done(summary, latency, requests) report(summary, latency) end
