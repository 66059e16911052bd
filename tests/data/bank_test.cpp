// The question bank: the rules on one question, reading the document, and the bundled bank.
#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "data/alphabet.h"
#include "data/bank.h"

namespace {

using bank::Answer;
using bank::Bank;
using bank::Question;

// Tests the question bank from single spellings up to the bundled file. The first tests cover
// which words the keyboard can type, how accents are taken off and how points are scaled to fit
// the total. The rule tests then take one sound question, break it in one way and look for the
// matching message from validateBank. The document tests write a bank to text, edit that text and
// parse it again, so they depend on the exact layout of writeBank. The last group parses the
// bundled file once and shares the result between its tests.
bool anyContains(const std::vector<std::string>& errors, const std::string& part) {
  return std::any_of(errors.begin(), errors.end(),
                     [&](const std::string& e) { return e.find(part) != std::string::npos; });
}

// Puts one error on each line, for the message of a failed expectation.
std::string joined(const std::vector<std::string>& errors) {
  std::string all;
  for (const std::string& e : errors) all += e + "\n";
  return all;
}

// A sound question to break one rule at a time.
Question goodQuestion(int id = 7) {
  // The points are in falling order and add up to 40 + 25 + 20 + 10 = 95, which leaves 5 below the
  // limit of 100. Cases further down count on these numbers and on the position of each answer and
  // form.
  return Question{id, "3", "Nombra una fruta amarilla",
                  {{"PLÁTANO", {"PLATANO", "BANANA", "BANANO", "CAMBUR"}, 40},
                   {"LIMÓN", {"LIMON", "LIMONES"}, 25},
                   {"PIÑA", {"PIÑAS", "ANANÁ", "ANANA"}, 20},
                   {"MANGO", {"MANGOS"}, 10}}};
}

// --- the keyboard's letters ---

TEST(Alphabet, SpellsOnlyCapitalsEnyeAndSpace) {
  // "\xC3" is the first byte of a two-byte UTF-8 character with the second one cut off, so it must
  // be refused alone and also at the end of a good word. Ñ passes because it has a key of its own,
  // while Á and Ü do not.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"PLATANO", true},  {"ÑANDU", true},     {"CEPILLO DE DIENTES", true},
      {"PLÁTANO", false}, {"PINGÜINO", false}, {"platano", false},
      {"R2D2", false},    {"", false},         {"WI-FI", false},
      {"Ñ", true},        {"\xC3", false},     {"AÑO\xC3", false},
  };
  for (const auto& [word, typeable] : cases) {
    EXPECT_EQ(alphabet::isTypeable(word), typeable) << word;
  }
  // A set drops repeats, so this counts distinct keys: 26 plain letters, the Ñ and the space make
  // 28.
  std::set<std::string_view> keys(alphabet::kKeys.begin(), alphabet::kKeys.end());
  EXPECT_EQ(keys.size(), 28u);
  EXPECT_TRUE(alphabet::isKey(alphabet::kSpace));
  EXPECT_FALSE(alphabet::isKey("Á"));
}

// --- spellings the keyboard can type ---

