// SQLite: one file in WAL mode. Every server thread reads on a handle of its own, so readers
// never wait. All writing goes through one writer handle, whose page cache stays warm (a
// handle's cache is dropped whenever another handle writes): write units queue for the writer
// thread, which runs those that came together in one commit. synchronous=NORMAL (the default)
// keeps every commit once the call returns, even when the process is killed; only a power cut can
// lose the last ones, which synchronous=FULL keeps too. A third thread copies the WAL back into
// the file. The serving process holds a lock file beside the database, so a second one stops at
// its start instead of sharing the file.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <new>
#include <optional>
#include <atomic>
#include <thread>
#include <vector>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <sqlite3.h>
#include <unistd.h>

#include "server/storage/database.h"
#include "server/storage/key_counts.h"

namespace server::sql {

namespace {

constexpr int kBusyTimeoutMs = 10'000;
constexpr int kMinCacheKiB = 128;
// Small pages: a save touches a dozen scattered pages, and every one of them goes to the WAL
// and, at the checkpoint, to the disk; 1 KiB pages write a quarter of the bytes of 4 KiB ones.
// (Only a new file takes it.)
constexpr int kPageSize = 1024;
// The WAL is copied back into the file by a thread of its own, every kCheckpointEvery, while
// the writer goes on: the copy and its disk syncs never hold up a save. Once the WAL is past
// kRestartPages, that thread copies again what came during the copy, each time less, until a
// copy takes fewer than kLastFrames (at most kCatchUpPasses times), and then copies the rest with
// the writer paused, so the WAL starts over instead of growing: the pause lasts as long as the
// copy (and disk sync) of those last frames, milliseconds. While it catches up, the writer leaves
// kCatchUpGapMicros between its batches: registrations spread their pages so widely that the copy
// would otherwise barely keep up with them, and the pause would take what it never caught. A
// writer copies the WAL back itself only if it ever reaches kWriterCheckpointPages.
constexpr auto kCheckpointEvery = std::chrono::milliseconds(100);
constexpr int kRestartPages = 512 * 1024;
constexpr int kLastFrames = 4096;
constexpr int kCatchUpPasses = 8;
constexpr int kCatchUpGapMicros = 2000;
constexpr int kWriterCheckpointPages = 2048 * 1024;

// The file layer the store opens its files with (see "process-wide set-up" below).
const char* vfsName();

Error sqliteError(sqlite3* db, int code, std::string_view what) {
    ErrorKind kind = ErrorKind::Failure;
    int primary = code & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) kind = ErrorKind::Conflict;
    if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY) kind = ErrorKind::Duplicate;
    std::string message = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    return Error{std::move(message), kind};
}

// One open sqlite3 handle with its prepared statements.
class Handle {
public:
    explicit Handle(sqlite3* db) : db_(db) {}
    ~Handle() {
        for (auto& [sql, p] : cache_) sqlite3_finalize(p.stmt);
        sqlite3_close_v2(db_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    sqlite3* raw() const { return db_; }

    Result<Rows> query(std::string_view sql, std::span<const Value> params) {
        TRY_ASSIGN(Prepared* prepared, prepare(sql));
        sqlite3_stmt* stmt = prepared->stmt;
        const std::vector<int>& paramOf = prepared->paramOf;
        for (std::size_t i = 0; i < paramOf.size(); ++i) {
            int which = paramOf[i];
            if (which < 0 || which >= static_cast<int>(params.size())) {
                sqlite3_reset(stmt);
                return failure("statement wants parameter $" + std::to_string(which + 1) + ", not given: " + std::string(sql));
            }
            const Value& v = params[which];
            int index = static_cast<int>(i) + 1;
            int rc = SQLITE_OK;
            if (std::holds_alternative<std::monostate>(v)) {
                rc = sqlite3_bind_null(stmt, index);
            } else if (auto* n = std::get_if<std::int64_t>(&v)) {
                rc = sqlite3_bind_int64(stmt, index, *n);
            } else {
                std::string_view t = std::get<std::string_view>(v);
                // An empty view may have no data pointer, which SQLite would take for NULL.
                rc = sqlite3_bind_text64(stmt, index, t.data() ? t.data() : "", t.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
            if (rc != SQLITE_OK) {
                sqlite3_reset(stmt);
                return sqliteError(db_, rc, "bind");
            }
        }
        int columns = sqlite3_column_count(stmt);
        Rows rows(columns);
        for (;;) {
            int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) {
                Error e = sqliteError(db_, sqlite3_extended_errcode(db_), "step");
                sqlite3_reset(stmt);
                sqlite3_clear_bindings(stmt);
                return e;
            }
            for (int c = 0; c < columns; ++c) {
                int type = sqlite3_column_type(stmt, c);
                if (type == SQLITE_NULL) {
                    rows.append({}, true);
                } else if (type == SQLITE_INTEGER) {
                    // Written here: asking SQLite for the text converts the cell in place, with
                    // an allocation of its own.
                    char digits[24];
                    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, sqlite3_column_int64(stmt, c));
                    rows.append(std::string(digits, end), false);
                } else {
                    const unsigned char* text = sqlite3_column_text(stmt, c);
                    int bytes = sqlite3_column_bytes(stmt, c);
                    rows.append(std::string(reinterpret_cast<const char*>(text), bytes), false);
                }
            }
        }
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rows;
    }

    Result<void> execute(std::string_view script) {
        std::string text(script);
        char* message = nullptr;
        int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            Error e = sqliteError(nullptr, rc, "execute");
            e.message = std::string("execute: ") + (message ? message : sqlite3_errstr(rc));
            sqlite3_free(message);
            return e;
        }
        return {};
    }

    Result<void> simple(std::string_view sql) {
        TRY(query(sql, {}));
        return {};
    }

private:
    struct Prepared {
        sqlite3_stmt* stmt = nullptr;
        std::vector<int> paramOf;  // SQLite parameter index - 1 -> our parameter index ($N - 1)
    };

    Result<Prepared*> prepare(std::string_view sql) {
        auto it = cache_.find(sql);
        if (it != cache_.end()) return &it->second;
        Prepared p;
        int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &p.stmt, nullptr);
        if (rc != SQLITE_OK) return sqliteError(db_, rc, "prepare " + std::string(sql));
        int count = sqlite3_bind_parameter_count(p.stmt);
        for (int i = 1; i <= count; ++i) {
            const char* name = sqlite3_bind_parameter_name(p.stmt, i);
            int number = 0;
            if (name && name[0] == '$') {
                std::string_view digits(name + 1);
                std::from_chars(digits.data(), digits.data() + digits.size(), number);
            }
            if (number <= 0) {
                sqlite3_finalize(p.stmt);
                return failure("placeholders must be $1, $2, ...: " + std::string(sql));
            }
            p.paramOf.push_back(number - 1);
        }
        auto [pos, inserted] = cache_.emplace(std::string(sql), p);
        return &pos->second;
    }

