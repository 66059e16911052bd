-- wrk: plain GETs of one path (wrk's URL), reported on one line.
package.path = package.path .. ";" .. os.getenv("BENCH_DIR") .. "/?.lua"
require("report")
function done(summary, latency, requests) report(summary, latency) end
