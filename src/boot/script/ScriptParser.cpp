/*
 * Turns script text into a list of commands, or into one error and no commands. ParseScript cuts
 * the text into lines, Tokenize cuts a line into words and quoted texts, and ParseTokens picks the
 * command by its first word and checks its arguments through a LineReader. One error string is
 * shared by all steps on a line: a step that fails fills it and returns false, and the callers
 * pass that straight up. Commands are only parsed here, not run.
 */
#include "boot/script/ScriptParser.hpp"

#include <fmt/format.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "boot/script/PanelPath.hpp"
#include "util/BoundedFile.hpp"
#include "util/BoundedJson.hpp"
#include "util/ShownText.hpp"

namespace {

using CommandKind = ScriptCommand::Kind;

// The quoted flag has to survive the split, since later steps treat "within" and within, or "5"
// and 5, differently.
struct Token {
    std::string text;
    bool quoted = false;
};

// Splits a line into words and "quoted texts" (\" and \\ inside quotes); '#' outside quotes
// ends the line.
bool Tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        // Looked at only where a token would begin, so a '#' in the middle of a word such as
        // shot#1 stays part of it.
        if (c == '#') break;
        Token token;
        if (c == '"') {
            token.quoted = true;
            bool closed = false;
            for (++i; i < line.size(); ++i) {
                // Other backslashes are kept as they are: \n inside quotes stays two characters.
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    // Steps over the backslash and takes the character after it, so an escaped
                    // quote does not close the text.
                    token.text += line[++i];
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    token.text += line[i];
                }
            }
            if (!closed) {
                error = "a quoted text is not closed";
                return false;
            }
            // Refuses "a"b, which would otherwise split into two tokens with no space between
            // them. A '#' may follow directly and starts a comment.
            if (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) && line[i] != '#') {
                error = "a quoted text must be followed by a space";
                return false;
            }
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) token.text += line[i++];
        }
        out.push_back(std::move(token));
    }
    return true;
}

bool ReadNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old value would make a good
    // number fail.
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    // The end check refuses trailing text such as 3s. strtod also reads inf and nan, which
    // isfinite turns down.
    return errno == 0 && end == text.c_str() + text.size() && std::isfinite(value);
}

// Holds the tokens of one line and the caller's error string, which must outlive the reader. The
// checks return true on success and otherwise set the error and return false, so callers can chain
// them with && and stop at the first failure. At, Number and Switch do not check the index: call
// Arguments first.
class LineReader {
public:
    LineReader(std::vector<Token> tokens, std::string& error) : tokens_(std::move(tokens)), error_(error) {}

    size_t Count() const { return tokens_.size(); }
    const Token& At(size_t i) const { return tokens_[i]; }

    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }
    bool Arguments(size_t count, std::string_view usage) {
        if (tokens_.size() == count) return true;
        return Fail(fmt::format("expected \"{}\"", usage));
    }
    bool Number(size_t i, std::string_view what, double low, double high, double& value) {
        if (!ReadNumber(tokens_[i].text, value)) return Fail(fmt::format("{}: \"{}\" is not a number", what, tokens_[i].text));
        // Both limits are allowed values; for a joystick axis -1 and 1 pass and 1.01 does not.
        if (value < low || value > high)
            return Fail(fmt::format("{}: {} is out of range (from {} to {})", what, tokens_[i].text, low, high));
        return true;
    }
    bool Switch(size_t i, bool& on) {
        const std::string& word = tokens_[i].text;
        if (word != "on" && word != "off") return Fail(fmt::format("expected on or off, not \"{}\"", word));
        on = word == "on";
        return true;
    }
    // Drops a trailing "within SECONDS" and keeps its seconds.
    bool Within(double& seconds) {
        // Without an unquoted "within" as the last word but one, the tokens and `seconds` stay as
        // they were. The size test comes first because size() - 2 would wrap around on a shorter
        // list.
        if (tokens_.size() < 2 || tokens_[tokens_.size() - 2].quoted || tokens_[tokens_.size() - 2].text != "within")
            return true;
        // The same limit as kMaxSeconds, which is declared further down; change the two together.
        if (!Number(tokens_.size() - 1, "within", 0.0, 1e6, seconds)) return false;
        // Dropping both tokens lets Arguments count the rest: "press A/B within 5" has four
        // tokens, and the two left match the usage.
        tokens_.resize(tokens_.size() - 2);
        return true;
    }