TEST(PlainSpelling, TakesTheAccentsOffVowelsAndKeepsTheEnye) {
  // Only accented vowels change: Ñ and Ç stay as they are, case is kept, and a cut-off byte
  // sequence comes back untouched.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"SANDÍA ROJA", "SANDIA ROJA"}, {"PINGÜINO", "PINGUINO"}, {"ÁÉÍÓÚ ÀÈÌÒÙ ÂÊÎÔÛ ÄËÏÖÜ", "AEIOU AEIOU AEIOU AEIOU"},
      {"camión", "camion"},           {"AÑO", "AÑO"},           {"AÇAÍ", "AÇAI"},
      {"PLATANO", "PLATANO"},         {"", ""},                 {"A\xC3", "A\xC3"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(bank::plainSpelling(in), out) << in;
}

// PLÁTANO already has its plain twin among the forms, so nothing is added for it. MELÓN and the
// form MELÓNES each lack one, and both twins go to the end of that answer's forms. PIÑA needs none
// because Ñ can be typed. The returned list names just the added spellings, so it is empty on a
// second pass.
TEST(PlainSpelling, EachAccentedSpellingGetsItsTwinOnce) {
  Question q{9, "4", "Algo dulce", {{"PLÁTANO", {"PLATANO", "BANANA"}, 40}, {"MELÓN", {"MELÓNES"}, 30},
                                    {"PIÑA", {}, 20}, {"MANGO", {}, 10}}};
  EXPECT_EQ(bank::addPlainForms(q), (std::vector<std::string>{"MELON", "MELONES"}));
  EXPECT_EQ(q.answers[0].forms, (std::vector<std::string>{"PLATANO", "BANANA"}));
  EXPECT_EQ(q.answers[1].forms, (std::vector<std::string>{"MELÓNES", "MELON", "MELONES"}));
  EXPECT_TRUE(q.answers[2].forms.empty());
  EXPECT_TRUE(bank::addPlainForms(q).empty()) << "a second pass adds nothing";
}

// Points that fit are left alone. Otherwise each is scaled by 100 over the sum and rounded down,
// but not below 1. With 58, 50, 40 and 30 the sum is 178, and 58 * 100 / 178 = 32.6 gives 32. With
// 58, 58, 57, 57 and four ones the sum is 234: the large ones become 24, the ones would become 0
// and are held at 1, and the total is exactly 100.
TEST(FitPoints, PointsOverTheTotalShrinkInOrderAndThenPassTheRules) {
  struct Case {
    std::vector<int> in, out;
    bool changed;
  };
  const std::vector<Case> cases = {
      {{58, 50, 40, 30}, {32, 28, 22, 16}, true},                  // 178: scaled down, order kept
      {{58, 58, 58, 58, 58, 58, 58, 58}, {12, 12, 12, 12, 12, 12, 12, 12}, true},
      {{88, 1, 1, 1, 1, 1, 1, 1}, {88, 1, 1, 1, 1, 1, 1, 1}, false},  // 95: fits already
      {{58, 58, 57, 57, 1, 1, 1, 1}, {24, 24, 24, 24, 1, 1, 1, 1}, true},
      {{40, 30, 20, 10}, {40, 30, 20, 10}, false},
  };
  for (const Case& c : cases) {
    Question q{9, "4", "Di algo", {}};
    std::string w = "A";
    // The word grows by one letter per answer (AA, AAA and so on), so no two answers share a
    // spelling and the rules checked below can fail only on points.
    for (int p : c.in) q.answers.push_back({w += "A", {}, p});
    EXPECT_EQ(bank::fitPointsToTotal(q), c.changed);
    std::vector<int> got;
    for (const auto& a : q.answers) got.push_back(a.points);
    EXPECT_EQ(got, c.out);
    EXPECT_TRUE(bank::validateBank(Bank{{q}}).empty()) << joined(bank::validateBank(Bank{{q}}));
  }
}

// --- the rules on a bank built in code ---

TEST(BankRules, SoundQuestionsPass) {
  Question q = goodQuestion();
  EXPECT_TRUE(bank::validateBank(Bank{{q}}).empty()) << joined(bank::validateBank(Bank{{q}}));

  // Ties, 20 accented characters (40 bytes) with a typeable twin, and the widest points.
  q.answers[2].points = 25;
  // The length limit counts characters and not bytes, so this word sits exactly on the limit of
  // 20. The points are now 40 + 25 + 25 + 10 = 100, exactly on the limit for the sum as well.
  q.answers[3] = {"ÁÉÍÓÚÁÉÍÓÚÁÉÍÓÚÁÉÍÓÚ", {"AEIOUAEIOUAEIOUAEIOU"}, 10};
  EXPECT_TRUE(bank::validateBank(Bank{{q}}).empty()) << joined(bank::validateBank(Bank{{q}}));

  // With three other answers at the minimum of 1, the largest value that still fits is 100 - 3 =
  // 97. The id 8 follows the 7 of the other question, as ids must ascend.
  Question wide{8, "90", "Di algo", {{"A", {}, 97}, {"B", {}, 1}, {"C", {}, 1}, {"D", {}, 1}}};
  EXPECT_TRUE(bank::validateBank(Bank{{q, wide}}).empty());
}

// Each case changes a fresh copy of the sound question and names a part of the message it must
// cause. Some changes break further rules too, for example 100 points also push the sum over the
// limit, so the test looks for the expected message among the errors and does not count them.
TEST(BankRules, EachBrokenRuleIsNamedWithTheQuestion) {
  struct Case {
    const char* rule;
    std::function<void(Question&)> breakIt;
    const char* expected;
  };
  // Several values sit just past a limit: 46 in place of 40 makes the sum 101, 21 is one more than
  // the 20 before it, and ten Á with eleven A make 21 characters. The second answer of the sound
  // question is what "answer 2" means in the messages, as they count from 1.
  const std::vector<Case> cases = {
      {"too few answers", [](Question& q) { q.answers.pop_back(); }, "3 answers"},
      {"too many answers",
       [](Question& q) {
         q.answers.clear();
         const char* words[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};
         // Points run from 10 down to 2 and add up to 54, so order and total stay within the rules
         // and only the number of answers is wrong.
         for (int i = 0; i < 9; ++i) q.answers.push_back({words[i], {}, 10 - i});
       },
       "9 answers"},
      {"points zero", [](Question& q) { q.answers[3].points = 0; }, "points 0 not within"},
      {"points 100", [](Question& q) { q.answers[0].points = 100; }, "points 100 not within"},
      {"sum over 100", [](Question& q) { q.answers[0].points = 46; }, "add up to 101"},
      {"not ordered", [](Question& q) { q.answers[3].points = 21; }, "not ordered by points"},
      {"lowercase", [](Question& q) { q.answers[0].forms[1] = "banana"; }, "not in capitals"},
      {"lowercase accent", [](Question& q) { q.answers[1].word = "LIMóN"; }, "not in capitals"},
      {"digit", [](Question& q) { q.answers[3].forms[0] = "MANGO2"; }, "has a digit"},
      {"leading space", [](Question& q) { q.answers[3].forms[0] = " MANGOS"; },
       "starts with a space"},
      {"trailing space", [](Question& q) { q.answers[3].forms[0] = "MANGOS "; },
       "ends with a space"},
      {"double space", [](Question& q) { q.answers[3].forms[0] = "MAN  GOS"; },
       "two spaces in a row"},
      {"tab", [](Question& q) { q.answers[3].forms[0] = "MAN\tGOS"; }, "U+0009"},
      {"no-break space", [](Question& q) { q.answers[3].forms[0] = "MAN\u00A0GOS"; }, "U+00A0"},
      {"21 characters", [](Question& q) { q.answers[3].forms[0] = "ÁÁÁÁÁÁÁÁÁÁAAAAAAAAAAA"; },
       "has 21 characters"},
      {"empty form", [](Question& q) { q.answers[3].forms[0] = ""; }, "empty form"},
      {"eleven forms", [](Question& q) { q.answers[3].forms.assign(11, "X"); },
       "11 alternative forms"},
      {"form twice in one answer", [](Question& q) { q.answers[1].forms[1] = "LIMON"; },
       "\"LIMON\" given twice"},
      {"form shared by two answers", [](Question& q) { q.answers[3].forms[0] = "BANANA"; },
       "\"BANANA\" belongs to both answer 1 and answer 4"},
      {"main word as another's form", [](Question& q) { q.answers[1].forms[0] = "MANGO"; },
       "\"MANGO\" belongs to both answer 2 and answer 4"},
      {"nothing typeable", [](Question& q) { q.answers[3] = {"PINGÜINO", {"PINGÜINOS"}, 10}; },
       "no form can be typed"},
      {"form not UTF-8", [](Question& q) { q.answers[3].forms[0] = "MANG\xC3"; },
       "not valid UTF-8"},
      {"text not UTF-8", [](Question& q) { q.text = "Nombra \xFF"; }, "text is not valid UTF-8"},
      {"empty text", [](Question& q) { q.text.clear(); }, "empty text"},
      {"level with a zero in front", [](Question& q) { q.level = "03"; }, "level tag \"03\""},
      {"level zero", [](Question& q) { q.level = "0"; }, "level tag \"0\""},
      {"level not a number", [](Question& q) { q.level = "3a"; }, "level tag \"3a\""},
      {"level empty", [](Question& q) { q.level = ""; }, "level tag \"\""},
      {"level with a space", [](Question& q) { q.level = " 3"; }, "level tag \" 3\""},
  };
  for (const Case& c : cases) {
    Question q = goodQuestion(7);
    c.breakIt(q);
    const std::vector<std::string> errors = bank::validateBank(Bank{{q}});
    EXPECT_TRUE(anyContains(errors, c.expected)) << c.rule << ":\n" << joined(errors);
    // The id must appear as well, since that is how someone editing the bank finds the question.
    EXPECT_TRUE(anyContains(errors, "question 7")) << c.rule << ":\n" << joined(errors);
  }
}

// Gaps between ids are allowed, as 1, 2, 10 shows. A repeated id and a falling one get different
// messages, and 0 is refused.
TEST(BankRules, IdsAreUniqueAscendingAndPositive) {
  const auto errorsFor = [](std::vector<int> ids) {
    Bank b;
    for (int id : ids) b.questions.push_back(goodQuestion(id));
    return bank::validateBank(b);
  };
  EXPECT_TRUE(errorsFor({1, 2, 10}).empty());
  EXPECT_TRUE(anyContains(errorsFor({1, 2, 2}), "question 2: id used twice"));
  EXPECT_TRUE(anyContains(errorsFor({1, 5, 3}), "question 3: ids not ascending"));
  EXPECT_TRUE(anyContains(errorsFor({0, 1}), "question 0: id must be 1 or more"));
}

// --- reading and writing the document ---

TEST(BankDocument, WritesWhatItReadsInAStableLayout) {
  // Quotes and a backslash have to be escaped on writing and restored on reading, and an answer
  // without forms has to survive the trip too.
  Question odd = goodQuestion(12);
  odd.text = "¿Qué dice \"el jefe\" \\ al llegar?";
  odd.answers[3].forms.clear();
  const Bank b{{goodQuestion(3), odd}};
  const std::string text = bank::writeBank(b);
  const bank::LoadResult back = bank::parseBank(text);
  ASSERT_TRUE(back.ok()) << joined(back.errors);
  EXPECT_EQ(back.bank, b);
  // Writing the parsed bank must give the same text again. The layout check on the bundled file
  // relies on this.
  EXPECT_EQ(bank::writeBank(back.bank), text);
  // One question over a few lines, one answer per line, accents as they are.
  EXPECT_NE(text.find("\n    {\"word\": \"PLÁTANO\", \"points\": 40, \"forms\": [\"PLATANO\", "
                      "\"BANANA\", \"BANANO\", \"CAMBUR\"]},\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\n  {\"id\": 12, \"level\": \"3\", \"text\": "), std::string::npos);
  EXPECT_EQ(bank::writeBank(Bank{}), "{\"questions\": []}\n");
  EXPECT_TRUE(bank::parseBank(bank::writeBank(Bank{})).ok());
}

TEST(BankDocument, BadDocumentsGiveOneClearError) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "not a readable JSON document"},
      {"{\"questions\": [", "not a readable JSON document"},
      {"[1, 2]", "must be an object"},
      {"{}", "missing \"questions\""},
      {"{\"questions\": 5}", "\"questions\" must be a list"},
      {"{\"questions\": [], \"extra\": 1}", "unknown member \"extra\""},
      {"{\"questions\": [7]}", "question at position 1: must be an object"},
  };
  for (const auto& [text, expected] : cases) {
    const bank::LoadResult r = bank::parseBank(text);
    // Exactly one error is expected, so a broken outer shape must not set off further messages
    // about what lies inside it.
    EXPECT_EQ(r.errors.size(), 1u) << text << "\n" << joined(r.errors);
    EXPECT_TRUE(anyContains(r.errors, expected)) << text << "\n" << joined(r.errors);
  }
}

