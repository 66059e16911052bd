/*
 * Turns lines of text into actions on the running game and prints the answers. run reads a line;
 * execute strips its comment, splits off the first word and picks the branch for it; the branches
 * look objects up by name, act on them or write to out_. Errors go to that same stream as lines
 * starting with "error: ", and the script carries on after them: only quit makes execute return
 * false. wait and type are the commands that call for frames.
 */
#include "app/driver.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/log.h"
#include "engine/sound.h"
#include "engine/text_layout.h"
#include "engine/ui.h"
#include "engine/utf8.h"

namespace app {
namespace {

// The result is a view into the caller's characters, so it must not outlive them. '\r' counts as a
// blank, which lets scripts with Windows line ends work.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Splits "word rest of line".
std::pair<std::string_view, std::string_view> firstWord(std::string_view s) {
    s = trim(s);
    std::size_t sp = s.find_first_of(" \t");
    // A lone word gives an empty rest. "input A  b c" gives "input" and "A  b c": blanks inside
    // the rest are kept.
    if (sp == std::string_view::npos) return {s, {}};
    return {s.substr(0, sp), trim(s.substr(sp + 1))};
}

// `has` tells an empty label from no label at all, which the returned string alone cannot. A Text
// wins over an input field on the same object.
std::string labelOf(const engine::GameObject& o, bool& has) {
    if (auto* t = o.getOrNull<engine::Text>()) {
        has = true;
        return t->text;
    }
    if (auto* f = o.getOrNull<engine::InputField>()) {
        has = true;
        return f->text();
    }
    has = false;
    return {};
}

// The layout of the label on an object (a Text, else an input field's text), or nullptr.
const engine::TextLayout* layoutOf(engine::Runtime& rt, const engine::GameObject& o) {
    if (auto* t = o.getOrNull<engine::Text>()) return &rt.textLayout().layout(*t);
    if (auto* f = o.getOrNull<engine::InputField>()) return &rt.textLayout().layout(*f);
    return nullptr;
}

// Every active object named `name`, in tree order.
void collectActive(engine::GameObject& o, std::string_view name, std::vector<engine::GameObject*>& out) {
    // Stopping here also skips the children, so an active object under an inactive parent is not
    // collected.
    if (!o.activeSelf() || o.destroyed()) return;
    if (o.name() == name) out.push_back(&o);
    for (engine::GameObject* c : o.children()) collectActive(*c, name, out);
}

// A number as the other queries print them: the shortest form that reads back the same.
std::string number(float v) {
    // 32 characters are enough for the shortest form of a float; 0.1f prints as 0.1.
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

// One line per value: a text with line breaks shows them as \n.
std::string oneLine(std::string s) {
    std::string out;
    for (char c : s) {
        // A carriage return is dropped, so a Windows line break also shows as a single \n.
        // Backslashes already in the text are not doubled.
        if (c == '\n') out += "\\n";
        else if (c != '\r') out += c;
    }
    return out;
}

}  // namespace

std::string stripComment(std::string_view line) {
    // A '#' inside a word is kept: "get a#b" stays whole, while "press A # go" becomes "press A".
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            line = line.substr(0, i);
            break;
        }
    return std::string(trim(line));
}

void Driver::error(const std::string& message) { out_ << "error: " << message << '\n'; }

// Reports the missing object itself, so callers return on nullptr without printing a second error.
engine::GameObject* Driver::activeObject(std::string_view name) {
    engine::GameObject* o = rt_.scene().findOrNull(name);
    if (!o) error("no active object named \"" + std::string(name) + "\"");
    return o;
}

void Driver::type(std::string_view text) {
    // Each entry: the key's name as written and its name with the letter in capitals.
    // "\b" in the text stands for the delete key.
    std::vector<std::pair<std::string, std::string>> keys;
    auto chars = engine::utf8::chars(text);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // A backslash that is last, or that another character follows, is an ordinary key. The
        // text a\b gives two entries, "a" and TeclaBorrar.
        if (chars[i] == "\\" && i + 1 < chars.size() && chars[i + 1] == "b") {
            keys.emplace_back("TeclaBorrar", "TeclaBorrar");
            ++i;
        } else if (chars[i] == " ") {
            keys.emplace_back("TeclaEspacio", "TeclaEspacio");
        } else {
            keys.emplace_back("Tecla" + chars[i], "Tecla" + engine::utf8::upperSpanish(chars[i]));
        }
    }
    // Each key is looked up only when its turn comes, because the frame run after the previous one
    // may have changed the screen. The first failure ends the typing, and the keys pressed before
    // it keep their effect.
    for (const auto& [key, capital] : keys) {
        // Keys are named by their capital letter: "TeclaA" also types "a".
        engine::GameObject* o = rt_.scene().findOrNull(key);
        if (!o) o = rt_.scene().findOrNull(capital);
        auto* b = o ? o->getOrNull<engine::Button>() : nullptr;
        if (!b) {
            error("no key \"" + key + "\" on this screen");
            return;
        }
        if (!b->press()) {
            error("key \"" + o->name() + (rt_.held(*o) ? "\" is paused" : "\" is not interactable"));
            return;
        }
        // One frame after every key, the last one included, so a send that follows sees it all.
        rt_.runFrame();
    }
}