    // Looked up by the view itself: no copy of the text per statement run.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    sqlite3* db_;
    std::unordered_map<std::string, Prepared, TextHash, std::equal_to<>> cache_;
};

Result<std::unique_ptr<Handle>> openHandle(const std::string& path, int cacheKiB, Sync sync) {
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, vfsName());
    if (rc != SQLITE_OK) {
        Error e = sqliteError(db, rc, "open " + path);
        sqlite3_close_v2(db);
        return e;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    auto handle = std::make_unique<Handle>(db);
    // secure_delete=FAST: the system's build zeroes every deleted row and page, which adds
    // page writes; FAST still clears deleted content wherever that costs no extra page.
    std::string pragmas = "PRAGMA page_size=" + std::to_string(kPageSize) +
                          "; PRAGMA journal_mode=WAL; PRAGMA synchronous=" + (sync == Sync::Full ? "FULL" : "NORMAL") +
                          "; PRAGMA foreign_keys=ON; PRAGMA secure_delete=FAST; PRAGMA wal_autocheckpoint=" +
                          std::to_string(kWriterCheckpointPages) +
                          "; PRAGMA cache_size=-" + std::to_string(std::max(cacheKiB, kMinCacheKiB)) + ";";
    TRY(handle->execute(pragmas));
    return handle;
}

// The moves of key counts that wait for their write to commit: those of the running unit, and
// those of the units kept so far.
struct PendingMoves {
    bool recording = false;  // the counts were filled when the write began
    std::vector<KeyCounts::Move> unit;
    std::vector<KeyCounts::Move> kept;

    void start(const KeyCounts& counts) {
        recording = counts.loaded();
        unit.clear();
        kept.clear();
    }
    void add(std::optional<KeyEntry> from, std::optional<KeyEntry> to) {
        if (recording) unit.push_back({from, to});
    }
    void keepUnit() {
        kept.insert(kept.end(), unit.begin(), unit.end());
        unit.clear();
    }
    void dropUnit() { unit.clear(); }
    // After the commit: every kept move takes effect.
    void commit(KeyCounts& counts) {
        keepUnit();
        if (recording && !kept.empty()) counts.apply(kept);
        start(counts);
    }
    void forget() {
        recording = false;
        unit.clear();
        kept.clear();
    }
    // The entries on key put in by the moves waiting.
    std::vector<KeyEntry> putOn(std::int64_t key) const {
        std::vector<KeyEntry> out;
        for (const auto* list : {&kept, &unit})
            for (const KeyCounts::Move& m : *list)
                if (m.to && m.to->key == key) out.push_back(*m.to);
        return out;
    }
};

// Every set of keys in memory with the moves that wait for the running write, in step.
struct KeySets {
    std::array<KeyCounts, kKeySets> counts;
    std::array<PendingMoves, kKeySets> moves;

    KeyCounts& operator[](KeySet set) { return counts[static_cast<std::size_t>(set)]; }
    PendingMoves& movesOf(KeySet set) { return moves[static_cast<std::size_t>(set)]; }
    void start() {
        for (std::size_t i = 0; i < kKeySets; ++i) moves[i].start(counts[i]);
    }
    void keepUnit() {
        for (PendingMoves& m : moves) m.keepUnit();
    }
    void dropUnit() {
        for (PendingMoves& m : moves) m.dropUnit();
    }
    void commit() {
        for (std::size_t i = 0; i < kKeySets; ++i) moves[i].commit(counts[i]);
    }
    void forget() {
        for (PendingMoves& m : moves) m.forget();
    }
    void clear() {
        for (KeyCounts& c : counts) c.clear();
        forget();
    }
};

