/*
 * Turns each operator command into calls on the question store and a text to print. Commands that
 * change the store hand their work to sql::transact in write mode, while the export and the
 * listing read straight from the connection. A failure at any step returns early through TRY or
 * TRY_ASSIGN, so a success text is built only once the store or file work is done.
 */
#include "server/admin.h"

#include "base/atomic_file.h"
#include "data/bank.h"
#include "server/clock.h"
#include "server/storage/question_store.h"

namespace server::admin {

Result<std::string> importQuestions(sql::Connection& db, const std::string& file, std::int64_t nowMillis) {
    bank::LoadResult loaded = bank::loadBankFile(file);
    if (!loaded.ok()) {
        // Puts every error the loader reported on its own indented line under the file name, so
        // one run shows them all. The store has not been touched at this point.
        std::string message = file + " is not a valid bank, nothing imported:";
        for (const std::string& e : loaded.errors) message += "\n  " + e;
        return failure(message);
    }
    auto import = [&] { return questions::importBank(db, loaded.bank, nowMillis); };
    TRY_ASSIGN(questions::ImportReport report, sql::transact(db, sql::TxMode::Write, import));
    return "imported " + file + ": " + std::to_string(report.added) + " added, " + std::to_string(report.changed) +
           " changed, " + std::to_string(report.unchanged) + " unchanged";
}

Result<std::string> exportQuestions(sql::Connection& db, const std::string& file) {
    TRY_ASSIGN(bank::Bank bank, questions::exportBank(db));
    TRY(base::writeFileAtomically(file, bank::writeBank(bank)));
    return "exported " + std::to_string(bank.questions.size()) + " questions to " + file;
}

Result<std::string> listPending(sql::Connection& db) {
    TRY_ASSIGN(std::vector<questions::StoredQuestion> waiting, questions::pending(db));
    if (waiting.empty()) return std::string("no questions waiting for approval");
    std::string out;
    for (const questions::StoredQuestion& q : waiting) {
        // Each entry already ends in a newline, so this one leaves a blank line between questions.
        // The last entry's newline is dropped after the loop.
        if (!out.empty()) out += "\n";
        out += std::to_string(q.id) + "  by " + q.creator + "  since " + formatUtc(q.createdMillis) + " UTC\n";
        out += "    " + q.pregunta + "\n";
        if (q.answers.empty()) out += "    (no answers yet)\n";
        for (std::size_t i = 0; i < q.answers.size(); ++i)
            out += "    " + std::to_string(i + 1) + ". " + q.answers[i].palabra + " (" + std::to_string(q.answers[i].valor) + ")\n";
    }
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

Result<std::string> approveQuestion(sql::Connection& db, std::int32_t id, std::string_view levell) {
    TRY_ASSIGN(questions::Approval done, sql::transact(db, sql::TxMode::Write, [&] { return questions::approve(db, id, levell); }));
    std::string out = "approved question " + std::to_string(id) + " at level " + std::string(levell);
    const std::vector<std::string>& added = done.addedForms;
    // Two forms a and b read ", with the accent-free forms a, b"; an empty list adds nothing.
    for (std::size_t i = 0; i < added.size(); ++i) out += (i == 0 ? ", with the accent-free forms " : ", ") + added[i];
    if (done.pointsScaled) out += ", its points scaled to add up to " + std::to_string(bank::kMaxPointsPerQuestion);
    return out;
}

Result<std::string> rejectQuestion(sql::Connection& db, std::int32_t id) {
    TRY(sql::transact(db, sql::TxMode::Write, [&] { return questions::reject(db, id); }));
    return "rejected and deleted question " + std::to_string(id);
}

}  // namespace server::admin
