// Makes benchmark data and checks what the benchmarks wrote:
//   bench_server_fill bank QUESTIONS ANSWERS FILE     a bank file of that size
//   bench_server_fill players URL COUNT               players 0 .. COUNT - 1 of pool.lua, with their
//                                                     secrets, straight into a store (schema applied)
//   bench_server_fill scores URL                      every player of the store gets a name and a
//                                                     score, the ranking index is built again
//   bench_server_fill count URL                       prints the number of players
//   bench_server_fill check URL MODE RUN DIR ACKED BASE
//                                                     checks the writes of one run of table.lua or
//                                                     register.lua (see check() below)
// Players get heavy-tailed scores (many ties low down, few high), one in ten has no name.
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include <sqlite3.h>

#include "data/bank.h"
#include "server/storage/migrations.h"
#include "server/security.h"
#include "server/storage/player_store.h"

namespace {

// Player n of pool.lua: its id and its secret.
std::array<std::uint32_t, 3> poolWords(std::uint64_t n) {
    // The product is taken in 64 bits and cut to its low 32. The odd multiplier gives each n below
    // 2^32 its own a. For n = 0 the words are a = 0, b = 12345 and c = 500063856.
    auto a = static_cast<std::uint32_t>(n * 2654435761u);
    std::uint32_t b = a * 40503u + 12345u;
    std::uint32_t c = b * 40503u + 54321u;
    return {a, b, c};
}

// Joins a, n, b and c as eight hex digits each, zero-padded, so an id has 32 digits plus the
// terminator in text. Player 0 gets 00000000, 00000000, 00003039 and 1dce5e70 in a row.
std::string poolId(std::uint64_t n) {
    auto [a, b, c] = poolWords(n);
    char text[33];
    std::snprintf(text, sizeof text, "%08x%08x%08x%08x", a, static_cast<std::uint32_t>(n), b, c);
    return text;
}

// The same four words in another order, so a secret can be worked out again from n alone. Changing
// either order, or poolWords, changes every generated player.
std::string poolSecret(std::uint64_t n) {
    auto [a, b, c] = poolWords(n);
    char text[33];
    std::snprintf(text, sizeof text, "%08x%08x%08x%08x", c, b, static_cast<std::uint32_t>(n), a);
    return text;
}

// The number in capital letters (A, B, ..., Z, BA, ...): forms take no digits.
std::string lettersOf(int n) {
    std::string out;
    // Base 26 with A as zero, last digit first, hence the insert at the front. The test comes
    // after the body so that 0 still gives "A"; 27 gives B, then B again in front: "BB".
    do {
        out.insert(out.begin(), static_cast<char>('A' + n % 26));
        n /= 26;
    } while (n > 0);
    return out;
}

// Each word carries the answer's letter first and the question's letters after it, so no two
// answers share a word: question 1 starts with RESPUESTAAB, question 2 with RESPUESTAAC. The
// answer letter stays within A to Z for up to 26 answers.
int makeBank(int questions, int answers, const std::string& file) {
    bank::Bank b;
    for (int q = 1; q <= questions; ++q) {
        // The second field cycles through 1 to 90: question 1 gets "2", question 89 gets "90" and
        // question 90 gets "1".
        bank::Question question{q, std::to_string(1 + q % 90), "Nombra algo que llevas a la playa o a la piscina, número " + std::to_string(q), {}};
        for (int a = 0; a < answers; ++a) {
            std::string word = "RESPUESTA" + std::string(1, static_cast<char>('A' + a)) + lettersOf(q);
            // The last value drops by two per answer: 20, 18, 16 and so on. The tenth answer gets
            // 2, the eleventh 0, and later ones go negative.
            question.answers.push_back({word, {word + "S", "OTRA" + word}, 20 - 2 * a});
        }
        b.questions.push_back(std::move(question));
    }
    std::ofstream(file) << bank::writeBank(b);
    return 0;
}

// Fresh planner statistics after a bulk change (each VACUUM a statement of its own: PostgreSQL
// runs a script as one transaction, and VACUUM refuses to run inside one).
void analyze(server::sql::Connection& db) {
    // A failure here is not passed on to the caller: the data is already committed, and only the
    // planner's statistics are at stake.
    if (db.dialect() == server::sql::Dialect::Postgres) {
        for (const char* table : {"players", "rank_buckets"})
            if (auto r = db.execute(std::string("VACUUM ANALYZE ") + table); !r) std::cerr << r.error().message << "\n";
    } else {
        (void)db.execute("ANALYZE");
    }
}

// Inserts players in batches of 500 rows, commits every 100,000, then builds the ranking index
// once over the finished table. Ids depend only on the player number and must be unique, so the
// store must not already hold these players.
int fillPlayers(const std::string& url, long count) {
    using namespace server;
    auto database = sql::openDatabase(url);
    if (!database) {
        std::cerr << database.error().message << "\n";
        return 1;
    }
    auto connection = (*database)->connect();
    if (!connection) {
        std::cerr << connection.error().message << "\n";
        return 1;
    }
    sql::Connection& db = **connection;
    if (auto v = sql::migrate(db, sql::schemaSteps()); !v) {
        std::cerr << v.error().message << "\n";
        return 1;
    }
    // A big page cache: the random ids make the unique index's inserts land all over the file.
    if (db.dialect() == sql::Dialect::Sqlite) (void)db.execute("PRAGMA cache_size = -1048576");
    // The clock starts after the connection and the schema steps, so the printed time covers
    // inserts, the index rebuild and the statistics.
    auto start = std::chrono::steady_clock::now();
    // Must be a multiple of kBatch, because the commit test below looks for an exact multiple: 200
    // batches of 500 reach 100,000. A batch of 300 would commit only at every 300,000.
    constexpr long kPerTransaction = 100'000;
    // The fixed seed makes a repeated fill with the same standard library draw the same scores.
    // Their mean is about 4000, and the cast to an integer below drops the fraction.
    std::mt19937_64 random(42);
    std::exponential_distribution<double> tail(1.0 / 4000.0);
    constexpr int kBatch = 500;
    std::string sql;
    // Builds one statement with 500 rows of six placeholders, 3,000 in all, below the 65,535 that
    // PostgreSQL accepts. Row 0 uses $1 to $6, row 1 uses $7 to $12.
    for (int i = 0; i < kBatch; ++i) {
        sql += i ? ", " : "INSERT INTO players (usuario, nombre, puntaje, secret_hash, rank_key, created_ms) VALUES ";
        int p = 6 * i;
        for (int k = 1; k <= 6; ++k) sql += (k == 1 ? "($" : ", $") + std::to_string(p + k);
        sql += ")";
    }
    if (auto b = db.begin(sql::TxMode::Write); !b) {
        std::cerr << b.error().message << "\n";
        return 1;
    }
    for (long done = 0; done < count;) {
        std::vector<std::string> texts;
        std::vector<sql::Value> params;
        texts.reserve(3 * kBatch);
        // The last batch may be short: a count of 1,200 runs as 500, 500 and 200.
        long n = std::min<long>(kBatch, count - done);
        std::vector<std::int64_t> scores(n), keys(n);
        for (long i = 0; i < n; ++i) {
            long player = done + i;
            texts.push_back(poolId(player));
            bool named = player % 10 != 0;
            texts.push_back(named ? "Jugador " + std::to_string(player) : "");
            texts.push_back(server::secretHash(poolSecret(player)));
            scores[i] = static_cast<std::int64_t>(tail(random));
            // Three strings are pushed per player (id, name, secret hash), so size() - 3 is the id
            // of the player just added.
            keys[i] = ranking::rankKey(static_cast<std::int32_t>(scores[i]), texts[texts.size() - 3]);
        }
        // The views are taken in a second pass, when texts has its final size, so no later
        // push_back can move the strings they point into. The order here must follow the INSERT's
        // column list, which puts the score between name and hash.
        for (long i = 0; i < n; ++i) {
            params.emplace_back(std::string_view(texts[3 * i]));
            params.emplace_back(std::string_view(texts[3 * i + 1]));
            params.emplace_back(scores[i]);
            params.emplace_back(std::string_view(texts[3 * i + 2]));
            // An unnamed player gets an empty value instead of the key computed above.
            params.emplace_back(texts[3 * i + 1].empty() ? sql::Value{} : sql::Value{keys[i]});
            params.emplace_back(std::int64_t{0});
        }
        auto r = [&]() -> Result<int> {
            // The prepared text has placeholders for exactly 500 rows, so a shorter last batch
            // goes in row by row, each insert taking its own six-value slice of params.
            if (n == kBatch) {
                auto q = db.query(sql, params);
                if (!q) return q.error();
                return 0;
            }
            for (long i = 0; i < n; ++i) {
                auto q = db.query("INSERT INTO players (usuario, nombre, puntaje, secret_hash, rank_key, created_ms) VALUES ($1, $2, $3, $4, $5, $6)",
                                  std::span<const sql::Value>(params.data() + 6 * i, 6));
                if (!q) return q.error();
            }
            return 0;
        }();
        // Batches committed earlier stay in the store when a later one fails.
        if (!r) {
            std::cerr << r.error().message << "\n";
            return 1;
        }
        done += n;
        if (done % kPerTransaction == 0 || done == count) {
            if (auto c = db.commit(); !c) {
                std::cerr << c.error().message << "\n";
                return 1;
            }
            // No new transaction begins after the last commit, because transact below opens its
            // own.
            if (done < count) (void)db.begin(sql::TxMode::Write);
        }
    }
    // The inserts above write the players table directly, so the ranking index is built here from
    // the complete rows.
    auto rebuilt = sql::transact(db, sql::TxMode::Write, [&]() -> Result<int> {
        if (auto r = ranking::rebuild(db); !r) return r.error();
        return 0;
    });
    if (!rebuilt) {
        std::cerr << rebuilt.error().message << "\n";
        return 1;
    }
    analyze(db);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "filled " << count << " players into " << (*database)->describe() << " in " << seconds << " s\n";
    return 0;
}


// Members are destroyed in reverse order, so the connection goes before the database it came from.
// Keep database declared first.
struct Opened {
    std::unique_ptr<server::sql::Database> database;
    std::unique_ptr<server::sql::Connection> db;
};

// Opens, connects and brings the schema up to date, so it may write to the store. Any failure
// prints its message and ends the program with status 1, so callers need no check.
Opened openStore(const std::string& url) {
    using namespace server;
    auto database = sql::openDatabase(url);
    if (!database) {
        std::cerr << database.error().message << "\n";
        std::exit(1);
    }
    auto connection = (*database)->connect();
    if (!connection) {
        std::cerr << connection.error().message << "\n";
        std::exit(1);
    }
    if (auto v = sql::migrate(**connection, sql::schemaSteps()); !v) {
        std::cerr << v.error().message << "\n";
        std::exit(1);
    }
    return {std::move(*database), std::move(*connection)};
}

// Moves the value out of the result, which lets it hand over move-only types. A named result has
// to be passed with std::move, as scorePlayers does.
template <class T>
T orExit(server::Result<T> r) {
    if (!r) {
        std::cerr << r.error().message << "\n";
        std::exit(1);
    }
    return std::move(*r);
}


// What check reads through while the server runs: a SQLite file opened read-only (no writer
// thread, no schema step), PostgreSQL as the server connects to it. A failure ends the program.
class Reader {
public:
    // The prefix is seven characters long, so "sqlite:/tmp/a.db" opens /tmp/a.db. Any other URL
    // goes through openStore, schema steps included.
    explicit Reader(const std::string& url) {
        if (url.starts_with("sqlite:")) {
            if (sqlite3_open_v2(url.substr(7).c_str(), &sqlite_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) fail(sqlite3_errmsg(sqlite_));
            // Waits up to ten seconds for a lock held by the running server before a read fails as
            // busy.
            sqlite3_busy_timeout(sqlite_, 10'000);
            return;
        }
        store_ = openStore(url);
    }
    // sqlite_ stays null when the reader goes through store_, which closes itself.
    ~Reader() {
        if (sqlite_) sqlite3_close_v2(sqlite_);
    }
    // A copy would hold the same raw handle and close it a second time.
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Both paths return the same Rows type, so callers need not know which store they read.
    // Placeholders must be written $1, $2 and so on, each with a matching entry in params.
    server::sql::Rows query(std::string_view sql, std::initializer_list<server::sql::Value> params = {}) {
        if (!sqlite_) return orExit(store_.db->query(sql, params));
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(sqlite_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) fail(sqlite3_errmsg(sqlite_));
        // SQLite treats $1 as a name and numbers parameters by first appearance, so position i may
        // differ from the number. If a statement mentions $2 first, i = 1 has the name "$2", and
        // skipping the "$" leads to params index 1.
        for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i) {
            const server::sql::Value& v = params.begin()[std::stoi(sqlite3_bind_parameter_name(stmt, i) + 1) - 1];
            // A value that is neither integer nor text stays unbound, which SQLite reads as NULL.
            // Text is bound without a copy; params outlives the statement, so the pointers hold
            // until the finalize.
            if (auto* n = std::get_if<std::int64_t>(&v)) sqlite3_bind_int64(stmt, i, *n);
            else if (auto* t = std::get_if<std::string_view>(&v)) sqlite3_bind_text64(stmt, i, t->data(), t->size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        server::sql::Rows rows(sqlite3_column_count(stmt));
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            for (int c = 0; c < rows.columns(); ++c) {
                // The text is fetched before its byte count, since the fetch may convert the
                // column and the count must belong to the converted form. A NULL column becomes an
                // empty string with the null flag set.
                const unsigned char* text = sqlite3_column_text(stmt, c);
                rows.append(text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, c)) : std::string(),
                            text == nullptr);
            }
        // The loop also ends on an error, such as a lock that outlasted the timeout; without this
        // test a partial result would pass for a full one.
        if (rc != SQLITE_DONE) fail(sqlite3_errmsg(sqlite_));
        sqlite3_finalize(stmt);
        return rows;
    }
    // Reads the first column of the first row, so the statement must return a row, as count(*)
    // does even for an empty table.
    std::int64_t count(std::string_view sql, std::initializer_list<server::sql::Value> params = {}) {
        return query(sql, params).integer(0, 0);
    }

private:
    [[noreturn]] static void fail(const char* message) {
        std::cerr << "check: " << message << "\n";
        std::exit(1);
    }
    // Also tells the two modes apart: set for a SQLite file, null when store_ is in use.
    sqlite3* sqlite_ = nullptr;
    Opened store_;
};

// Names and scores for the players a benchmark registered through the wire: one in ten stays
// unnamed, the scores are heavy-tailed as in fillPlayers. One transaction; the index is rebuilt.
int scorePlayers(const std::string& url) {
    using namespace server;
    Opened store = openStore(url);
    sql::Connection& db = *store.db;
    auto start = std::chrono::steady_clock::now();
    std::mt19937_64 random(42);
    std::exponential_distribution<double> tail(1.0 / 4000.0);
    constexpr int kBatch = 500;
    std::string insert;
    // Four placeholders per row, 2,000 in all: row 1 uses $5 to $8.
    for (int i = 0; i < kBatch; ++i) {
        insert += i ? ", " : "INSERT INTO scored (num, nombre, puntaje, rank_key) VALUES ";
        int p = 4 * i;
        insert += "($" + std::to_string(p + 1) + ", $" + std::to_string(p + 2) + ", $" + std::to_string(p + 3) + ", $" + std::to_string(p + 4) + ")";
    }
    auto done = sql::transact(db, sql::TxMode::Write, [&]() -> Result<std::int64_t> {
        // The new values are gathered in a temporary table so that one UPDATE can join them to
        // players, instead of one UPDATE per player.
        TRY(db.execute("CREATE TEMP TABLE scored (num BIGINT PRIMARY KEY, nombre TEXT NOT NULL, puntaje INTEGER NOT NULL, rank_key BIGINT)"));
        // The fixed order ties each random score to the same player when the same store is scored
        // again.
        TRY_ASSIGN(sql::Rows all, db.query("SELECT num, usuario FROM players ORDER BY num"));
        // The views in params point into these strings, which are reused by each batch. params is
        // therefore cleared before any name is overwritten.
        std::vector<std::string> names(kBatch);
        std::vector<sql::Value> params;
        for (std::size_t from = 0; from < all.size(); from += kBatch) {
            std::size_t n = std::min<std::size_t>(kBatch, all.size() - from);
            params.clear();
            for (std::size_t i = 0; i < n; ++i) {
                std::int64_t num = all.integer(from + i, 0);
                // Drawn for unnamed players too, so leaving a name out does not shift the scores
                // of those who follow.
                auto score = static_cast<std::int32_t>(tail(random));
                bool named = num % 10 != 0;
                names[i] = named ? "Jugador " + std::to_string(num) : "";
                params.emplace_back(num);
                params.emplace_back(std::string_view(names[i]));
                params.emplace_back(std::int64_t{score});
                // The key combines the score with the id in column 1; players whose num is a
                // multiple of ten get an empty value.
                params.emplace_back(named ? sql::Value{ranking::rankKey(score, all.text(from + i, 1))} : sql::Value{});
            }
            if (n == kBatch) {
                TRY(db.query(insert, params));
            } else {
                for (std::size_t i = 0; i < n; ++i)
                    TRY(db.query("INSERT INTO scored (num, nombre, puntaje, rank_key) VALUES ($1, $2, $3, $4)",
                                 std::span<const sql::Value>(params.data() + 4 * i, 4)));
            }
        }
        TRY(db.query("UPDATE players SET nombre = s.nombre, puntaje = s.puntaje, rank_key = s.rank_key FROM scored s WHERE players.num = s.num"));
        TRY(db.execute("DROP TABLE scored"));
        // Rebuilt after the UPDATE and inside the same transaction, so the new scores and their
        // index are committed together.
        TRY(ranking::rebuild(db));
        return static_cast<std::int64_t>(all.size());
    });
    std::int64_t players = orExit(std::move(done));
    analyze(db);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "named and scored " << players << " players in " << seconds << " s\n";
    return 0;
}

// Standard output carries just the number, so a script can capture it; errors go to stderr.
int countPlayers(const std::string& url) {
    Reader db(url);
    std::cout << db.count("SELECT count(*) FROM players") << "\n";
    return 0;
}

// Runs of whitespace count as one separator, so an empty field disappears and the line yields
// fewer words. A blank line gives an empty vector.
std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The writes of one wrk run of table.lua (MODE save, wrong or register) or register.lua
// (register): the store must hold at least as many as were answered (ACKED; for register the
// players beyond BASE), and every sampled write that was surely answered (all but the last one
// of each connection) must read back as it was sent.
int check(const std::string& url, const std::string& mode, std::int64_t run, const std::string& dir, std::int64_t acked, std::int64_t base) {
    using namespace server;
    Reader db(url);
    std::map<int, std::pair<std::int64_t, std::int64_t>> sent;  // thread -> requests, connections
    std::int64_t requests = 0;
    {
        std::ifstream in(dir + "/sent");
        for (std::string line; std::getline(in, line);) {
            // Each line holds thread, requests and connections: "0 5000 50" is thread 0 with 5,000
            // requests over 50 connections. Lines with another word count are skipped.
            auto w = wordsOf(line);
            if (w.size() != 3) continue;
            sent[std::stoi(w[0])] = {std::stoll(w[1]), std::stoll(w[2])};
            requests += std::stoll(w[1]);
        }
    }
    // A file that cannot be opened reads as empty and ends here too.
    if (sent.empty()) {
        std::cerr << "check: no " << dir << "/sent\n";
        return 1;
    }
    std::int64_t players = db.count("SELECT count(*) FROM players");
    std::int64_t stored = 0, expected = acked;
    if (mode == "save") {
        // A save run is recognised by its run number in the bombas column.
        stored = db.count("SELECT count(*) FROM players WHERE bombas = $1", {run});
        // Repeated saves of one player leave a single row, so the store can show no more than one
        // per player: 50,000 answered saves over 10,000 players are expected as 10,000.
        expected = std::min(acked, players);
    } else if (mode == "wrong") {
        // The K after the number keeps runs apart: "R7K%" does not match the words of run 71,
        // which begin with R71K.
        std::string pattern = "R" + std::to_string(run) + "K%";
        stored = db.count("SELECT count(*) FROM wrong_words WHERE incorrecta LIKE $1", {std::string_view(pattern)});
    } else if (mode == "register") {
        stored = players - base;
    } else {
        std::cerr << "check: unknown mode " << mode << "\n";
        return 2;
    }
    int sampled = 0, wrong = 0;
    for (const auto& [thread, counts] : sent) {
        std::ifstream in(dir + "/sample." + std::to_string(thread));
        for (std::string line; std::getline(in, line);) {
            auto w = wordsOf(line);
            // The first word is the request's number within its thread. With 5,000 requests and 50
            // connections, numbers up to 4949 are checked and the rest skipped.
            if (w.empty() || std::stoll(w[0]) >= counts.first - counts.second) continue;  // may be unanswered
            // Stays false for a line whose word count does not fit the mode, so a malformed sample
            // counts as wrong.
            bool ok = false;
            if (mode == "save" && w.size() == 9) {
                sql::Rows r = db.query("SELECT nombre, estrellas, puntaje, avatar, level, tijeras, bombas FROM players WHERE usuario = $1",
                                       {std::string_view(w[1])});
                ok = r.size() == 1;
                // Words 2 to 8 must follow the SELECT's column order, nombre first and bombas
                // last; they are compared as text.
                for (int c = 0; ok && c < 7; ++c) ok = r.text(0, c) == w[2 + c];
            } else if (mode == "wrong" && w.size() == 4) {
                ok = db.count("SELECT count(*) FROM wrong_words WHERE usuario = $1 AND question_id = $2 AND incorrecta = $3",
                             {std::string_view(w[1]), std::int64_t{std::stoll(w[2])}, std::string_view(w[3])}) == 1;
            } else if (mode == "register" && w.size() == 3) {
                sql::Rows r = db.query("SELECT secret_hash FROM players WHERE usuario = $1", {std::string_view(w[1])});
                // The store keeps only the hash, so the secret that was sent is hashed again for
                // the comparison.
                ok = r.size() == 1 && r.text(0, 0) == secretHash(w[2]);
            }
            ++sampled;
            if (!ok) {
                // Prints the first five mismatches but counts them all.
                if (++wrong <= 5) std::cerr << "check " << mode << ": not stored as answered: " << line << "\n";
            }
        }
    }
    // The upper bound catches more rows than requests sent, and sampled > 0 keeps a run without
    // usable samples from passing.
    bool fine = stored >= expected && stored <= requests && wrong == 0 && sampled > 0;
    std::cout << (fine ? "ok" : "FAIL") << " " << stored << " stored for " << acked << " answered (" << requests << " sent), "
              << sampled - wrong << " of " << sampled << " sampled writes read back\n";
    return fine ? 0 : 1;
}

}  // namespace

// argc counts the program name, so a mode with three arguments tests for 5. A wrong name or count
// falls through to the usage text and status 2, while failed work gives 1.
int main(int argc, char** argv) {
    std::string what = argc > 1 ? argv[1] : "";
    if (what == "bank" && argc == 5) return makeBank(std::stoi(argv[2]), std::stoi(argv[3]), argv[4]);
    if (what == "players" && argc == 4) return fillPlayers(argv[2], std::stol(argv[3]));
    if (what == "scores" && argc == 3) return scorePlayers(argv[2]);
    if (what == "count" && argc == 3) return countPlayers(argv[2]);
    if (what == "check" && argc == 8)
        return check(argv[2], argv[3], std::stoll(argv[4]), argv[5], std::stoll(argv[6]), std::stoll(argv[7]));
    std::cerr << "usage: bench_server_fill bank QUESTIONS ANSWERS FILE | players URL COUNT | scores URL | count URL\n"
                 "       | check URL save|wrong|register RUN DIR ACKED BASE\n";
    return 2;
}