// Hands the units of a batch the writer handle; transactions are the batch's business.
class UnitConnection final : public Connection {
public:
    UnitConnection(Handle& handle, KeySets& sets) : handle_(handle), sets_(sets) {}
    Dialect dialect() const override { return Dialect::Sqlite; }
    Result<Rows> query(std::string_view sql, std::span<const Value> params) override { return handle_.query(sql, params); }
    Result<void> execute(std::string_view script) override { return handle_.execute(script); }
    Result<Keep> write(const WriteUnit&) override { return failure("a write unit cannot start another"); }
    void writeAsync(WriteUnit, WriteDone done) override { done(failure("a write unit cannot start another")); }
    const KeyCounts* keyCounts(KeySet set, const KeyLoader&) override { return sets_[set].loaded() ? &sets_[set] : nullptr; }
    void moveKey(KeySet set, std::optional<KeyEntry> from, std::optional<KeyEntry> to) override { sets_.movesOf(set).add(from, to); }
    std::vector<KeyEntry> pendingKeys(KeySet set, std::int64_t key) override { return sets_.movesOf(set).putOn(key); }
    void forgetKeyCounts() override { sets_.clear(); }
    Result<void> begin(TxMode) override { return failure("a write unit is a transaction already"); }
    Result<void> commit() override { return failure("a write unit is committed with its batch"); }
    Result<void> rollback() override { return failure("a write unit is undone by answering Keep::No"); }
    Result<void> ping() override { return handle_.simple("SELECT 1"); }

private:
    Handle& handle_;
    KeySets& sets_;
};

// The writer: one handle for every write of the database, and the thread that runs the write
// units in batches. Units queue while a batch runs, and the next batch takes all of them (up to
// kMaxBatch): the busier the store, the more saves share a commit. A batch is one transaction
// and one commit. When a unit is undone or fails, the batch runs again with each unit in a
// savepoint, so that unit takes nothing of the others with it. After the commit a second thread
// tells the units their outcome (and so sends the answers) while the writer goes on with the
// next batch.
struct Writer {
    std::mutex turn;  // held by the batch thread, or by a begin(Write) caller (schema steps, commands)
    std::unique_ptr<Handle> handle;

    struct Job {
        WriteUnit unit;
        WriteDone done;
        std::optional<Result<Keep>> result;
    };
    std::mutex queueMutex;
    std::condition_variable queued;
    std::condition_variable settled;
    std::condition_variable finished;
    std::deque<std::unique_ptr<Job>> queue;
    std::deque<std::unique_ptr<Job>> done;  // committed or failed, to be told
    std::size_t pending = 0;                // queued, in a batch or done, not yet told
    bool stopping = false;
    bool writing = true;  // the batch thread still runs
    std::thread thread;
    std::thread teller;
    KeySets sets;  // changed only with turn held, after a commit; the moves of the running write
    // Set while the WAL is being caught up before it starts over: the batches wait this long
    // between them (and grow meanwhile), so the copy outruns the writing and the pause that ends
    // it stays short.
    std::atomic<int> gapMicros{0};

    static constexpr std::size_t kMaxBatch = 256;
    static constexpr int kSeparateBatches = 8;
    int separateAfter = 0;  // batches still to run unit by unit, after one that could not run whole

    ~Writer() {
        {
            std::lock_guard lock(queueMutex);
            stopping = true;
        }
        queued.notify_all();
        if (thread.joinable()) thread.join();
        {
            std::lock_guard lock(queueMutex);
            writing = false;
        }
        finished.notify_all();
        if (teller.joinable()) teller.join();
    }

    void start() {
        thread = std::thread([this] {
            pthread_setname_np(pthread_self(), "store-writer");
            loop();
        });
        teller = std::thread([this] {
            pthread_setname_np(pthread_self(), "store-teller");
            tell();
        });
    }

    void submit(WriteUnit unit, WriteDone done) {
        auto job = std::make_unique<Job>(Job{std::move(unit), std::move(done), std::nullopt});
        {
            std::lock_guard lock(queueMutex);
            queue.push_back(std::move(job));
            ++pending;
        }
        queued.notify_one();
    }

    void drain() {
        std::unique_lock lock(queueMutex);
        settled.wait(lock, [this] { return pending == 0; });
    }

private:
    void loop() {
        for (;;) {
            std::vector<std::unique_ptr<Job>> batch;
            {
                std::unique_lock lock(queueMutex);
                queued.wait(lock, [this] { return stopping || !queue.empty(); });
                if (queue.empty()) return;  // stopping, and nothing left to do
                while (!queue.empty() && batch.size() < kMaxBatch) {
                    batch.push_back(std::move(queue.front()));
                    queue.pop_front();
                }
            }
            runBatch(batch);
            {
                std::lock_guard lock(queueMutex);
                for (auto& job : batch) done.push_back(std::move(job));
            }
            finished.notify_one();
            if (int gap = gapMicros.load(std::memory_order_relaxed); gap > 0)
                std::this_thread::sleep_for(std::chrono::microseconds(gap));
        }
    }

