-- wrk: one row of table.sh, the same requests whether nginx or sondeo-server answers them.
--   wrk ... -s table.lua URL -- MODE RUN FIRST PLAYERS DIR
-- Reads (rank, above, below, best) come from random players among the first PLAYERS, each with
-- its secret as the game sends it. Writes (save, wrong, register) give the k-th request of thread
-- t the number n = k * threads + t, so no two writes of a run touch the same player (save: player
-- FIRST + n, wrapping round at PLAYERS), wrong word (wrong: "R<RUN>K<n>") or new id (register:
-- player FIRST + n); every value written follows from n and RUN.
-- With a DIR, every 100th write is noted in DIR/sample.<thread> ("k" and what it wrote) and
-- done() writes DIR/sent ("thread requests connections"), so that bench_server_fill check can
-- read back the writes that were surely answered.
package.path = os.getenv("BENCH_DIR") .. "/?.lua;" .. package.path
require("report")
local pool = require("pool")

local kQuestions = tonumber(os.getenv("QUESTIONS") or "2000")
local threads = {}

function setup(thread)
  thread:set("index", #threads)
  table.insert(threads, thread)
end

function init(args)
  mode, run, first, players, dir = args[1], tonumber(args[2]), tonumber(args[3]), tonumber(args[4]), args[5]
  total = tonumber(os.getenv("WRK_THREADS"))
  sent = 0
  -- wrk calls request() of the first thread once before it starts, to look at the request it
  -- makes, and never sends that one.
  probe = index == 0
  math.randomseed(os.time() * 1000 + index * 7919 + run)
  if dir and dir ~= "" and (mode == "save" or mode == "wrong" or mode == "register") then
    sample = io.open(dir .. "/sample." .. index, "w")
    sample:setvbuf("line")
  end
end

local function note(k, ...)
  if sample and k % 100 == 0 then sample:write(table.concat({k, ...}, " "), "\n") end
end

function request()
  if probe then
    probe = false
    return wrk.format("GET", "/healthz")
  end
  local k = sent
  sent = sent + 1
  local n = k * total + index
  if mode == "rank" then
    local p = math.random(0, players - 1)
    return pool.post("posicionPersonaje.php", "usuario=" .. pool.id(p), pool.secret(p))
  elseif mode == "above" or mode == "below" then
    local p = math.random(0, players - 1)
    local script = mode == "above" and "posicionesPersonajesDeArriba.php" or "posicionesPersonajeDeAbajo.php"
    return pool.post(script, "puntaje=" .. pool.score(), pool.secret(p))
  elseif mode == "best" then
    return pool.get("posicionesLasMejores.php", pool.secret(math.random(0, players - 1)))
  elseif mode == "save" then
    local p = (first + n) % players
    local id, nombre = pool.id(p), "Jugador" .. p
    local estrellas, puntaje, avatar, level, tijeras, bombas = (p + run) % 100, (p * 7 + run * 7919) % 100001, 1 + p % 11, p % 80, 3, run
    note(k, id, nombre, estrellas, puntaje, avatar, level, tijeras, bombas)
    return pool.post("actualizarDatosUsuario.php",
      "usuario=" .. id .. "&nombre=" .. nombre .. "&estrellas=" .. estrellas .. "&puntaje=" .. puntaje ..
      "&avatar=" .. avatar .. "&level=" .. level .. "&tijeras=" .. tijeras .. "&bombas=" .. bombas, pool.secret(p))
  elseif mode == "wrong" then
    local p = n % players
    local question, word = 1 + n % kQuestions, "R" .. run .. "K" .. n
    note(k, pool.id(p), question, word)
    return pool.post("guardarPalabraIncorrecta.php",
      "idpregunta=" .. question .. "&incorrecta=" .. word .. "&idplayer=" .. pool.id(p), pool.secret(p))
  elseif mode == "register" then
    local p = first + n
    note(k, pool.id(p), pool.secret(p))
    return pool.post("grabarUsuarioNuevo.php", "usuario=" .. pool.id(p), pool.secret(p))
  end
  error("table.lua: unknown mode " .. tostring(mode))
end

function done(summary, latency, requests)
  report(summary, latency)
  local dir = threads[1]:get("dir")  -- init() ran in the threads, not here
  if dir and dir ~= "" then
    local out = io.open(dir .. "/sent", "w")
    local per = math.floor(tonumber(os.getenv("CONNECTIONS")) / #threads)
    for _, thread in ipairs(threads) do
      out:write(thread:get("index"), " ", thread:get("sent"), " ", per, "\n")
    end
    out:close()
  end
end