private:
    std::vector<Token> tokens_;
    std::string& error_;
};

constexpr double kMaxSeconds = 1e6;
constexpr std::size_t kShownErrorBytes = 400;
// Upper limit for both coordinates of a tap.
constexpr double kMaxReference = 100000.0;
// Array indexes in a saved-record pointer have at most this many digits (records hold short lists).
constexpr std::size_t kMaxIndexDigits = 6;

// The first all-digit part of the pointer that is longer than kMaxIndexDigits, or "".
std::string OverlongIndex(std::string_view pointer) {
    std::size_t start = 0;
    while (start < pointer.size()) {
        // Each round covers one part, from its slash to the next one or to the end. In
        // "/Items/1234567" the first part is Items, which is not all digits; the second has 7
        // digits, over the limit of 6, and is returned. Skipping one character at `start` relies
        // on the pointer beginning with a slash, so the pointer syntax must be checked before this
        // is called.
        const std::size_t end = std::min(pointer.find('/', start + 1), pointer.size());
        const std::string_view part = pointer.substr(start + 1, end - start - 1);
        bool digits = !part.empty();
        for (const char c : part) digits = digits && c >= '0' && c <= '9';
        if (digits && part.size() > kMaxIndexDigits) return std::string(part);
        start = end;
    }
    return {};
}

// `error` must be the string the reader was built with, because ParsePanelPath writes to it
// directly and not through Fail.
bool ReadPath(LineReader& r, size_t i, ScriptCommand& c, std::string& error) {
    const auto path = ParsePanelPath(r.At(i).text, error);
    if (!path) return false;
    c.panel = UI_PANELName(path->panel);
    c.node = path->node;
    return true;
}

bool ReadPanelName(LineReader& r, size_t i, std::string_view kind, ScriptCommand& c) {
    const std::string& name = r.At(i).text;
    // Accepted ahead of the lookup, as it is no panel name; PanelProbe::CurrentScreen gives the
    // same word when there is no screen.
    if (name == "none") {
        c.panel = name;
        return true;
    }
    const auto id = ParsePanelName(name);
    // ParsePanelName takes screens and popups alike, so the kind is tested again: a popup's name
    // is refused after "expect screen".
    if (!id || std::string_view(UI_PANELName(*id)).find(kind) == std::string_view::npos)
        return r.Fail(fmt::format("\"{}\" is not the name of a {} (a UI_PANEL member with \"{}\" in its name, or none)",
                                  name, kind == "Screen" ? "screen" : "popup", kind));
    c.panel = name;
    return true;
}