TEST(BankDocument, InvalidUtf8IsPlacedByLineAndQuestion) {
  std::string text = bank::writeBank(Bank{{goodQuestion(3), goodQuestion(9)}});
  // Both questions contain LIMONES, so the search starts at the id of the second one to damage
  // that question and not the first.
  const std::size_t at = text.find("LIMONES", text.find("\"id\": 9"));
  text.replace(at, 1, "\xC0\xAF");  // an overlong '/', refused like any bad sequence
  const bank::LoadResult r = bank::parseBank(text);
  ASSERT_EQ(r.errors.size(), 1u) << joined(r.errors);
  EXPECT_TRUE(anyContains(r.errors, "line 12 (in question 9): text is not valid UTF-8"))
      << joined(r.errors);
}

TEST(BankDocument, MisshapenMembersAreReportedOnceByQuestionId) {
  const std::string good = bank::writeBank(Bank{{goodQuestion(5)}});
  // Returns a copy of the sound document with the first match replaced. It also checks that the
  // match exists, because otherwise a change of layout would leave the document sound and the case
  // would test nothing.
  const auto edited = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    const std::size_t at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return t.replace(at, from.size(), to);
  };
  struct Case {
    std::string text;
    std::string expected;
    std::size_t count;  // a renamed member is also a missing one
  };
  // Where the id can be read, the message names the question by it; with an id of 5.5 it falls
  // back to the position in the list. Renaming a member gives two errors, one for the unknown name
  // and one for the missing one.
  const std::vector<Case> cases = {
      {edited("\"level\": \"3\", ", ""), "question 5: missing \"level\"", 1},
      {edited("\"level\": \"3\"", "\"level\": 3"), "question 5: \"level\" must be text", 1},
      {edited("\"points\": 40", "\"points\": \"40\""), "question 5, answer 1: \"points\" must be",
       1},
      {edited("\"points\": 40", "\"points\": 40.5"), "\"points\" must be a whole number", 1},
      {edited("\"points\": 40", "\"points\": 99999999999"), "\"points\" is out of range", 1},
      {edited("\"points\": 40", "\"point\": 40"), "unknown member \"point\"", 2},
      {edited("\"CAMBUR\"", "7"), "question 5, answer 1: every form must be text", 1},
      {edited("\"id\": 5", "\"id\": 5.5"), "question at position 1: \"id\" must be a whole", 1},
      {edited("\"text\"", "\"texto\""), "question 5: unknown member \"texto\"", 2},
  };
  for (const Case& c : cases) {
    const bank::LoadResult r = bank::parseBank(c.text);
    EXPECT_TRUE(anyContains(r.errors, c.expected)) << c.expected << "\n" << joined(r.errors);
    // The count guards against a member of the wrong shape being reported a second time by the
    // rules on the bank.
    EXPECT_EQ(r.errors.size(), c.count) << joined(r.errors);
  }
  // A missing "forms" is an answer without alternatives, not an error.
  const bank::LoadResult noForms = bank::parseBank(edited(", \"forms\": [\"MANGOS\"]", ""));
  // The answer still passes the rules without forms, since its main word MANGO can be typed as it
  // stands.
  ASSERT_TRUE(noForms.ok()) << joined(noForms.errors);
  EXPECT_TRUE(noForms.bank.questions[0].answers[3].forms.empty());
}