void Driver::fit(std::string_view name) {
    if (!activeObject(name)) return;
    // Objects made from one template share a name: the answer covers every active one.
    std::vector<engine::GameObject*> found;
    for (engine::GameObject* r : rt_.scene().roots()) collectActive(*r, name, found);
    // The first that does not fit; while all fit, the smallest size.
    std::optional<std::pair<bool, float>> answer;
    for (engine::GameObject* o : found) {
        const engine::TextLayout* l = layoutOf(rt_, *o);
        if (!l) continue;
        // Once an answer says "no" nothing replaces it. Labels that fit at 30 and 24, then one
        // that fails at 18, then one that fits at 12 give "no 18"; without the failing one the
        // answer is "yes 12".
        if (!answer || (answer->first && (!l->fits || l->size < answer->second))) answer = {l->fits, l->size};
    }
    if (!answer) error("\"" + std::string(name) + "\" has no label");
    else out_ << (answer->first ? "yes " : "no ") << number(answer->second) << '\n';
}

// Inactive objects are printed too, with their children, each level two blanks further in. The
// text part is left out when there is no label, and shown as text="" when the label is empty.
void Driver::tree(const engine::GameObject& o, int depth) {
    out_ << std::string(static_cast<std::size_t>(depth) * 2, ' ') << o.name() << " tag=" << o.tag() << ' '
         << (o.activeSelf() ? "active" : "inactive");
    bool has = false;
    std::string label = labelOf(o, has);
    if (has) out_ << " text=\"" << oneLine(label) << '"';
    out_ << '\n';
    for (const engine::GameObject* c : o.children()) tree(*c, depth + 1);
}