    void tell() {
        std::unique_lock lock(queueMutex);
        for (;;) {
            finished.wait(lock, [this] { return !done.empty() || !writing; });
            if (done.empty()) return;  // the batch thread is gone and everything is told
            std::deque<std::unique_ptr<Job>> now;
            now.swap(done);
            lock.unlock();
            for (auto& job : now) {
                try {
                    job->done(std::move(*job->result));
                } catch (...) {
                    // a caller's failure to take its answer must not stop the others
                }
            }
            std::size_t told = now.size();
            now.clear();
            lock.lock();
            pending -= told;
            if (pending == 0) settled.notify_all();
        }
    }

    static Result<Keep> runUnit(const WriteUnit& unit, Connection& connection) {
        try {
            return unit(connection);
        } catch (const std::exception& e) {
            return failure(std::string("write unit threw: ") + e.what());
        }
    }

    void runBatch(const std::vector<std::unique_ptr<Job>>& batch) {
        std::lock_guard turnLock(turn);
        UnitConnection connection(*handle, sets);
        if (separateAfter > 0) {
            --separateAfter;
        } else if (runTogether(batch, connection)) {
            return;
        } else {
            separateAfter = kSeparateBatches;
        }
        runSeparately(batch, connection);
    }

    // Nearly every unit is kept: the batch first runs in one transaction with no savepoint per
    // unit (a savepoint copies every page a unit changes first, and allocates for it). True when
    // that committed; when a unit is undone or fails, or the commit fails, nothing of it stays and
    // the batch runs again unit by unit, as do the next kSeparateBatches batches.
    bool runTogether(const std::vector<std::unique_ptr<Job>>& batch, UnitConnection& connection) {
        sets.start();
        if (!handle->simple("BEGIN IMMEDIATE")) return false;
        bool whole = true;
        for (const auto& job : batch) {
            Result<Keep> r = runUnit(job->unit, connection);
            if (!r || *r != Keep::Yes || sqlite3_get_autocommit(handle->raw())) {
                whole = false;
                break;
            }
            sets.keepUnit();
            job->result = std::move(r);
        }
        if (whole && handle->simple("COMMIT")) {
            sets.commit();
            return true;
        }
        if (!sqlite3_get_autocommit(handle->raw())) (void)handle->simple("ROLLBACK");
        sets.start();
        return false;
    }

    void runSeparately(const std::vector<std::unique_ptr<Job>>& batch, UnitConnection& connection) {
        std::vector<Job*> kept;
        std::size_t next = 0;
        while (next < batch.size()) {
            sets.start();
            if (Result<void> b = handle->simple("BEGIN IMMEDIATE"); !b) {
                for (; next < batch.size(); ++next) batch[next]->result = b.error();
                return;
            }
            bool lost = false;  // SQLite ended the transaction by itself (a full disk, say)
            for (; next < batch.size() && !lost; ++next) {
                Job* job = batch[next].get();
                Result<void> sp = handle->simple("SAVEPOINT unit");
                Result<Keep> r = sp ? runUnit(job->unit, connection) : Result<Keep>(sp.error());
                if (sqlite3_get_autocommit(handle->raw())) {
                    lost = true;
                    job->result = r ? Result<Keep>(failure("the store ended the transaction")) : r;
                    break;
                }
                if (r && *r == Keep::Yes) {
                    (void)handle->simple("RELEASE unit");
                    sets.keepUnit();
                    kept.push_back(job);
                } else {
                    (void)handle->simple("ROLLBACK TO unit");
                    (void)handle->simple("RELEASE unit");
                    sets.dropUnit();
                }
                job->result = std::move(r);
            }
            Result<void> c = lost ? Result<void>(failure("the store ended the transaction")) : handle->simple("COMMIT");
            if (c) {
                sets.commit();
            } else {
                if (!sqlite3_get_autocommit(handle->raw())) (void)handle->simple("ROLLBACK");
                for (Job* job : kept) job->result = c.error();
                sets.start();
            }
            if (lost) ++next;
            kept.clear();
        }
    }
};

// Hands a unit to the writer, and again when the file's write lock stayed with another process
// past the busy timeout (a conflict), up to kTransactionAttempts times in all.
void submitWithRetries(const std::shared_ptr<Writer>& writer, std::shared_ptr<const WriteUnit> unit, WriteDone done, int attempt) {
    writer->submit([unit](Connection& c) { return (*unit)(c); },
                   [writer, unit, done = std::move(done), attempt](Result<Keep> r) mutable {
                       if (!r && r.error().kind == ErrorKind::Conflict && attempt < kTransactionAttempts)
                           return submitWithRetries(writer, std::move(unit), std::move(done), attempt + 1);
                       done(std::move(r));
                   });
}

class SqliteConnection final : public Connection {
public:
    SqliteConnection(std::unique_ptr<Handle> own, std::shared_ptr<Writer> writer)
        : own_(std::move(own)), writer_(std::move(writer)), active_(own_.get()) {}
    ~SqliteConnection() override {
        if (active_ != own_.get()) (void)rollback();
    }

