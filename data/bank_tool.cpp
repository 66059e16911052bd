// sondeo-bank: checks question bank files and merges several into one, for the people who
// write the questions. The server imports a finished bank with its own command.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "data/bank.h"

namespace {

int usage() {
  std::cerr << "usage: sondeo-bank check FILE...\n"
               "       sondeo-bank merge -o OUT FILE...   (ids ascending, canonical layout)\n";
  return 2;
}

// Loads every file; prints each error with its file name. Returns false when any had errors.
bool loadAll(const std::vector<std::string>& paths, std::vector<bank::Bank>& banks) {
  bool ok = true;
  for (const std::string& path : paths) {
    bank::LoadResult r = bank::loadBankFile(path);
    for (const std::string& e : r.errors) std::cerr << path << ": " << e << "\n";
    ok = ok && r.ok();
    banks.push_back(std::move(r.bank));
  }
  return ok;
}

// Replaces the file whole, so a failed write never leaves half a bank behind.
bool writeFile(const std::string& path, const std::string& text) {
  base::Result<void> written = base::writeFileAtomically(path, text);
  if (!written) std::cerr << written.error().message << "\n";
  return written.ok();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usage();
  const std::string command = args.front();
  args.erase(args.begin());

  if (command == "check") {
    if (args.empty()) return usage();
    std::vector<bank::Bank> banks;
    if (!loadAll(args, banks)) return 1;
    for (std::size_t i = 0; i < args.size(); ++i) {
      std::cout << args[i] << ": " << banks[i].questions.size() << " questions, valid\n";
    }
    return 0;
  }

  if (command == "merge") {
    if (args.size() < 3 || args[0] != "-o") return usage();
    const std::string out = args[1];
    const std::vector<std::string> inputs(args.begin() + 2, args.end());
    std::vector<bank::Bank> banks;
    if (!loadAll(inputs, banks)) return 1;
    bank::Bank merged;
    for (bank::Bank& b : banks) {
      for (bank::Question& q : b.questions) merged.questions.push_back(std::move(q));
    }
    std::stable_sort(merged.questions.begin(), merged.questions.end(),
                     [](const bank::Question& a, const bank::Question& b) { return a.id < b.id; });
    const std::vector<std::string> errors = bank::validateBank(merged);
    for (const std::string& e : errors) std::cerr << "merged: " << e << "\n";
    if (!errors.empty()) return 1;
    if (!writeFile(out, bank::writeBank(merged))) return 1;
    std::cout << out << ": " << merged.questions.size() << " questions\n";
    return 0;
  }

  return usage();
}