bool Driver::execute(std::string_view raw) {
    // cmd and rest below are views into this string, so it has to live until the command is done.
    std::string line = stripComment(raw);
    if (line.empty()) return true;
    auto [cmd, rest] = firstWord(line);
    engine::Scene& scene = rt_.scene();

    if (cmd == "quit") return false;
    if (cmd == "wait") {
        double s = 0;
        auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), s);
        // The whole word must be a number: "1.5s" stops the parse at the s and is refused.
        // from_chars also accepts "inf" and "nan", which the last test keeps away from runFor.
        if (rest.empty() || ec != std::errc() || p != rest.data() + rest.size() || s < 0 || !std::isfinite(s)) {
            error("wait needs a number of seconds, got \"" + std::string(rest) + "\"");
            return true;
        }
        rt_.runFor(s);
    } else if (cmd == "load") {
        if (!rt_.loadSceneNow(rest)) error("no scene named \"" + std::string(rest) + "\"");
    } else if (cmd == "press") {
        engine::GameObject* o = activeObject(rest);
        if (!o) return true;
        auto* b = o->getOrNull<engine::Button>();
        // press() returning false means the button refused; held() only picks the wording of the
        // error.
        if (!b) error("\"" + std::string(rest) + "\" has no button");
        else if (!b->press()) error("\"" + std::string(rest) + (rt_.held(*o) ? "\" is paused" : "\" is not interactable"));
    } else if (cmd == "type") {
        type(rest);
    } else if (cmd == "input") {
        // The name ends at the first blank here, unlike in press or text, where the whole rest is
        // the name. With no text after the name the field is set to an empty string.
        auto [name, text] = firstWord(rest);
        engine::GameObject* o = activeObject(name);
        if (!o) return true;
        auto* f = o->getOrNull<engine::InputField>();
        if (!f) error("\"" + std::string(name) + "\" has no input field");
        else f->setText(std::string(text));
    } else if (cmd == "scene") {
        out_ << scene.name() << '\n';
    } else if (cmd == "text") {
        engine::GameObject* o = activeObject(rest);
        if (!o) return true;
        bool has = false;
        std::string label = labelOf(*o, has);
        if (!has) error("\"" + std::string(rest) + "\" has no text label");
        else out_ << oneLine(label) << '\n';
    } else if (cmd == "fit") {
        fit(rest);
    } else if (cmd == "exists") {
        out_ << (scene.findAnyOrNull(rest) ? "yes" : "no") << '\n';
    } else if (cmd == "active") {
        out_ << (scene.findOrNull(rest) ? "yes" : "no") << '\n';
    } else if (cmd == "interactable") {
        engine::GameObject* o = activeObject(rest);
        if (!o) return true;
        auto* b = o->getOrNull<engine::Button>();
        // Reports the button's own flag and does not ask held(), so a "yes" is no promise that
        // press will succeed.
        if (!b) error("\"" + std::string(rest) + "\" has no button");
        else out_ << (b->interactable ? "yes" : "no") << '\n';
    } else if (cmd == "count") {
        out_ << scene.countWithTag(rest) << '\n';
    } else if (cmd == "get") {
        if (auto v = rt_.fields().get(rest)) out_ << oneLine(*v) << '\n';
        else error("unknown field \"" + std::string(rest) + "\"");
    } else if (cmd == "set") {
        auto [field, value] = firstWord(rest);
        std::string err = rt_.fields().set(field, value);
        // A successful set prints nothing; an empty string from the field table means it worked.
        if (!err.empty()) error(err);
    } else if (cmd == "pref") {
        std::string key(rest);
        // A secret's value must not reach the output. One that is not stored goes to describe()
        // like any other key.
        if (rt_.prefs().isSecret(key) && rt_.prefs().hasKey(key)) out_ << "(secret)\n";
        else out_ << oneLine(rt_.prefs().describe(key)) << '\n';
    } else if (cmd == "log") {
        for (const std::string& l : engine::DebugLog::instance().takeUnread()) out_ << l << '\n';
        // The number of log lines varies, so this closing line tells a reader where the answer
        // stops, even when there were none.
        out_ << "end\n";
    } else if (cmd == "tree") {
        for (const engine::GameObject* r : scene.roots()) tree(*r, 0);
    } else if (cmd == "sound") {
        // Inactive objects are found too, so a sound can be asked about after its object was
        // switched off.
        engine::GameObject* o = scene.findAnyOrNull(rest);
        if (!o) {
            error("no object named \"" + std::string(rest) + "\"");
            return true;
        }
        const engine::SoundSource* last = nullptr;
        for (const engine::SoundSource* s : o->getAll<engine::SoundSource>())
            if (s->lastStartOrder() > 0 && (!last || s->lastStartOrder() > last->lastStartOrder())) last = s;
        out_ << (last ? last->lastStarted() : std::string("none")) << '\n';
    } else if (cmd == "screenshot") {
        if (rest.empty()) {
            error("screenshot needs a file name");
            return true;
        }
        std::string err = rt_.backend().screenshot(rt_, std::string(rest));
        if (!err.empty()) error(err);
    } else {
        error("unknown command \"" + std::string(cmd) + "\"");
    }
    return true;
}

void Driver::run(std::istream& in) {
    std::string line;
    // The quit request is tested before reading, so no further line is taken from the input once
    // the game wants to end.
    while (!rt_.quitRequested() && std::getline(in, line)) {
        bool go = execute(line);
        // Flushed after each command, so a program talking to the driver through a pipe gets its
        // answer before it sends the next line.
        out_.flush();
        if (!go) break;
    }
}

}  // namespace app