    Dialect dialect() const override { return Dialect::Sqlite; }

    Result<Rows> query(std::string_view sql, std::span<const Value> params) override { return active_->query(sql, params); }
    Result<void> execute(std::string_view script) override { return active_->execute(script); }

    void writeAsync(WriteUnit unit, WriteDone done) override {
        if (active_ != own_.get()) return done(failure("write() inside an open write transaction"));
        submitWithRetries(writer_, std::make_shared<const WriteUnit>(std::move(unit)), std::move(done), 1);
    }
    Result<Keep> write(const WriteUnit& unit) override {
        std::mutex mutex;
        std::condition_variable told;
        std::optional<Result<Keep>> outcome;
        writeAsync([&unit](Connection& c) { return unit(c); },
                   [&](Result<Keep> r) {
                       std::lock_guard lock(mutex);
                       outcome = std::move(r);
                       told.notify_one();  // under the lock: the waiter cannot leave (and destroy told) before
                   });
        std::unique_lock lock(mutex);
        told.wait(lock, [&] { return outcome.has_value(); });
        return std::move(*outcome);
    }

    const KeyCounts* keyCounts(KeySet set, const KeyLoader& load) override {
        KeyCounts& counts = writer_->sets[set];
        if (counts.loaded() || writing()) return counts.loaded() ? &counts : nullptr;
        // Filled with writes paused: no commit falls between the keys read and the counts.
        std::lock_guard turn(writer_->turn);
        if (!counts.loaded()) {
            Result<std::vector<KeyEntry>> keys = load(*this);
            if (!keys) return nullptr;
            counts.replace(std::move(*keys));
        }
        return &counts;
    }
    void moveKey(KeySet set, std::optional<KeyEntry> from, std::optional<KeyEntry> to) override {
        if (writing()) return writer_->sets.movesOf(set).add(from, to);
        // A statement outside a transaction has committed already.
        std::lock_guard turn(writer_->turn);
        KeyCounts::Move move{from, to};
        writer_->sets[set].apply({&move, 1});
    }
    std::vector<KeyEntry> pendingKeys(KeySet set, std::int64_t key) override {
        return writing() ? writer_->sets.movesOf(set).putOn(key) : std::vector<KeyEntry>{};
    }
    void forgetKeyCounts() override {
        if (writing()) return writer_->sets.clear();
        std::lock_guard turn(writer_->turn);
        writer_->sets.clear();
    }

    Result<void> begin(TxMode mode) override {
        if (mode == TxMode::Read) return active_->simple("BEGIN");
        // The file lock (BEGIN IMMEDIATE) still keeps out writers of other processes, such as
        // an operator's command.
        turn_ = std::unique_lock(writer_->turn);
        active_ = writer_->handle.get();
        Result<void> r = active_->simple("BEGIN IMMEDIATE");
        if (!r) release();
        else writer_->sets.start();
        return r;
    }
    Result<void> commit() override {
        Result<void> r = active_->simple("COMMIT");
        if (r) writer_->sets.commit();
        if (r || sqlite3_get_autocommit(active_->raw())) release();
        return r;
    }
    Result<void> rollback() override {
        Result<void> r;
        if (!sqlite3_get_autocommit(active_->raw())) r = active_->simple("ROLLBACK");  // else SQLite rolled back itself
        release();
        return r;
    }
    Result<void> ping() override { return own_->simple("SELECT 1"); }

private:
    bool writing() const { return active_ != own_.get(); }
    void release() {
        if (writing()) writer_->sets.forget();
        active_ = own_.get();
        if (turn_.owns_lock()) turn_.unlock();
    }

    std::unique_ptr<Handle> own_;
    std::shared_ptr<Writer> writer_;
    Handle* active_;
    std::unique_lock<std::mutex> turn_;
};

// SQLite gives the -wal and -shm files the mode of the database file; a file made here first is
// its owner's only, and so are they. An existing file keeps the mode its operator gave it.
void createOwnerOnly(const std::string& path) {
    if (path == ":memory:") return;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);  // else SQLite says why at its own open
}

// The lock file of the process that serves the database: held (flock) while it runs, with its
// process id inside for the message of a second one. The kernel lets go of it when the process
// ends, however it ends.
Result<int> takeServingLock(const std::string& path) {
    std::string lockPath = path + ".lock";
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return failure("cannot open the lock file " + lockPath + ": " + std::strerror(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int why = errno;
        char holder[32] = {};
        ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
        ::close(fd);
        if (why != EWOULDBLOCK) return failure("cannot lock " + lockPath + ": " + std::strerror(why));
        std::string pid = n > 0 ? std::string(holder, static_cast<std::size_t>(n)) : std::string();
        while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
        return failure("another sondeo-server is serving " + path + (pid.empty() ? "" : " (process " + pid + ")") +
                       ": one process per SQLite file (" + lockPath +
                       " is its lock); stop that one first, or use PostgreSQL for several processes");
    }
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        // The lock holds without the process id; only the message of a second process is poorer.
    }
    return fd;
}

