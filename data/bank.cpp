// Stand-in for the question bank library until the bank lands: the same API and file format,
// with the basic rules (ids, texts, answers, forms) checked.
#include "data/bank.h"

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace bank {

namespace {

std::string where(const Question& q) { return "question " + std::to_string(q.id); }

}  // namespace

std::vector<std::string> validateBank(const Bank& bank) {
    std::vector<std::string> errors;
    int previous = 0;
    for (const Question& q : bank.questions) {
        if (q.id <= previous) errors.push_back(where(q) + ": ids must be positive, unique and ascending");
        previous = q.id;
        if (q.text.empty()) errors.push_back(where(q) + ": empty text");
        if (q.level.empty()) errors.push_back(where(q) + ": empty level tag");
        if (q.answers.empty()) errors.push_back(where(q) + ": no answers");
        std::set<std::string> seen;
        for (const Answer& a : q.answers) {
            if (a.word.empty()) errors.push_back(where(q) + ": an answer has no word");
            if (a.forms.size() > 10) errors.push_back(where(q) + ": answer " + a.word + " has more than 10 forms");
            if (a.points < 1 || a.points > 99) errors.push_back(where(q) + ": answer " + a.word + " points out of 1..99");
            if (!seen.insert(a.word).second) errors.push_back(where(q) + ": form " + a.word + " repeated");
            for (const std::string& f : a.forms)
                if (!seen.insert(f).second) errors.push_back(where(q) + ": form " + f + " repeated");
        }
    }
    return errors;
}

LoadResult parseBank(std::string_view jsonText) {
    LoadResult result;
    nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("questions") || !doc["questions"].is_array()) {
        result.errors.push_back("not a bank: expected {\"questions\": [...]}");
        return result;
    }
    try {
        for (const auto& jq : doc["questions"]) {
            Question q;
            q.id = jq.at("id").get<int>();
            q.level = jq.at("level").get<std::string>();
            q.text = jq.at("text").get<std::string>();
            for (const auto& ja : jq.at("answers")) {
                Answer a;
                a.word = ja.at("word").get<std::string>();
                a.points = ja.at("points").get<int>();
                if (ja.contains("forms")) a.forms = ja["forms"].get<std::vector<std::string>>();
                q.answers.push_back(std::move(a));
            }
            result.bank.questions.push_back(std::move(q));
        }
    } catch (const nlohmann::json::exception& e) {
        result.errors.push_back(std::string("malformed bank: ") + e.what());
        return result;
    }
    result.errors = validateBank(result.bank);
    return result;
}

LoadResult loadBankFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LoadResult r;
        r.errors.push_back("cannot read " + path);
        return r;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseBank(text.str());
}

std::string writeBank(const Bank& bank) {
    std::string out = "{\"questions\":[\n";
    for (std::size_t i = 0; i < bank.questions.size(); ++i) {
        const Question& q = bank.questions[i];
        out += "{\"id\":" + std::to_string(q.id) + ",\"level\":" + nlohmann::json(q.level).dump() +
               ",\"text\":" + nlohmann::json(q.text).dump() + ",\"answers\":[\n";
        for (std::size_t j = 0; j < q.answers.size(); ++j) {
            const Answer& a = q.answers[j];
            out += "  {\"word\":" + nlohmann::json(a.word).dump() + ",\"points\":" + std::to_string(a.points) +
                   ",\"forms\":" + nlohmann::json(a.forms).dump() + "}";
            out += j + 1 < q.answers.size() ? ",\n" : "\n";
        }
        out += i + 1 < bank.questions.size() ? "]},\n" : "]}\n";
    }
    out += "]}\n";
    return out;
}

}  // namespace bank
