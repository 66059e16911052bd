// Makes benchmark data:
//   bench_server_fill bank QUESTIONS ANSWERS FILE     a bank file of that size
//   bench_server_fill players URL COUNT IDS_FILE      COUNT players straight into a store (schema
//                                                     applied), and a sample of their ids
// Players get heavy-tailed scores (many ties low down, few high), one in ten has no name.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include "data/bank.h"
#include "server/storage/migrations.h"
#include "server/storage/player_store.h"

namespace {

std::uint64_t splitmix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::string idOf(std::uint64_t n) {
    std::uint64_t s = n * 2 + 1;
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(splitmix(s)),
                  static_cast<unsigned long long>(splitmix(s)));
    return text;
}

int makeBank(int questions, int answers, const std::string& file) {
    bank::Bank b;
    for (int q = 1; q <= questions; ++q) {
        bank::Question question{q, std::to_string(1 + q % 90), "Nombra algo que llevas a la playa número " + std::to_string(q), {}};
        for (int a = 0; a < answers; ++a) {
            std::string word = "RESPUESTA" + std::string(1, static_cast<char>('A' + a)) + std::to_string(q);
            question.answers.push_back({word, {word + "S", "OTRA" + word}, 30 - 4 * a});
        }
        b.questions.push_back(std::move(question));
    }
    std::ofstream(file) << bank::writeBank(b);
    return 0;
}

int fillPlayers(const std::string& url, long count, const std::string& idsFile) {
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
    auto start = std::chrono::steady_clock::now();
    constexpr long kPerTransaction = 100'000;
    std::mt19937_64 random(42);
    std::exponential_distribution<double> tail(1.0 / 4000.0);
    constexpr int kBatch = 500;
    std::string sql;
    for (int i = 0; i < kBatch; ++i) {
        sql += i ? ", " : "INSERT INTO players (usuario, nombre, puntaje, secret_hash, rank_key, created_ms) VALUES ";
        int p = 6 * i;
        for (int k = 1; k <= 6; ++k) sql += (k == 1 ? "($" : ", $") + std::to_string(p + k);
        sql += ")";
    }
    std::ofstream ids(idsFile);
    if (auto b = db.begin(sql::TxMode::Write); !b) {
        std::cerr << b.error().message << "\n";
        return 1;
    }
    for (long done = 0; done < count;) {
        std::vector<std::string> texts;
        std::vector<sql::Value> params;
        texts.reserve(3 * kBatch);
        long n = std::min<long>(kBatch, count - done);
        std::vector<std::int64_t> scores(n), keys(n);
        for (long i = 0; i < n; ++i) {
            long player = done + i;
            texts.push_back(idOf(player));
            bool named = player % 10 != 0;
            texts.push_back(named ? "Jugador " + std::to_string(player) : "");
            texts.push_back(std::string(64, 'f'));  // no secret: nobody writes these players
            scores[i] = static_cast<std::int64_t>(tail(random));
            keys[i] = ranking::rankKey(static_cast<std::int32_t>(scores[i]), texts[texts.size() - 3]);
            if (player % 10 == 1 && ids) ids << texts[texts.size() - 3] << "\n";
        }
        for (long i = 0; i < n; ++i) {
            params.emplace_back(std::string_view(texts[3 * i]));
            params.emplace_back(std::string_view(texts[3 * i + 1]));
            params.emplace_back(scores[i]);
            params.emplace_back(std::string_view(texts[3 * i + 2]));
            params.emplace_back(texts[3 * i + 1].empty() ? sql::Value{} : sql::Value{keys[i]});
            params.emplace_back(std::int64_t{0});
        }
        auto r = [&]() -> Result<int> {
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
            if (done < count) (void)db.begin(sql::TxMode::Write);
        }
    }
    auto rebuilt = sql::transact(db, sql::TxMode::Write, [&]() -> Result<int> {
        if (auto r = ranking::rebuild(db); !r) return r.error();
        return 0;
    });
    if (!rebuilt) {
        std::cerr << rebuilt.error().message << "\n";
        return 1;
    }
    if (db.dialect() == sql::Dialect::Postgres) (void)db.execute("VACUUM ANALYZE players; VACUUM ANALYZE rank_buckets");
    else (void)db.execute("ANALYZE");
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "filled " << count << " players into " << (*database)->describe() << " in " << seconds << " s\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string what = argc > 1 ? argv[1] : "";
    if (what == "bank" && argc == 5) return makeBank(std::stoi(argv[2]), std::stoi(argv[3]), argv[4]);
    if (what == "players" && argc == 5) return fillPlayers(argv[2], std::stol(argv[3]), argv[4]);
    std::cerr << "usage: bench_server_fill bank QUESTIONS ANSWERS FILE | players URL COUNT IDS_FILE\n";
    return 2;
}
