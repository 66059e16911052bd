/*
 * Turns bank documents into checked records and back into text. parseBank first settles the UTF-8,
 * then the JSON, then the shape of each question through Members, readQuestion and readAnswer;
 * only a question with the right shape goes on to checkQuestion. validateBank runs the same rule
 * checks on records built in code, so both entry points apply one set of rules. Errors are
 * collected as text in a shared list instead of stopping at the first, except where nothing
 * further can be read. The decoding loops rely on decodeOne, whose result of 0 must be handled or
 * ruled out beforehand, or they would never advance.
 */
#include "data/bank.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/alphabet.h"

namespace bank {
namespace {

using nlohmann::json;

// --- UTF-8 ---

// Decodes the code point that starts at `s[i]`; returns its length in bytes, or 0 when the
// bytes there are not valid UTF-8 (overlong forms, surrogates and values past U+10FFFF included).
std::size_t decodeOne(std::string_view s, std::size_t i, char32_t& cp) {
  // Goes through unsigned char because plain char may be signed, and a byte such as 0xC3 would
  // then be negative and pass the test for ASCII below.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  std::size_t len = 0;
  char32_t min = 0;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  // Must come before the loop, which reads up to `s[i + len - 1]`; a sequence cut off by the end
  // of the text counts as invalid.
  if (i + len > s.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits. Ñ is C3 91: the lead byte leaves 3, and 3 << 6 | 0x11
    // gives 0xD1.
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // `min` catches overlong forms: C0 80 passes the bit tests and decodes to 0, which is below the
  // 0x80 a two-byte form must reach.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

// Byte offset of the first invalid sequence, or npos when all of `s` is valid UTF-8.
std::size_t firstInvalidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    char32_t cp = 0;
    const std::size_t len = decodeOne(s, i, cp);
    if (len == 0) return i;
    i += len;
  }
  return std::string_view::npos;
}

bool isValidUtf8(std::string_view s) { return firstInvalidUtf8(s) == std::string_view::npos; }

// Letters that have a capital the form should have used instead.
bool isLowercaseLetter(char32_t cp) {
  // Covers ASCII and the small letters of Latin-1, U+00DF to U+00FF; U+00F7 lies in that range but
  // is the division sign.
  return (cp >= U'a' && cp <= U'z') || (cp >= 0xDF && cp <= 0xFF && cp != 0xF7);
}

// Control characters and every blank other than the plain space: a player cannot type them,
// and on the board they look like a space that is not there.
bool isForbiddenBlankOrControl(char32_t cp) {
  // The range from 0x7F to 0xA0 takes in DEL, the C1 controls and the no-break space. U+200B and
  // U+FEFF have no width, so they would be invisible in a word.
  return cp < 0x20 || (cp >= 0x7F && cp <= 0xA0) || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200B) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
         cp == 0x205F || cp == 0x3000 || cp == 0xFEFF;
}

// At least four hex digits, so a tab is named U+0009. Sixteen bytes are ample, as the longest code
// point needs six digits.
std::string codePointName(char32_t cp) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
  return buf;
}

// Text for an error message: the value in quotes, or a note when it cannot be printed.
std::string inQuotes(std::string_view s) {
  if (!isValidUtf8(s)) return "(text that is not valid UTF-8)";
  return "\"" + std::string(s) + "\"";
}

// --- checking ---

std::string questionLabel(int id) { return "question " + std::to_string(id); }

// `index` counts from 0 and the label from 1. The word is added only when it is present and valid
// UTF-8, so the label itself can always be printed.
std::string answerLabel(std::size_t index, const Answer& a) {
  std::string label = "answer " + std::to_string(index + 1);
  if (!a.word.empty() && isValidUtf8(a.word)) label += " " + inQuotes(a.word);
  return label;
}