bool ParseExpect(LineReader& r, ScriptCommand& c, std::string& error) {
    if (r.Count() < 2) return r.Fail("expected \"expect screen|popup|text|save ...\"");
    // Must come before the Arguments calls below, whose counts leave out the "within" part.
    if (!r.Within(c.seconds)) return false;
    const std::string what = r.At(1).text;
    if (what == "screen") {
        c.kind = CommandKind::ExpectScreen;
        return r.Arguments(3, "expect screen NAME [within SECONDS]") && ReadPanelName(r, 2, "Screen", c);
    }
    if (what == "popup") {
        c.kind = CommandKind::ExpectPopup;
        return r.Arguments(3, "expect popup NAME [within SECONDS]") && ReadPanelName(r, 2, "Popup", c);
    }
    if (what == "text") {
        c.kind = CommandKind::ExpectText;
        if (!r.Arguments(4, "expect text Panel/Node \"TEXT\" [within SECONDS]") || !ReadPath(r, 2, c, error)) return false;
        // An unquoted word would have passed the count of four, so the quotes are checked on their
        // own.
        if (!r.At(3).quoted) return r.Fail("the text must be in double quotes");
        c.text = r.At(3).text;
        return true;
    }
    if (what == "save") {
        c.kind = CommandKind::ExpectSave;
        if (!r.Arguments(4, "expect save JSON-POINTER VALUE [within SECONDS]")) return false;
        c.text = r.At(2).text;
        try {
            (void)nlohmann::json::json_pointer(c.text);
        } catch (const nlohmann::json::exception&) {
            return r.Fail(fmt::format("\"{}\" is not a JSON pointer (like /User/Money)", c.text));
        }
        // Runs after the pointer syntax check, which OverlongIndex depends on.
        if (const std::string index = OverlongIndex(c.text); !index.empty())
            return r.Fail(fmt::format("index {} in \"{}\" is out of range (at most {} digits)", index, c.text,
                                      kMaxIndexDigits));
        const Token& value = r.At(3);
        // A quoted value is a string; anything else is JSON text (a number, true, false, null, [..]).
        const std::string json = value.quoted ? nlohmann::json(value.text).dump() : value.text;
        nlohmann::json parsed;
        try {
            parsed = util::ParseBoundedJson(json);
        } catch (const nlohmann::json::parse_error& e) {
            // Both failures arrive as the same exception type. It counts as too deep only if the
            // error sits at the very byte where TooDeepAt finds the limit passed; a byte of 0
            // gives no position to compare.
            const bool deep = e.byte != 0 && util::TooDeepAt(json) == e.byte;
            if (deep) return r.Fail(fmt::format("value is nested more than {} levels deep", util::kMaxJsonDepth));
            return r.Fail(fmt::format("value \"{}\" is not JSON (quote a text: \"{}\")", value.text, value.text));
        }
        // Written out again from the parsed value, which drops differences in spelling and gives
        // the compact form ReadSavedMember returns.
        c.value = parsed.dump();
        return true;
    }
    return r.Fail(fmt::format("expect what? \"{}\" (screen, popup, text or save)", what));
}

