// The question bank: survey questions with their answers, accepted forms and points.
// One JSON document that an operator edits by hand; the server imports it, a test checks the
// bundled one. Sections: records, limits, reading and checking, writing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bank {

// --- records ---

// One hidden answer: the word the board shows and the other spellings a player may type.
struct Answer {
  std::string word;
  std::vector<std::string> forms;  // alternatives to `word`, at most kMaxForms
  int points = 0;
  bool operator==(const Answer&) const = default;
};

// One survey question; `level` is the level tag, a decimal number as text ("1", "37").
struct Question {
  int id = 0;
  std::string level;
  std::string text;
  std::vector<Answer> answers;  // highest points first
  bool operator==(const Question&) const = default;
};

struct Bank {
  std::vector<Question> questions;  // ids ascending
  bool operator==(const Bank&) const = default;
};

// `bank` holds what could be read even when there are errors; use it only when ok().
struct LoadResult {
  Bank bank;
  std::vector<std::string> errors;
  bool ok() const { return errors.empty(); }
};

// --- limits ---

inline constexpr int kMinAnswers = 4;
inline constexpr int kMaxAnswers = 8;  // the board holds eight slots
inline constexpr int kMaxForms = 10;   // alternatives besides the main word
inline constexpr int kMaxFormLength = 20;  // characters, the match keyboard's letter limit
inline constexpr int kMinPoints = 1;
inline constexpr int kMaxPoints = 99;
inline constexpr int kMaxPointsPerQuestion = 100;

// --- reading and checking ---

// Reads a bank document and checks every rule; each error names the question and the rule.
LoadResult parseBank(std::string_view jsonText);

// Reads the file at `path` with parseBank; an unreadable file is one error.
LoadResult loadBankFile(const std::string& path);

// Checks every rule on a bank built in code; empty when it is sound.
std::vector<std::string> validateBank(const Bank& bank);

// True when `tag` is a level tag: a positive decimal number without leading zeros.
bool isLevelTag(std::string_view tag);

// Number of characters (code points) of valid UTF-8 text; -1 when it is not valid UTF-8.
int characterCount(std::string_view text);

// --- spellings the keyboard can type ---

// The text with its vowels' accents taken off ("SANDÍA" -> "SANDIA", "PINGÜINO" -> "PINGUINO");
// Ñ keeps its tilde, as it has a key of its own. Other text is returned as it is.
std::string plainSpelling(std::string_view text);

// Adds to every answer the plain spelling of its word and of each of its forms, where that
// spelling differs and the answer does not have it yet; returns the forms added, in order.
std::vector<std::string> addPlainForms(Question& question);

// Scales the points of answers ordered highest first down so they add up to at most
// kMaxPointsPerQuestion, each at least kMinPoints, keeping their order; true when any changed.
// Players' questions carry points drawn at random, which often add up to more.
bool fitPointsToTotal(Question& question);

// --- writing ---

// The document parseBank reads: one question over a few lines, one answer per line,
// members always in the same order, so that two exports of one bank diff cleanly.
std::string writeBank(const Bank& bank);

}  // namespace bank