// The rules every accepted form obeys, the main word included.
void checkForm(std::string_view form, const std::string& where, std::vector<std::string>& errors) {
  const auto fail = [&](const std::string& rule) {
    errors.push_back(where + ": form " + inQuotes(form) + " " + rule);
  };
  // An empty form ends the check here, since front() and back() below need at least one byte.
  if (form.empty()) {
    errors.push_back(where + ": empty form");
    return;
  }
  // Everything after this point relies on valid text: characterCount cannot return -1, and
  // decodeOne cannot return 0 and leave the loop below stuck.
  if (!isValidUtf8(form)) {
    errors.push_back(where + ": a form is not valid UTF-8");
    return;
  }
  if (form.front() == ' ') fail("starts with a space");
  if (form.back() == ' ') fail("ends with a space");
  if (form.find("  ") != std::string_view::npos) fail("has two spaces in a row");
  const int length = characterCount(form);
  if (length > kMaxFormLength) {
    fail("has " + std::to_string(length) + " characters, more than " +
         std::to_string(kMaxFormLength));
  }
  // Digits and small letters are only noted in the loop, so each gives one error per form however
  // many there are; a forbidden character is reported at each occurrence, with its code.
  bool digit = false, lowercase = false;
  for (std::size_t i = 0; i < form.size();) {
    char32_t cp = 0;
    i += decodeOne(form, i, cp);
    if (cp >= U'0' && cp <= U'9') {
      digit = true;
    } else if (isLowercaseLetter(cp)) {
      lowercase = true;
    } else if (isForbiddenBlankOrControl(cp)) {
      fail("has the character " + codePointName(cp) + ", which is neither a letter nor a space");
    }
  }
  if (digit) fail("has a digit");
  if (lowercase) fail("is not in capitals");
}

// Checks one answer by itself; order, totals and forms shared between answers need the whole
// question and are left to checkQuestion.
void checkAnswer(const Answer& a, std::size_t index, const std::string& qLabel,
                 std::vector<std::string>& errors) {
  const std::string where = qLabel + ", " + answerLabel(index, a);
  if (a.points < kMinPoints || a.points > kMaxPoints) {
    errors.push_back(where + ": points " + std::to_string(a.points) + " not within " +
                     std::to_string(kMinPoints) + " to " + std::to_string(kMaxPoints));
  }
  if (a.forms.size() > static_cast<std::size_t>(kMaxForms)) {
    errors.push_back(where + ": " + std::to_string(a.forms.size()) +
                     " alternative forms, more than " + std::to_string(kMaxForms));
  }
  checkForm(a.word, where, errors);
  // One typeable spelling is enough. The word "SANDÍA" has no key for Í, but the answer passes
  // when "SANDIA" is among its forms.
  bool typeable = alphabet::isTypeable(a.word);
  for (const std::string& f : a.forms) {
    checkForm(f, where, errors);
    typeable = typeable || alphabet::isTypeable(f);
  }
  if (!typeable) {
    errors.push_back(where + ": no form can be typed with the keyboard (A-Z, Ñ and space)");
  }
}

// Reports every broken rule of one question, and keeps checking the answers even when their number
// is outside the limits.
void checkQuestion(const Question& q, std::vector<std::string>& errors) {
  const std::string label = questionLabel(q.id);
  if (!isLevelTag(q.level)) {
    errors.push_back(label + ": level tag " + inQuotes(q.level) +
                     " is not a decimal number such as \"1\" or \"37\"");
  }
  if (q.text.empty()) {
    errors.push_back(label + ": empty text");
  } else if (!isValidUtf8(q.text)) {
    errors.push_back(label + ": text is not valid UTF-8");
  }
  const std::size_t n = q.answers.size();
  if (n < static_cast<std::size_t>(kMinAnswers) || n > static_cast<std::size_t>(kMaxAnswers)) {
    errors.push_back(label + ": " + std::to_string(n) + " answers, not within " +
                     std::to_string(kMinAnswers) + " to " + std::to_string(kMaxAnswers));
  }
  long sum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    checkAnswer(q.answers[i], i, label, errors);
    sum += q.answers[i].points;
    // Equal neighbours are allowed: 30, 30, 20 passes, while 30, 20, 25 reports the third answer
    // as having 25 after 20.
    if (i > 0 && q.answers[i].points > q.answers[i - 1].points) {
      errors.push_back(label + ": answers not ordered by points, highest first: " +
                       answerLabel(i, q.answers[i]) + " has " +
                       std::to_string(q.answers[i].points) + " after " +
                       std::to_string(q.answers[i - 1].points));
    }
  }
  if (sum > kMaxPointsPerQuestion) {
    errors.push_back(label + ": points add up to " + std::to_string(sum) + ", more than " +
                     std::to_string(kMaxPointsPerQuestion));
  }
  // A guess opens every hidden answer that has it, so a shared form would open two at once.
  std::map<std::string, std::size_t> owner;
  for (std::size_t i = 0; i < n; ++i) {
    const Answer& a = q.answers[i];
    std::vector<const std::string*> all{&a.word};
    for (const std::string& f : a.forms) all.push_back(&f);
    for (const std::string* f : all) {
      // checkForm has already reported an empty form; without this skip, two of them would also be
      // reported as a shared spelling.
      if (f->empty()) continue;
      // emplace keeps the first owner when the form is already there. A form found in answers 1, 2
      // and 3 is therefore reported as 1 with 2 and 1 with 3. The comparison is byte for byte, so
      // "SANDÍA" and "SANDIA" are different forms.
      const auto [it, fresh] = owner.emplace(*f, i);
      if (fresh) continue;
      if (it->second == i) {
        errors.push_back(label + ", " + answerLabel(i, a) + ": form " + inQuotes(*f) +
                         " given twice");
      } else {
        errors.push_back(label + ": form " + inQuotes(*f) + " belongs to both answer " +
                         std::to_string(it->second + 1) + " and answer " + std::to_string(i + 1));
      }
    }
  }
}