// In each branch the argument count is checked before any argument is read, because the reader
// does not check indexes. `error` is the reader's own string, handed on for ReadPath.
bool ParseTokens(LineReader& r, ScriptCommand& c, std::string& error) {
    const std::string& verb = r.At(0).text;
    if (r.At(0).quoted) return r.Fail("a line starts with a command, not a quoted text");
    double a = 0.0, b = 0.0, s = 0.0;
    if (verb == "press") {
        c.kind = CommandKind::Press;
        // Within goes first, so that the count of two is right with or without the waiting time.
        return r.Within(c.seconds) && r.Arguments(2, "press Panel/Node [within SECONDS]") && ReadPath(r, 1, c, error);
    }
    if (verb == "tap") {
        c.kind = CommandKind::Tap;
        if (!r.Arguments(3, "tap X Y") || !r.Number(1, "X", 0.0, kMaxReference, a) || !r.Number(2, "Y", 0.0, kMaxReference, b))
            return false;
        c.x = static_cast<float>(a);
        c.y = static_cast<float>(b);
        return true;
    }
    if (verb == "joystick") {
        c.kind = CommandKind::Joystick;
        if (!r.Arguments(4, "joystick X Y SECONDS") || !r.Number(1, "X", -1.0, 1.0, a) || !r.Number(2, "Y", -1.0, 1.0, b) ||
            !r.Number(3, "SECONDS", 0.0, kMaxSeconds, s))
            return false;
        c.x = static_cast<float>(a);
        c.y = static_cast<float>(b);
        c.seconds = s;
        return true;
    }
    if (verb == "autoplay" || verb == "offline") {
        c.kind = verb == "autoplay" ? CommandKind::Autoplay : CommandKind::Offline;
        // The two commands share one form, and `verb` completes the usage text for whichever was
        // written.
        return r.Arguments(2, verb + " on|off") && r.Switch(1, c.on);
    }
    if (verb == "wait") {
        c.kind = CommandKind::Wait;
        return r.Arguments(2, "wait SECONDS") && r.Number(1, "SECONDS", 0.0, kMaxSeconds, c.seconds);
    }
    if (verb == "expect") return ParseExpect(r, c, error);
    if (verb == "screenshot") {
        c.kind = CommandKind::Screenshot;
        if (!r.Arguments(2, "screenshot FILE")) return false;
        c.text = r.At(1).text;
        return true;
    }
    if (verb == "quit") {
        c.kind = CommandKind::Quit;
        return r.Arguments(1, "quit");
    }
    return r.Fail(fmt::format("unknown command \"{}\"", verb));
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

std::optional<ScriptCommand> ParseScriptLine(std::string_view line, int number, std::string& error) {
    std::vector<Token> tokens;
    if (!Tokenize(line, tokens, error)) return std::nullopt;
    if (tokens.empty()) {
        // No command with an empty error means a blank or comment-only line; ParseScript relies on
        // this to tell it from a failure.
        error.clear();
        return std::nullopt;
    }
    ScriptCommand command;
    command.line = number;
    // Taken from the whole line, so a comment after the command is kept in the source text.
    command.source = std::string(Trim(line));
    LineReader reader(std::move(tokens), error);
    if (!ParseTokens(reader, command, error)) {
        error = util::ShownText(error, kShownErrorBytes);  // values quoted back are cut
        return std::nullopt;
    }
    return command;
}

ScriptParseResult ParseScript(std::string_view text) {
    ScriptParseResult result;
    if (text.size() > kMaxScriptBytes) {
        result.error = fmt::format("is larger than {} bytes", kMaxScriptBytes);
        return result;
    }
    int number = 0;
    size_t start = 0;
    // The <= lets a start equal to the size through, which covers empty text and the empty line
    // after a final newline; such a line is numbered but gives no command. For "a\nb" the starts
    // are 0 and 2, then 4 is past the size of 3 and the loop ends.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        // Lines ending in \r\n lose the \r before the length check, so it does not count towards
        // the limit.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++number;
        if (line.size() > kMaxLineBytes) {
            result.commands.clear();
            result.error = fmt::format("line {}: is longer than {} bytes", number, kMaxLineBytes);
            return result;
        }
        std::string error;
        if (auto command = ParseScriptLine(line, number, error)) {
            result.commands.push_back(std::move(*command));
        } else if (!error.empty()) {
            // Commands already read are thrown away, so a script with a bad line yields none of
            // them.
            result.commands.clear();
            result.error = fmt::format("line {}: {}: {}", number, error, util::ShownText(Trim(line)));
            return result;
        }
        start = end + 1;
    }
    return result;
}

ScriptParseResult LoadScript(const std::filesystem::path& file) {
    const std::string name = util::ShownText(file.string());
    std::error_code ec;
    // The overload with `ec` does not throw. If the query itself fails it returns false, and the
    // read below reports the problem.
    if (std::filesystem::is_directory(file, ec)) return {{}, name + ": cannot be read"};
    // A pipe or device may stand in for the file; no more than the bound is read from it.
    std::string text;
    const std::string problem = util::ReadBoundedFile(file, kMaxScriptBytes, util::FileKind::Any, text);
    // Every problem text that begins with "cannot" is shortened to one message; others, such as a
    // size problem, are passed on as worded.
    if (problem.starts_with("cannot")) return {{}, name + ": cannot be read"};
    if (!problem.empty()) return {{}, name + ": " + problem};
    ScriptParseResult result = ParseScript(text);
    // Puts the file name before an error that already carries its line number.
    if (!result.error.empty()) result.error = name + ": " + result.error;
    return result;
}