TEST(BankDocument, RuleErrorsOfAParsedBankNameTheQuestion) {
  // 60 + 25 + 20 + 10 = 115 breaks the sum, and id 4 after 8 breaks the order. Both are reported
  // in one pass, and the questions stay in the result even though it has errors.
  Question q = goodQuestion(4);
  q.answers[0].points = 60;
  const bank::LoadResult r = bank::parseBank(bank::writeBank(Bank{{goodQuestion(8), q}}));
  EXPECT_TRUE(anyContains(r.errors, "question 4: points add up to 115")) << joined(r.errors);
  EXPECT_TRUE(anyContains(r.errors, "question 4: ids not ascending")) << joined(r.errors);
  EXPECT_EQ(r.bank.questions.size(), 2u);
}

TEST(BankDocument, UnreadableFileIsAnError) {
  const bank::LoadResult r = bank::loadBankFile("/nonexistent/questions.json");
  // The single error shows that an unreadable file is not also reported as a bad document.
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_TRUE(anyContains(r.errors, "cannot read /nonexistent/questions.json"));
}

// --- the bundled bank ---

class BundledBank : public ::testing::Test {
 protected:
  // Runs once before the first test of this group, so the large file is read and parsed a single
  // time. The raw text is kept beside the parsed bank because the layout test compares against it.
  // Tests only read both, and TearDownTestSuite deletes them.
  static void SetUpTestSuite() {
    std::ifstream in(SONDEO_QUESTIONS_FILE, std::ios::binary);
    if (!in) ADD_FAILURE() << "cannot read " << SONDEO_QUESTIONS_FILE;
    std::ostringstream s;
    s << in.rdbuf();
    text_ = new std::string(s.str());
    loaded_ = new bank::LoadResult(bank::parseBank(*text_));
  }
  static void TearDownTestSuite() {
    delete loaded_;
    delete text_;
  }
  static const Bank& questions() { return loaded_->bank; }
  static std::string* text_;
  static bank::LoadResult* loaded_;
};
std::string* BundledBank::text_ = nullptr;
bank::LoadResult* BundledBank::loaded_ = nullptr;