class SqliteDatabase final : public Database {
public:
    SqliteDatabase(std::string path, StoreOptions options) : path_(std::move(path)), options_(options) {}
    ~SqliteDatabase() override {
        {
            std::lock_guard lock(stopMutex_);
            stopping_ = true;
        }
        stop_.notify_all();
        if (checkpointer_.joinable()) checkpointer_.join();
        writer_.reset();  // with no connection left, the writer's handle closes before the lock goes
        if (lock_ >= 0) ::close(lock_);
    }

    Dialect dialect() const override { return Dialect::Sqlite; }
    std::string describe() const override { return "sqlite:" + path_; }
    void drain() override { writer_->drain(); }

    Result<void> open() {
        if (options_.exclusive) {
            TRY_ASSIGN(lock_, takeServingLock(path_));
        }
        createOwnerOnly(path_);
        TRY_ASSIGN(std::unique_ptr<Handle> w, openHandle(path_, writerCacheKiB(), options_.sync));
        writer_->handle = std::move(w);
        writer_->start();
        startCheckpoints();
        return {};
    }

    Result<std::unique_ptr<Connection>> connect() override {
        TRY_ASSIGN(std::unique_ptr<Handle> own, openHandle(path_, readerCacheKiB(), options_.sync));
        return std::unique_ptr<Connection>(std::make_unique<SqliteConnection>(std::move(own), writer_));
    }

private:
    // A reader's cache is dropped whenever the writer commits, so the writer gets most of it.
    int writerCacheKiB() const { return options_.pageCacheMiB * 1024 * 3 / 4; }
    int readerCacheKiB() const { return options_.pageCacheMiB * 1024 / 4 / std::max(1, options_.readers); }

    void startCheckpoints() {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, vfsName()) != SQLITE_OK) {
            sqlite3_close_v2(db);
            return;  // the writer's own checkpoints still bound the WAL
        }
        // A handle opens the file at its first statement; until then it sees no WAL to copy.
        sqlite3_exec(db, ("PRAGMA journal_mode=WAL; PRAGMA cache_size=-" + std::to_string(kMinCacheKiB)).c_str(), nullptr, nullptr, nullptr);
        int file = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        checkpointer_ = std::thread([this, db, file] {
            pthread_setname_np(pthread_self(), "store-checkpoint");
            std::unique_lock lock(stopMutex_);
            while (!stop_.wait_for(lock, kCheckpointEvery, [this] { return stopping_; })) {
                lock.unlock();
                // A copy that meets new frames leaves the file unsynced (only the copy that reaches
                // the end syncs it): each copy's pages go to the disk right after it, so the one
                // made with the writer paused has only its own to sync.
                auto copy = [&](int& frames, int& copied) {
                    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, &copied);
                    if (file >= 0) ::fdatasync(file);
                };
                int frames = 0, copied = 0;
                copy(frames, copied);
                if (frames > kRestartPages) {
                    writer_->gapMicros.store(kCatchUpGapMicros);
                    for (int pass = 0; pass < kCatchUpPasses; ++pass) {
                        int before = copied;
                        copy(frames, copied);
                        if (copied - before < kLastFrames) break;
                    }
                    {
                        // Most of it is copied already; with the writer paused the copy completes.
                        std::lock_guard turn(writer_->turn);
                        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
                    }
                    writer_->gapMicros.store(0);
                }
                lock.lock();
            }
            sqlite3_close_v2(db);
            if (file >= 0) ::close(file);
        });
    }

    std::string path_;
    StoreOptions options_;
    int lock_ = -1;
    std::shared_ptr<Writer> writer_ = std::make_shared<Writer>();
    std::thread checkpointer_;
    std::mutex stopMutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
};

// ---- process-wide set-up ----------------------------------------------------------------

// SQLite's own page cache, wrapped to spare every commit a scan of the whole cache. When a
// B-tree split reorders pages, SQLite renames a page to the number just past the first GiB for
// a moment; its cache remembers that number as its highest, and at every commit of a file below
// 1 GiB it then scans every slot for pages past the end of the file. The wrapper keeps the
// highest number really in use and passes the clean-up on only when a page may be past the end.
struct WrappedCache {
    sqlite3_pcache* inner;
    unsigned temporary;  // the number used for the moment of a rename
    unsigned highest = 0;
    bool temporaryHeld = false;
};

sqlite3_pcache_methods2 gInner{};

WrappedCache* wrapped(sqlite3_pcache* p) { return reinterpret_cast<WrappedCache*>(p); }