// Comparing neighbours is enough to catch every duplicate: equal ids that are not side by side
// force a descent somewhere between them, as in 3, 5, 3, which is reported as an order error.
void checkIdOrder(const std::vector<int>& ids, std::vector<std::string>& errors) {
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] < 1) {
      errors.push_back(questionLabel(ids[i]) + ": id must be 1 or more");
    }
    if (i == 0) continue;
    if (ids[i] == ids[i - 1]) {
      errors.push_back(questionLabel(ids[i]) + ": id used twice");
    } else if (ids[i] < ids[i - 1]) {
      errors.push_back(questionLabel(ids[i]) + ": ids not ascending, comes after question " +
                       std::to_string(ids[i - 1]));
    }
  }
}

// --- reading the document ---

// Reads the members of one object, reporting missing, mistyped and unknown ones.
class Members {
 public:
  // Keeps references to the object and the error list, so both must outlive this reader; the label
  // is its own copy.
  Members(const json& obj, std::string where, std::vector<std::string>& errors)
      : obj_(obj), where_(std::move(where)), errors_(errors) {}

  // The member as text; reports a missing or non-text one.
  bool text(const char* name, std::string& out) {
    const json* v = find(name, true);
    if (!v) return false;
    if (!v->is_string()) return fail(std::string("\"") + name + "\" must be text in quotes");
    out = v->get<std::string>();
    return true;
  }

  // The member as a whole number within int; reports a missing, fractional or huge one.
  bool whole(const char* name, int& out) {
    const json* v = find(name, true);
    if (!v) return false;
    if (!v->is_number_integer()) {
      return fail(std::string("\"") + name + "\" must be a whole number, found " + v->dump());
    }
    // The JSON library stores non-negative whole numbers as unsigned, so each kind is compared in
    // its own type. The test comes before get<int>(), which would silently narrow 3000000000 to
    // some other number.
    const bool fits = v->is_number_unsigned() ? v->get<std::uint64_t>() <= INT32_MAX
                                              : v->get<std::int64_t>() >= INT32_MIN &&
                                                    v->get<std::int64_t>() <= INT32_MAX;
    if (!fits) return fail(std::string("\"") + name + "\" is out of range: " + v->dump());
    out = v->get<int>();
    return true;
  }

  // The member as an array; `required` false lets it be absent (out stays null).
  bool array(const char* name, const json*& out, bool required) {
    const json* v = find(name, required);
    // find() has already reported a required member that is absent. An optional one counts as
    // success, and the caller tells it apart by `out` still being null.
    if (!v) return !required;
    if (!v->is_array()) return fail(std::string("\"") + name + "\" must be a list in [ ]");
    out = v;
    return true;
  }

  // Reports every member not in `known`; true when there was none.
  bool onlyKnown(std::initializer_list<std::string_view> known) {
    bool clean = true;
    for (auto it = obj_.begin(); it != obj_.end(); ++it) {
      bool ok = false;
      for (std::string_view k : known) ok = ok || it.key() == k;
      if (!ok) clean = fail("unknown member " + inQuotes(it.key()));
    }
    return clean;
  }

