/*
 * Stores quiz questions with their ordered answers and players' wrong words, and moves a question
 * from proposal to the approved bank. A proposed question enters as pending through propose(),
 * gathers answers through addAnswer(), and then approve() rewrites it as an approved one or
 * reject() deletes it. importBank() and exportBank() carry approved questions between the tables
 * and a bank in memory. A counter in meta goes up when an import or an approval changes the
 * approved set, so version() tells a reader whether its copy is stale. No function here begins or
 * commits a transaction, so grouping several statements into one unit is up to the caller.
 */
#include "server/storage/question_store.h"

#include <algorithm>
#include <limits>
#include <map>

namespace server::questions {

namespace {

// questionAt() reads these columns by position, so a change of order here must be made there too.
// The creator is coalesced because importBank() inserts questions without one.
constexpr std::string_view kQuestionColumns = "SELECT id, pregunta, levell, status, coalesce(creator, ''), created_ms FROM questions ";
// Column 0 is the question's id, which withStatus() uses to attach the answer; answerAt() reads
// from column 1 on.
constexpr std::string_view kAnswerColumns =
    "SELECT a.question_id, a.id, a.palabra, a.palabra1, a.palabra2, a.palabra3, a.palabra4, a.palabra5, a.palabra6, "
    "a.palabra7, a.palabra8, a.palabra9, a.palabra10, a.valor FROM answers a ";

// Ties together the form columns palabra1 to palabra10, the loop in answerAt() and the padding in
// paddedForms(); the SQL texts spell out the ten columns by hand.
constexpr std::size_t kForms = 10;

StoredQuestion questionAt(const sql::Rows& rows, std::size_t r) {
    StoredQuestion q;
    q.id = static_cast<std::int32_t>(rows.integer(r, 0));
    q.pregunta = rows.text(r, 1);
    q.levell = rows.text(r, 2);
    q.status = rows.text(r, 3);
    q.creator = rows.text(r, 4);
    q.createdMillis = rows.integer(r, 5);
    return q;
}

StoredAnswer answerAt(const sql::Rows& rows, std::size_t r) {
    StoredAnswer a;
    a.id = rows.integer(r, 1);
    a.palabra = rows.text(r, 2);
    // The forms sit in columns 3 to 12: f = 0 reads palabra1 from column 3 and f = 9 reads
    // palabra10 from column 12, which leaves valor at 13. Empty forms are kept, so the list has
    // ten entries.
    for (int f = 0; f < static_cast<int>(kForms); ++f) a.forms.push_back(rows.text(r, 3 + f));
    a.valor = static_cast<std::int32_t>(rows.integer(r, 13));
    return a;
}

// Questions with one status and all their answers, in two statements.
Result<std::vector<StoredQuestion>> withStatus(sql::Connection& db, std::string_view status, std::string_view order) {
    // The order text is pasted into the SQL, not bound as a parameter, so it must be a fixed
    // column list from this file and never input.
    std::string qs = std::string(kQuestionColumns) + "WHERE status = $1 ORDER BY " + std::string(order);
    std::string as = std::string(kAnswerColumns) +
                     "JOIN questions q ON q.id = a.question_id WHERE q.status = $1 ORDER BY a.question_id, a.ord";
    TRY_ASSIGN(sql::Rows qrows, db.query(qs, {status}));
    TRY_ASSIGN(sql::Rows arows, db.query(as, {status}));
    std::vector<StoredQuestion> out;
    // Maps a question's id to its index in out. An index stays valid while the vector grows, where
    // a pointer to an element would not.
    std::map<std::int32_t, std::size_t> at;
    for (std::size_t r = 0; r < qrows.size(); ++r) {
        out.push_back(questionAt(qrows, r));
        at[out.back().id] = out.size() - 1;
    }
    for (std::size_t r = 0; r < arows.size(); ++r) {
        auto it = at.find(static_cast<std::int32_t>(arows.integer(r, 0)));
        // The two statements may see different states when another writer commits between them, so
        // an answer whose question is not in the first result is dropped.
        if (it != at.end()) out[it->second].answers.push_back(answerAt(arows, r));
    }
    return out;
}

// The addition happens inside the UPDATE, so two writers cannot both store the same next value
// from an old read. Proposals and rejections do not call this, as they leave the approved set as
// it was.
Result<void> bumpVersion(sql::Connection& db) {
    TRY(db.query("UPDATE meta SET value = value + 1 WHERE key = 'questions_version'"));
    return {};
}

// Brings the forms to exactly ten entries, as the table holds them: three forms become those three
// followed by seven empty strings. This makes them comparable with the stored forms and lets
// insertAnswers() index 0 to 9 without a check.
std::vector<std::string> paddedForms(const bank::Answer& a) {
    std::vector<std::string> forms(a.forms.begin(), a.forms.end());
    forms.resize(kForms);
    return forms;
}

// Compares position by position, so the same answers in another order count as different; the
// order is data, kept in ord. The stored answers must come sorted by ord, as find() returns them.
bool sameAnswers(const StoredQuestion& stored, const bank::Question& q) {
    if (stored.answers.size() != q.answers.size()) return false;
    for (std::size_t i = 0; i < q.answers.size(); ++i) {
        const StoredAnswer& s = stored.answers[i];
        const bank::Answer& b = q.answers[i];
        if (s.palabra != b.word || s.valor != b.points || s.forms != paddedForms(b)) return false;
    }
    return true;
}

// Numbers the answers from 1 in the order of the list. Callers first remove the question's old
// answers or have just created the question, so the new places do not mix with old ones.
Result<void> insertAnswers(sql::Connection& db, const bank::Question& q) {
    for (std::size_t i = 0; i < q.answers.size(); ++i) {
        const bank::Answer& a = q.answers[i];
        std::vector<std::string> forms = paddedForms(a);
        TRY(db.query(
            "INSERT INTO answers (question_id, ord, palabra, palabra1, palabra2, palabra3, palabra4, palabra5, palabra6, "
            "palabra7, palabra8, palabra9, palabra10, valor) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14)",
            {std::int64_t{q.id}, static_cast<std::int64_t>(i + 1), a.word, forms[0], forms[1], forms[2], forms[3], forms[4],
             forms[5], forms[6], forms[7], forms[8], forms[9], std::int64_t{a.points}}));
    }
    return {};
}

}  // namespace

Result<std::int64_t> version(sql::Connection& db) {
    TRY_ASSIGN(sql::Rows r, db.query("SELECT value FROM meta WHERE key = 'questions_version'"));
    // bumpVersion() reports no error when this row is absent, since its UPDATE then matches
    // nothing; the absence shows up here.
    if (r.empty()) return failure("the questions version is missing from meta");
    return r.integer(0, 0);
}

Result<std::vector<StoredQuestion>> approved(sql::Connection& db) { return withStatus(db, "approved", "id"); }

// Oldest proposal first, with the id settling equal times.
Result<std::vector<StoredQuestion>> pending(sql::Connection& db) { return withStatus(db, "pending", "created_ms, id"); }

// Finds a question of any status. An unknown id is a success holding an empty optional, not a
// failure.
Result<std::optional<StoredQuestion>> find(sql::Connection& db, std::int32_t id) {
    TRY_ASSIGN(sql::Rows qrows, db.query(std::string(kQuestionColumns) + "WHERE id = $1", {std::int64_t{id}}));
    if (qrows.empty()) return std::optional<StoredQuestion>{};
    StoredQuestion q = questionAt(qrows, 0);
    TRY_ASSIGN(sql::Rows arows,
               db.query(std::string(kAnswerColumns) + "WHERE a.question_id = $1 ORDER BY a.ord", {std::int64_t{id}}));
    for (std::size_t r = 0; r < arows.size(); ++r) q.answers.push_back(answerAt(arows, r));
    return std::optional<StoredQuestion>{std::move(q)};
}

Result<bool> exists(sql::Connection& db, std::int32_t id) {
    TRY_ASSIGN(sql::Rows r, db.query("SELECT 1 FROM questions WHERE id = $1", {std::int64_t{id}}));
    return !r.empty();
}

Result<bool> isEmpty(sql::Connection& db) {
    // The inner LIMIT 1 stops at the first row, so the count is 0 or 1 and its cost does not grow
    // with the table.
    TRY_ASSIGN(sql::Rows r, db.query("SELECT count(*) FROM (SELECT 1 FROM questions LIMIT 1) AS one"));
    return r.integer(0, 0) == 0;
}

// Works in two passes: the first reads every question and refuses the whole bank if an id belongs
// to a pending one, before anything is written; the second writes only the differences. With one
// new question, one reworded and one identical, the report says added 1, changed 1, unchanged 1.
// Stored questions that the bank does not mention stay untouched.
Result<ImportReport> importBank(sql::Connection& db, const bank::Bank& bank, std::int64_t nowMillis) {
    ImportReport report;
    std::string taken;
    std::vector<std::optional<StoredQuestion>> existing;
    for (const bank::Question& q : bank.questions) {
        TRY_ASSIGN(std::optional<StoredQuestion> found, find(db, q.id));
        if (found && found->status == "pending") taken += (taken.empty() ? "" : ", ") + std::to_string(q.id);
        // Pushed even when empty, so that existing[i] belongs to bank.questions[i] in the second
        // pass.
        existing.push_back(std::move(found));
    }
    if (!taken.empty())
        return failure("ids taken by players' questions waiting for approval: " + taken +
                       " (approve or reject them first, or renumber the file)");
    for (std::size_t i = 0; i < bank.questions.size(); ++i) {
        const bank::Question& q = bank.questions[i];
        const std::optional<StoredQuestion>& old = existing[i];
        if (!old) {
            TRY(db.query(
                "INSERT INTO questions (id, pregunta, levell, status, created_ms) VALUES ($1, $2, $3, 'approved', $4)",
                {std::int64_t{q.id}, q.text, q.level, nowMillis}));
            TRY(insertAnswers(db, q));
            ++report.added;
            continue;
        }
        bool sameHead = old->pregunta == q.text && old->levell == q.level;
        bool same = sameAnswers(*old, q);
        if (sameHead && same) {
            ++report.unchanged;
            continue;
        }
        if (!sameHead) {
            TRY(db.query("UPDATE questions SET pregunta = $2, levell = $3 WHERE id = $1",
                         {std::int64_t{q.id}, q.text, q.level}));
        }
        if (!same) {
            // All the answers are replaced, since one inserted or moved answer shifts the ord of
            // those after it.
            TRY(db.query("DELETE FROM answers WHERE question_id = $1", {std::int64_t{q.id}}));
            TRY(insertAnswers(db, q));
        }
        ++report.changed;
    }
    // One step for the whole import, however many questions changed, and none when it changed
    // nothing, so repeating an import does not make readers reload.
    if (report.added + report.changed > 0)
        TRY(bumpVersion(db));
    return report;
}

// Pending questions are left out, as only approved ones are read.
Result<bank::Bank> exportBank(sql::Connection& db) {
    TRY_ASSIGN(std::vector<StoredQuestion> all, approved(db));
    bank::Bank out;
    for (const StoredQuestion& s : all) {
        bank::Question q{s.id, s.levell, s.pregunta, {}};
        for (const StoredAnswer& a : s.answers) {
            bank::Answer b{a.palabra, {}, a.valor};
            // Drops the padding that paddedForms() added, so an exported answer lists just its
            // real forms.
            for (const std::string& f : a.forms)
                if (!f.empty()) b.forms.push_back(f);
            q.answers.push_back(std::move(b));
        }
        out.questions.push_back(std::move(q));
    }
    return out;
}

namespace {

// Guards both approve() and reject(), so neither can touch a question that is already approved,
// and an unknown id gets its own message.
Result<StoredQuestion> pendingQuestion(sql::Connection& db, std::int32_t id) {
    TRY_ASSIGN(std::optional<StoredQuestion> q, find(db, id));
    if (!q) return failure("there is no question " + std::to_string(id));
    if (q->status != "pending") return failure("question " + std::to_string(id) + " is not waiting for approval");
    return std::move(*q);
}

}  // namespace

// Builds the finished question in memory, adjusts and validates it, and writes only once it
// passes, so a refused question stays pending with its answers as they were. The level given here
// replaces the empty one that propose() stored.
Result<Approval> approve(sql::Connection& db, std::int32_t id, std::string_view levell) {
    TRY_ASSIGN(StoredQuestion q, pendingQuestion(db, id));
    if (q.answers.empty()) return failure("question " + std::to_string(id) + " has no answers yet");
    bank::Question candidate{q.id, std::string(levell), q.pregunta, {}};
    for (const StoredAnswer& a : q.answers) {
        bank::Answer b{a.palabra, {}, a.valor};
        for (const std::string& f : a.forms)
            if (!f.empty()) b.forms.push_back(f);
        candidate.answers.push_back(std::move(b));
    }
    // The board shows the answers in order, and the bank has the most named first.
    std::stable_sort(candidate.answers.begin(), candidate.answers.end(),
                     [](const bank::Answer& a, const bank::Answer& b) { return a.points > b.points; });
    // The keyboard has no accent keys.
    Approval done;
    done.addedForms = bank::addPlainForms(candidate);
    done.pointsScaled = bank::fitPointsToTotal(candidate);
    // Validation comes after the forms and points are adjusted, so it judges exactly what would be
    // stored.
    std::vector<std::string> broken = bank::validateBank(bank::Bank{{candidate}});
    if (!broken.empty()) {
        std::string message = "question " + std::to_string(id) + " is not approved, it breaks the bank's rules:";
        for (const std::string& e : broken) message += "\n  " + e;
        return failure(message);
    }
    // The sort, the added forms and the scaling can change any answer, so the whole set is
    // rewritten, with ord now following the sorted order.
    TRY(db.query("DELETE FROM answers WHERE question_id = $1", {std::int64_t{id}}));
    TRY(insertAnswers(db, candidate));
    // From here on approved() returns the question, which is why the version moves right after.
    TRY(db.query("UPDATE questions SET status = 'approved', levell = $2 WHERE id = $1", {std::int64_t{id}, levell}));
    TRY(bumpVersion(db));
    return done;
}

Result<void> reject(sql::Connection& db, std::int32_t id) {
    // The returned question is not needed; the call is there to fail for an unknown or approved id
    // before the deletes.
    TRY(pendingQuestion(db, id));
    TRY(db.query("DELETE FROM answers WHERE question_id = $1", {std::int64_t{id}}));
    TRY(db.query("DELETE FROM questions WHERE id = $1", {std::int64_t{id}}));
    return {};
}

Result<std::int32_t> highestId(sql::Connection& db) {
    // coalesce turns the null maximum of an empty table into 0.
    TRY_ASSIGN(sql::Rows r, db.query("SELECT coalesce(max(id), 0) FROM questions"));
    return static_cast<std::int32_t>(r.integer(0, 0));
}

namespace {

// The id a new player's question takes: one above the highest in use or, when an operator's bank
// reached the top of the range, the lowest free one. Nothing when every id is taken.
Result<std::optional<std::int64_t>> nextFreeId(sql::Connection& db) {
    TRY_ASSIGN(sql::Rows top, db.query("SELECT coalesce(max(id), 0) FROM questions"));
    // Added in 64 bits: with 2147483647 in use the sum is 2147483648, which the next line can
    // recognise as past the range, where 32 bits would overflow.
    std::int64_t next = top.integer(0, 0) + 1;
    if (next <= std::numeric_limits<std::int32_t>::max()) return std::optional<std::int64_t>{next};
    // Id 1 is checked by itself because the query below looks only for ids that directly follow
    // one in use.
    TRY_ASSIGN(sql::Rows one, db.query("SELECT count(*) FROM questions WHERE id = 1"));
    if (one.integer(0, 0) == 0) return std::optional<std::int64_t>{1};
    TRY_ASSIGN(sql::Rows gap, db.query(
        "SELECT CAST(min(q.id) AS BIGINT) + 1 FROM questions q WHERE q.id >= 1 AND NOT EXISTS (SELECT 1 FROM questions r WHERE r.id = q.id + 1)"));
    std::int64_t free = gap.integer(0, 0);
    if (free < 1 || free > std::numeric_limits<std::int32_t>::max()) return std::optional<std::int64_t>{};
    return std::optional<std::int64_t>{free};
}

}  // namespace

// Returns the id the question really got, which may differ from proposedId; that one is stored
// beside it so proposalOf() can find the question later.
Result<std::int32_t> propose(sql::Connection& db, std::int32_t proposedId, std::string_view pregunta,
                             std::string_view creator, std::int64_t nowMillis) {
    // A writer that takes the same id at the same moment (another PostgreSQL transaction) makes
    // the insert do nothing; the next step reads the id it took and goes one further.
    for (int attempt = 0; attempt < 100; ++attempt) {
        TRY_ASSIGN(std::optional<std::int64_t> candidate, nextFreeId(db));
        if (!candidate) return failure("no free question id left");
        TRY_ASSIGN(sql::Rows inserted, db.query(
            "INSERT INTO questions (id, pregunta, levell, status, creator, proposed_id, created_ms) "
            "VALUES ($1, $2, '', 'pending', $3, $4, $5) ON CONFLICT (id) DO NOTHING RETURNING id",
            {*candidate, pregunta, creator, std::int64_t{proposedId}, nowMillis}));
        // RETURNING gives a row only when the insert took place, so an empty result means the id
        // was taken and the loop tries again. The cast fits, as nextFreeId() keeps within the
        // 32-bit maximum.
        if (!inserted.empty()) return static_cast<std::int32_t>(*candidate);
    }
    // Marked as a conflict, the kind also given to PostgreSQL serialization failures and
    // deadlocks, unlike the plain failure above for a range that is full.
    return Error{"no free question id found", ErrorKind::Conflict};
}

// Translates the creator's own number into the stored question, whatever its status. When one
// creator used the same number more than once, the latest question wins, and the higher id on
// equal times.
Result<std::optional<StoredQuestion>> proposalOf(sql::Connection& db, std::string_view creator, std::int32_t proposedId) {
    TRY_ASSIGN(sql::Rows r, db.query(
        "SELECT id FROM questions WHERE creator = $1 AND proposed_id = $2 ORDER BY created_ms DESC, id DESC LIMIT 1",
        {creator, std::int64_t{proposedId}}));
    if (r.empty()) return std::optional<StoredQuestion>{};
    return find(db, static_cast<std::int32_t>(r.integer(0, 0)));
}

Result<void> addAnswer(sql::Connection& db, std::int32_t questionId, std::string_view palabra, std::int32_t valor) {
    if (db.dialect() == sql::Dialect::Postgres) {
        // Answers of one question arriving side by side take their places one after the other.
        TRY(db.query("SELECT id FROM questions WHERE id = $1 FOR UPDATE", {std::int64_t{questionId}}));
    }
    // The first answer gets place 1 (0 + 1), and one added after place 4 gets 5. The form columns
    // are not set here; approve() writes them when it stores the answers anew.
    TRY_ASSIGN(sql::Rows last,
               db.query("SELECT coalesce(max(ord), 0) FROM answers WHERE question_id = $1", {std::int64_t{questionId}}));
    TRY(db.query("INSERT INTO answers (question_id, ord, palabra, valor) VALUES ($1, $2, $3, $4)",
                 {std::int64_t{questionId}, last.integer(0, 0) + 1, palabra, std::int64_t{valor}}));
    return {};
}

Result<void> addWrongWord(sql::Connection& db, std::int32_t questionId, std::string_view word, std::string_view usuario,
                          std::int64_t nowMillis) {
    TRY(db.query("INSERT INTO wrong_words (question_id, incorrecta, usuario, created_ms) VALUES ($1, $2, $3, $4)",
                 {std::int64_t{questionId}, word, usuario, nowMillis}));
    return {};
}

Result<std::vector<WrongWord>> wrongWords(sql::Connection& db, std::int32_t questionId, int limit) {
    // Newest first, with the row id settling equal times, so the limit cuts off the oldest words.
    TRY_ASSIGN(sql::Rows r, db.query(
        "SELECT incorrecta, usuario, created_ms FROM wrong_words WHERE question_id = $1 ORDER BY created_ms DESC, id DESC LIMIT $2",
        {std::int64_t{questionId}, std::int64_t{limit}}));
    std::vector<WrongWord> out;
    for (std::size_t i = 0; i < r.size(); ++i) out.push_back({r.text(i, 0), r.text(i, 1), r.integer(i, 2)});
    return out;
}

}  // namespace server::questions