sqlite3_pcache_methods2 wrappedMethods() {
    sqlite3_pcache_methods2 m{};
    m.iVersion = 1;
    m.pArg = nullptr;
    m.xInit = [](void*) { return gInner.xInit(gInner.pArg); };
    m.xShutdown = [](void*) {
        if (gInner.xShutdown) gInner.xShutdown(gInner.pArg);
    };
    m.xCreate = [](int szPage, int szExtra, int bPurgeable) -> sqlite3_pcache* {
        sqlite3_pcache* inner = gInner.xCreate(szPage, szExtra, bPurgeable);
        if (!inner) return nullptr;
        constexpr unsigned kPendingByte = 0x40000000u;
        auto* w = new (std::nothrow) WrappedCache{inner, kPendingByte / static_cast<unsigned>(szPage) + 1};
        if (!w) gInner.xDestroy(inner);
        return reinterpret_cast<sqlite3_pcache*>(w);
    };
    m.xCachesize = [](sqlite3_pcache* p, int n) { gInner.xCachesize(wrapped(p)->inner, n); };
    m.xPagecount = [](sqlite3_pcache* p) { return gInner.xPagecount(wrapped(p)->inner); };
    m.xFetch = [](sqlite3_pcache* p, unsigned key, int create) {
        WrappedCache* w = wrapped(p);
        if (create && key > w->highest) w->highest = key;
        return gInner.xFetch(w->inner, key, create);
    };
    m.xUnpin = [](sqlite3_pcache* p, sqlite3_pcache_page* page, int discard) { gInner.xUnpin(wrapped(p)->inner, page, discard); };
    m.xRekey = [](sqlite3_pcache* p, sqlite3_pcache_page* page, unsigned from, unsigned to) {
        WrappedCache* w = wrapped(p);
        if (from == w->temporary) w->temporaryHeld = false;
        if (to == w->temporary) w->temporaryHeld = true;
        else if (to > w->highest) w->highest = to;
        gInner.xRekey(w->inner, page, from, to);
    };
    m.xTruncate = [](sqlite3_pcache* p, unsigned limit) {
        WrappedCache* w = wrapped(p);
        if (limit > w->highest && !(w->temporaryHeld && limit <= w->temporary)) return;  // nothing at or past limit
        gInner.xTruncate(w->inner, limit);
        if (w->highest >= limit) w->highest = limit - 1;
        if (limit <= w->temporary) w->temporaryHeld = false;
    };
    m.xDestroy = [](sqlite3_pcache* p) {
        gInner.xDestroy(wrapped(p)->inner);
        delete wrapped(p);
    };
    m.xShrink = [](sqlite3_pcache* p) { gInner.xShrink(wrapped(p)->inner); };
    return m;
}


// The file layer: the system's, but the frames a commit appends to the WAL go out in one write
// instead of two per page (a frame's header, then its page). They are gathered while SQLite
// writes them and written the moment the commit frame is complete, so a commit's frames are with
// the system (safe from a killed process) before the commit returns and before any reader can
// see them; anything else done with the WAL (a read, a sync, a write elsewhere, its size...)
// first writes what is gathered. Other files are the system's own.
constexpr const char* kVfs = "sondeo";
constexpr int kFrameHeader = 24;                // a WAL frame's header, before its page
constexpr std::size_t kGatherLimit = 4u << 20;  // a transaction bigger than this goes out in parts

sqlite3_vfs* gSystem = nullptr;
sqlite3_vfs gVfs{};

struct GatheringWal {
    sqlite3_file base;
    sqlite3_file* real;
    char* buffer;
    std::size_t size;
    std::size_t capacity;
    sqlite3_int64 start;  // the file offset of buffer[0]
    bool commitPage;      // the next write is the page of a commit frame
};

GatheringWal* gathering(sqlite3_file* f) { return reinterpret_cast<GatheringWal*>(f); }

int writeGathered(GatheringWal* w) {
    // The system's layer writes at most 128 KiB - 1 at once.
    constexpr std::size_t kMaxWrite = 128 * 1024 - 1024;
    int rc = SQLITE_OK;
    for (std::size_t at = 0; at < w->size && rc == SQLITE_OK; at += kMaxWrite) {
        std::size_t n = std::min(kMaxWrite, w->size - at);
        rc = w->real->pMethods->xWrite(w->real, w->buffer + at, static_cast<int>(n), w->start + static_cast<sqlite3_int64>(at));
    }
    w->size = 0;
    return rc;
}

int gatherWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    GatheringWal* w = gathering(f);
    if (w->size > 0 && offset != w->start + static_cast<sqlite3_int64>(w->size)) {
        if (int rc = writeGathered(w); rc != SQLITE_OK) return rc;
    }
    auto n = static_cast<std::size_t>(amount);
    if (w->size + n > w->capacity) {
        std::size_t capacity = std::max(w->size + n, std::max<std::size_t>(64 * 1024, 2 * w->capacity));
        void* grown = sqlite3_realloc64(w->buffer, capacity);
        if (!grown) {
            if (int rc = writeGathered(w); rc != SQLITE_OK) return rc;
            return w->real->pMethods->xWrite(w->real, data, amount, offset);
        }
        w->buffer = static_cast<char*>(grown);
        w->capacity = capacity;
    }
    if (w->size == 0) w->start = offset;
    std::memcpy(w->buffer + w->size, data, n);
    w->size += n;
    if (amount == kFrameHeader) {
        // Bytes 4-7 of a frame header: the file's size in pages after a commit, 0 for any other frame.
        const auto* h = static_cast<const unsigned char*>(data);
        w->commitPage = (h[4] | h[5] | h[6] | h[7]) != 0;
        return SQLITE_OK;
    }
    if (w->commitPage || w->size >= kGatherLimit) {
        w->commitPage = false;
        return writeGathered(w);
    }
    return SQLITE_OK;
}