 private:
  // The pointer leads into the parsed document and is usable only as long as that document lives.
  const json* find(const char* name, bool required) {
    const auto it = obj_.find(name);
    if (it == obj_.end()) {
      if (required) fail(std::string("missing \"") + name + "\"");
      return nullptr;
    }
    return &*it;
  }
  // Always returns false, so a caller can report and give up in one statement.
  bool fail(const std::string& what) {
    errors_.push_back(where_ + ": " + what);
    return false;
  }

  const json& obj_;
  std::string where_;
  std::vector<std::string>& errors_;
};

// Reads one answer object; false when its shape is wrong (errors already reported).
bool readAnswer(const json& j, const std::string& where, Answer& a,
                std::vector<std::string>& errors) {
  if (!j.is_object()) {
    errors.push_back(where + ": must be an object in { }");
    return false;
  }
  Members m(j, where, errors);
  bool ok = m.onlyKnown({"word", "points", "forms"});
  // The read stands to the left of `&& ok` so that it runs even after an earlier failure; the
  // other way round, one bad member would hide the errors of those after it.
  ok = m.text("word", a.word) && ok;
  ok = m.whole("points", a.points) && ok;
  const json* forms = nullptr;
  if (!m.array("forms", forms, false)) return false;
  if (forms) {
    for (const json& f : *forms) {
      if (!f.is_string()) {
        errors.push_back(where + ": every form must be text in quotes, found " + f.dump());
        ok = false;
        continue;
      }
      a.forms.push_back(f.get<std::string>());
    }
  }
  return ok;
}

