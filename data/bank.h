// The question bank: survey questions with their answers, read from and written to one JSON file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bank {

struct Answer   { std::string word; std::vector<std::string> forms; int points = 0; };  // forms: up to 10 alternatives
struct Question { int id = 0; std::string level; std::string text; std::vector<Answer> answers; };
struct Bank     { std::vector<Question> questions; };
struct LoadResult { Bank bank; std::vector<std::string> errors; bool ok() const { return errors.empty(); } };

// Reads a bank from JSON text and checks every rule; errors say which question is wrong and why.
LoadResult parseBank(std::string_view jsonText);
// Reads and checks the bank file at path.
LoadResult loadBankFile(const std::string& path);
// Writes the bank in the file format: stable member order, one answer per line, easy to diff.
std::string writeBank(const Bank& bank);
// The rule violations of a bank, empty when it is valid.
std::vector<std::string> validateBank(const Bank& bank);

}  // namespace bank