// Everything but a write: what is gathered goes first, then the system's own method.
template <auto Method, class... Args>
int afterGathered(sqlite3_file* f, Args... args) {
    GatheringWal* w = gathering(f);
    if (int rc = writeGathered(w); rc != SQLITE_OK) return rc;
    return (w->real->pMethods->*Method)(w->real, args...);
}

int gatherClose(sqlite3_file* f) {
    GatheringWal* w = gathering(f);
    int rc = writeGathered(w);
    int closed = w->real->pMethods->xClose(w->real);
    sqlite3_free(w->buffer);
    w->buffer = nullptr;
    return rc != SQLITE_OK ? rc : closed;
}

const sqlite3_io_methods* gatheringMethods(const sqlite3_io_methods* system) {
    static const sqlite3_io_methods methods = [system] {
        sqlite3_io_methods m = *system;
        m.xClose = gatherClose;
        m.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
            return afterGathered<&sqlite3_io_methods::xRead>(f, data, amount, offset);
        };
        m.xWrite = gatherWrite;
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return afterGathered<&sqlite3_io_methods::xTruncate>(f, size); };
        m.xSync = [](sqlite3_file* f, int flags) { return afterGathered<&sqlite3_io_methods::xSync>(f, flags); };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return afterGathered<&sqlite3_io_methods::xFileSize>(f, size); };
        m.xLock = [](sqlite3_file* f, int lock) { return afterGathered<&sqlite3_io_methods::xLock>(f, lock); };
        m.xUnlock = [](sqlite3_file* f, int lock) { return afterGathered<&sqlite3_io_methods::xUnlock>(f, lock); };
        m.xCheckReservedLock = [](sqlite3_file* f, int* out) { return afterGathered<&sqlite3_io_methods::xCheckReservedLock>(f, out); };
        m.xFileControl = [](sqlite3_file* f, int op, void* arg) { return afterGathered<&sqlite3_io_methods::xFileControl>(f, op, arg); };
        m.xSectorSize = [](sqlite3_file* f) { return gathering(f)->real->pMethods->xSectorSize(gathering(f)->real); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) {
            return gathering(f)->real->pMethods->xDeviceCharacteristics(gathering(f)->real);
        };
        // The WAL is never mapped nor locked through shared memory: those stay unset.
        m.iVersion = 1;
        m.xShmMap = nullptr;
        m.xShmLock = nullptr;
        m.xShmBarrier = nullptr;
        m.xShmUnmap = nullptr;
        m.xFetch = nullptr;
        m.xUnfetch = nullptr;
        return m;
    }();
    return &methods;
}

constexpr std::size_t kRealOffset = (sizeof(GatheringWal) + 15) / 16 * 16;

int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    if (!(flags & SQLITE_OPEN_WAL)) return gSystem->xOpen(gSystem, name, file, flags, outFlags);
    auto* w = gathering(file);
    w->base.pMethods = nullptr;
    w->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kRealOffset);
    w->buffer = nullptr;
    w->size = w->capacity = 0;
    w->start = 0;
    w->commitPage = false;
    int rc = gSystem->xOpen(gSystem, name, w->real, flags, outFlags);
    if (rc == SQLITE_OK && w->real->pMethods) w->base.pMethods = gatheringMethods(w->real->pMethods);
    return rc;
}

bool registerVfs() {
    gSystem = sqlite3_vfs_find(nullptr);
    if (!gSystem || gSystem->iVersion < 1) return false;
    gVfs = *gSystem;
    gVfs.szOsFile = static_cast<int>(kRealOffset) + gSystem->szOsFile;
    gVfs.zName = kVfs;
    gVfs.pNext = nullptr;
    gVfs.xOpen = vfsOpen;
    return sqlite3_vfs_register(&gVfs, 0) == SQLITE_OK;
}

bool gVfsReady = false;

const char* vfsName() { return gVfsReady ? kVfs : nullptr; }

// Only possible before SQLite starts (the first open); later calls change nothing.
void configureSqlite() {
    static std::once_flag once;
    std::call_once(once, [] {
        // SQLite counts every allocation of every connection under one process-wide mutex, and
        // the system's build has no per-connection lookaside memory either: with the count on,
        // every statement of every thread queues on that mutex.
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        if (sqlite3_config(SQLITE_CONFIG_GETPCACHE2, &gInner) == SQLITE_OK && gInner.xCreate) {
            static const sqlite3_pcache_methods2 methods = wrappedMethods();
            sqlite3_config(SQLITE_CONFIG_PCACHE2, &methods);
        }
        gVfsReady = registerVfs();
    });
}

}  // namespace

Result<std::unique_ptr<Database>> openSqlite(std::string path, const StoreOptions& options) {
    if (path.empty()) return failure("sqlite: needs a file path (sqlite:PATH)");
    configureSqlite();
    auto db = std::make_unique<SqliteDatabase>(std::move(path), options);
    // Opened now, so a wrong path is reported at start, not at the first request.
    TRY(db->open());
    return std::unique_ptr<Database>(std::move(db));
}

}  // namespace server::sql