// Reads one question object; false when its shape is wrong (errors already reported).
bool readQuestion(const json& j, std::size_t position, Question& q, bool& hasId,
                  std::vector<std::string>& errors) {
  std::string where = "question at position " + std::to_string(position + 1);
  if (!j.is_object()) {
    errors.push_back(where + ": must be an object in { }");
    return false;
  }
  // Name the question by its id when it has a readable one.
  const auto idIt = j.find("id");
  hasId = false;
  if (idIt != j.end() && idIt->is_number_integer()) {
    // The probe's errors are thrown away. If the id proves unreadable, the real reader below
    // reports it once, under the question's position.
    std::vector<std::string> ignored;
    Members probe(j, where, ignored);
    hasId = probe.whole("id", q.id);
    if (hasId) where = questionLabel(q.id);
  }
  Members m(j, where, errors);
  bool ok = m.onlyKnown({"id", "level", "text", "answers"});
  if (!hasId) ok = m.whole("id", q.id) && ok;
  ok = m.text("level", q.level) && ok;
  ok = m.text("text", q.text) && ok;
  const json* answers = nullptr;
  // Without a list there is nothing to walk, but `q` keeps the id, level and text read so far.
  if (!m.array("answers", answers, true)) return false;
  for (std::size_t i = 0; i < answers->size(); ++i) {
    Answer a;
    ok = readAnswer((*answers)[i], where + ", answer " + std::to_string(i + 1), a, errors) && ok;
    // A misshapen answer is kept too, so the positions in `q.answers` match those in the document.
    q.answers.push_back(std::move(a));
  }
  return ok;
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest is the useful part.
std::string parseErrorText(const char* what) {
  std::string s = what;
  if (!s.empty() && s.front() == '[') {
    const std::size_t close = s.find("] ");
    if (close != std::string::npos) s.erase(0, close + 2);
  }
  return s;
}

// Where invalid UTF-8 sits in the raw text: its line and, when one comes before it, the id
// of the question it is in.
std::string locateInText(std::string_view text, std::size_t offset) {
  std::size_t line = 1;
  // The comparison adds 1 for each newline before the offset, so the first line is 1.
  for (std::size_t i = 0; i < offset; ++i) line += text[i] == '\n';
  std::string place = "line " + std::to_string(line);
  const std::size_t idAt = text.substr(0, offset).rfind("\"id\"");
  if (idAt != std::string_view::npos) {
    // Steps over the four bytes of the quoted name, then over blanks and the colon; `"id": 12`
    // yields 12. When no digits follow, only the line is given.
    std::size_t k = idAt + 4;
    while (k < offset && (text[k] == ' ' || text[k] == ':' || text[k] == '\t')) ++k;
    std::size_t end = k;
    while (end < offset && text[end] >= '0' && text[end] <= '9') ++end;
    if (end > k) place += " (in question " + std::string(text.substr(k, end - k)) + ")";
  }
  return place;
}

void appendJsonText(std::string& out, const std::string& s) {
  out += json(s).dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

// --- public ---

bool isLevelTag(std::string_view tag) {
  // Empty text is refused before front() is called. "0", "07" and "-1" all fail; the number of
  // digits has no limit.
  if (tag.empty() || tag.front() == '0') return false;
  for (char c : tag) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// "SANDÍA" gives 6 although it takes 7 bytes. An accent written as a separate combining mark
// counts as a character of its own.
int characterCount(std::string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const std::size_t len = decodeOne(text, i, cp);
    if (len == 0) return -1;
    i += len;
    ++count;
  }
  return count;
}

std::string plainSpelling(std::string_view text) {
  // Grave, acute, circumflex and diaeresis on each vowel, capitals then small letters (U+00C0 on).
  static constexpr std::pair<char32_t, char> kPlain[] = {
      {0xC0, 'A'}, {0xC1, 'A'}, {0xC2, 'A'}, {0xC4, 'A'}, {0xC8, 'E'}, {0xC9, 'E'}, {0xCA, 'E'},
      {0xCB, 'E'}, {0xCC, 'I'}, {0xCD, 'I'}, {0xCE, 'I'}, {0xCF, 'I'}, {0xD2, 'O'}, {0xD3, 'O'},
      {0xD4, 'O'}, {0xD6, 'O'}, {0xD9, 'U'}, {0xDA, 'U'}, {0xDB, 'U'}, {0xDC, 'U'}, {0xE0, 'a'},
      {0xE1, 'a'}, {0xE2, 'a'}, {0xE4, 'a'}, {0xE8, 'e'}, {0xE9, 'e'}, {0xEA, 'e'}, {0xEB, 'e'},
      {0xEC, 'i'}, {0xED, 'i'}, {0xEE, 'i'}, {0xEF, 'i'}, {0xF2, 'o'}, {0xF3, 'o'}, {0xF4, 'o'},
      {0xF6, 'o'}, {0xF9, 'u'}, {0xFA, 'u'}, {0xFB, 'u'}, {0xFC, 'u'}};
  // Invalid text comes back untouched, which also guarantees that `len` is never 0 in the loop
  // below.
  if (!isValidUtf8(text)) return std::string(text);
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const std::size_t len = decodeOne(text, i, cp);
    // Stays 0 when the table has no entry. Í (U+00CD) becomes I, while Ñ (U+00D1) is not listed
    // and its two bytes are copied as they are.
    char plain = 0;
    for (const auto& [accented, base] : kPlain) {
      if (accented == cp) plain = base;
    }
    if (plain) {
      out.push_back(plain);
    } else {
      out.append(text.substr(i, len));
    }
    i += len;
  }
  return out;
}

std::vector<std::string> addPlainForms(Question& question) {
  std::vector<std::string> added;
  for (Answer& a : question.answers) {
    // Works on a copy, because the loop appends to `a.forms` and that may move its elements.
    std::vector<std::string> spellings{a.word};
    spellings.insert(spellings.end(), a.forms.begin(), a.forms.end());
    for (const std::string& s : spellings) {
      std::string plain = plainSpelling(s);
      // Looks at the forms as they stand now, including those just added, so two spellings that
      // differ only in their accents add one plain form between them.
      const bool known = plain == a.word || std::find(a.forms.begin(), a.forms.end(), plain) != a.forms.end();
      if (known) continue;
      a.forms.push_back(plain);
      added.push_back(std::move(plain));
    }
  }
  return added;
}

// Question rules come first in the list, id order last, as in parseBank.
std::vector<std::string> validateBank(const Bank& bank) {
  std::vector<std::string> errors;
  std::vector<int> ids;
  for (const Question& q : bank.questions) {
    checkQuestion(q, errors);
    ids.push_back(q.id);
  }
  checkIdOrder(ids, errors);
  return errors;
}

bool fitPointsToTotal(Question& question) {
  long sum = 0;
  for (const Answer& a : question.answers) sum += a.points;
  // Past this line the sum is above the limit, so the division below cannot be by zero, and one
  // point for each answer is known to fit.
  if (sum <= kMaxPointsPerQuestion || question.answers.size() * kMinPoints > kMaxPointsPerQuestion) return false;
  // Rounding down keeps the order; the floor of one point can push the sum back over, so the
  // last answer of the highest run gives a point back until it fits.
  for (Answer& a : question.answers)
    a.points = std::max<int>(kMinPoints, static_cast<int>(static_cast<long>(a.points) * kMaxPointsPerQuestion / sum));
  sum = 0;
  for (const Answer& a : question.answers) sum += a.points;
  // Points 99, 99 and six times 1 add up to 204 and scale to 48, 48 and six 1s, which is 102. The
  // second answer drops to 47, then the first, and the sum is 100.
  while (sum > kMaxPointsPerQuestion) {
    std::size_t last = 0;
    while (last + 1 < question.answers.size() && question.answers[last + 1].points == question.answers[0].points) ++last;
    // Taking from the end of the top run keeps the order. The top answer has at least 2 points
    // here, since the sum exceeds the limit while one point each would fit, so none falls below
    // kMinPoints.
    --question.answers[last].points;
    --sum;
  }
  return true;
}

LoadResult parseBank(std::string_view jsonText) {
  LoadResult result;
  auto& errors = result.errors;
  // The JSON reader would also refuse bad UTF-8, but only by byte offset; say where it is.
  if (const std::size_t bad = firstInvalidUtf8(jsonText); bad != std::string_view::npos) {
    errors.push_back(locateInText(jsonText, bad) + ": text is not valid UTF-8");
    return result;
  }
  json doc;
  try {
    doc = json::parse(jsonText);
  } catch (const json::parse_error& e) {
    errors.push_back("not a readable JSON document: " + parseErrorText(e.what()));
    return result;
  }
  if (!doc.is_object()) {
    errors.push_back("the document must be an object {\"questions\": [...]}");
    return result;
  }
  Members root(doc, "document", errors);
  // An unknown member at the top is reported, but the questions are still read so that their
  // errors appear in the same pass.
  root.onlyKnown({"questions"});
  const json* questions = nullptr;
  if (!root.array("questions", questions, true)) return result;

  std::vector<int> ids;
  for (std::size_t i = 0; i < questions->size(); ++i) {
    Question q;
    bool hasId = false;
    const bool shaped = readQuestion((*questions)[i], i, q, hasId, errors);
    // A misshapen question has already said what is wrong; its rules are checked once fixed.
    if (shaped) checkQuestion(q, errors);
    // Only ids that were really read take part in the order check; a question without one would
    // otherwise count as id 0. Misshapen questions with a readable id are included.
    if (hasId) ids.push_back(q.id);
    result.bank.questions.push_back(std::move(q));
  }
  checkIdOrder(ids, errors);
  return result;
}

// An empty file is not a special case: it reaches parseBank as empty text and is refused there as
// unreadable JSON.
LoadResult loadBankFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    LoadResult result;
    result.errors.push_back("cannot read " + path + ": " + std::strerror(errno));
    return result;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    LoadResult result;
    result.errors.push_back("cannot read " + path + ": read failed");
    return result;
  }
  return parseBank(text.str());
}