TEST_F(BundledBank, ObeysEveryRuleAndKeepsItsLayout) {
  ASSERT_TRUE(loaded_->ok()) << joined(loaded_->errors);
  // Compared with == inside EXPECT_TRUE so that a mismatch prints the hint below and not two
  // copies of the whole file.
  EXPECT_TRUE(bank::writeBank(questions()) == *text_)
      << "data/questions.json is not in the layout writeBank produces; "
         "rewrite it with: sondeo-bank merge -o data/questions.json data/questions.json";
}

TEST_F(BundledBank, HasEnoughQuestionsForEveryLevelTag) {
  std::map<std::string, int> byTag;
  for (const Question& q : questions().questions) ++byTag[q.level];
  EXPECT_GE(questions().questions.size(), 240u);
  EXPECT_GE(byTag["1"], 12) << "level 1 draws only questions tagged \"1\"";
  // Looking up a tag that no question has creates it with 0, so a missing tag fails the check like
  // a scarce one.
  for (int tag = 2; tag <= 90; ++tag) {
    EXPECT_GE(byTag[std::to_string(tag)], 2) << "match squares ask by tag; tag " << tag;
  }
}

TEST_F(BundledBank, EveryAnswerCanBeTypedAndEveryAccentHasItsPlainSpelling) {
  // The keyboard has no accent keys, so "LIMÓN" must also be accepted as "LIMON".
  const auto plain = [](const std::string& s) { return bank::plainSpelling(s); };
  for (const Question& q : questions().questions) {
    for (const Answer& a : q.answers) {
      std::vector<std::string> all{a.word};
      all.insert(all.end(), a.forms.begin(), a.forms.end());
      // At least one spelling of the answer must be typeable, or a player could not give it at
      // all.
      EXPECT_TRUE(std::any_of(all.begin(), all.end(), alphabet::isTypeable))
          << "question " << q.id << ": " << a.word;
      for (const std::string& f : all) {
        // A spelling that can be typed needs no twin. Any other must have its plain form in the
        // same answer, as the main word or as one of the forms.
        if (alphabet::isTypeable(f)) continue;
        EXPECT_TRUE(std::find(all.begin(), all.end(), plain(f)) != all.end())
            << "question " << q.id << ", " << a.word << ": " << f << " needs " << plain(f);
      }
    }
  }
}

TEST_F(BundledBank, NoQuestionIsAskedTwice) {
  std::map<std::string, int> seen;
  for (const Question& q : questions().questions) {
    // emplace keeps the first entry when the text is already there, so on a repeat the iterator
    // points to the earlier question and the message can name both ids. Texts count as equal only
    // when they match byte for byte.
    const auto [it, fresh] = seen.emplace(q.text, q.id);
    EXPECT_TRUE(fresh) << "questions " << it->second << " and " << q.id << ": " << q.text;
  }
}

}  // namespace