// Writes the records as given, without checking them; a caller that needs a valid document runs
// validateBank first.
std::string writeBank(const Bank& bank) {
  if (bank.questions.empty()) return "{\"questions\": []}\n";
  std::string out = "{\"questions\": [\n";
  for (std::size_t qi = 0; qi < bank.questions.size(); ++qi) {
    const Question& q = bank.questions[qi];
    out += "  {\"id\": " + std::to_string(q.id) + ", \"level\": ";
    appendJsonText(out, q.level);
    out += ", \"text\": ";
    appendJsonText(out, q.text);
    out += ",\n   \"answers\": [";
    for (std::size_t ai = 0; ai < q.answers.size(); ++ai) {
      const Answer& a = q.answers[ai];
      out += ai == 0 ? "\n    " : ",\n    ";
      out += "{\"word\": ";
      appendJsonText(out, a.word);
      // `forms` is written even when empty, although readAnswer accepts an answer without it.
      out += ", \"points\": " + std::to_string(a.points) + ", \"forms\": [";
      for (std::size_t fi = 0; fi < a.forms.size(); ++fi) {
        if (fi > 0) out += ", ";
        appendJsonText(out, a.forms[fi]);
      }
      out += "]}";
    }
    out += q.answers.empty() ? "]}" : "\n   ]}";
    // JSON allows no comma after the last element, so the separator depends on whether another
    // question follows.
    out += qi + 1 < bank.questions.size() ? ",\n" : "\n";
  }
  out += "]}\n";
  return out;
}

}  // namespace bank
