/*
 * Turns label markup into a flat list of styled runs in one pass. parseRichText looks for
 * brackets, asks parseTag whether the text between them is a tag, and on a match ends the current
 * run and pushes or pops a stack of open tags. The style of a run is rebuilt from that stack. Runs
 * are views, so the source text must outlive them.
 */
#include "runtime/ui/RichText.hpp"

#include <cstdlib>
#include <optional>
#include <string>

namespace rt {

namespace {

constexpr float kMaxTagSize = 2000.0f;  // larger sizes are typing errors, shown as text

enum class TagKind { Bold, Color, Size };

struct Tag {
    TagKind kind;
    bool closing = false;
    glm::vec4 color{1.0f};
    float size = 0.0f;
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<glm::vec4> parseHexColor(std::string_view s) {
    if (s.size() != 7 && s.size() != 9) return std::nullopt;
    if (s[0] != '#') return std::nullopt;
    // Alpha starts at 1 so that the six-digit form, which fills only three channels, comes out
    // opaque.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        const int hi = hexDigit(s[1 + i * 2]);
        const int lo = hexDigit(s[2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // The pair "80" gives 8 * 16 + 0 = 128, which becomes about 0.502.
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return glm::vec4(channels[0], channels[1], channels[2], channels[3]);
}

// Checking the characters first keeps out forms strtof would accept, such as signs, exponents and
// leading spaces. "12.5" passes; ".5", "5." and "1.2.3" do not.
std::optional<float> parseSize(std::string_view s) {
    if (s.empty() || s.size() > 8) return std::nullopt;
    int dots = 0;
    for (char c : s) {
        if (c == '.') {
            ++dots;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
    }
    if (dots > 1 || s.front() == '.' || s.back() == '.') return std::nullopt;
    // strtof needs a terminated string, which a view does not promise, hence the copy.
    const float v = std::strtof(std::string(s).c_str(), nullptr);
    if (v <= 0.0f || v > kMaxTagSize) return std::nullopt;
    return v;
}

// The tag spelled by `body` (the text between '<' and '>'), if it is one.
std::optional<Tag> parseTag(std::string_view body) {
    Tag tag{TagKind::Bold};
    if (!body.empty() && body[0] == '/') {
        body.remove_prefix(1);
        if (body == "b") return Tag{TagKind::Bold, true};
        if (body == "color") return Tag{TagKind::Color, true};
        if (body == "size") return Tag{TagKind::Size, true};
        return std::nullopt;
    }
    if (body == "b") return tag;
    constexpr std::string_view kColor = "color=";
    constexpr std::string_view kSize = "size=";
    if (body.substr(0, kColor.size()) == kColor) {
        const auto color = parseHexColor(body.substr(kColor.size()));
        if (!color) return std::nullopt;
        tag.kind = TagKind::Color;
        tag.color = *color;
        return tag;
    }
    if (body.substr(0, kSize.size()) == kSize) {
        const auto size = parseSize(body.substr(kSize.size()));
        if (!size) return std::nullopt;
        tag.kind = TagKind::Size;
        tag.size = *size;
        return tag;
    }
    return std::nullopt;
}

}  // namespace

void plainText(std::string_view text, std::vector<TextRun>& out) {
    out.clear();
    if (!text.empty()) out.push_back(TextRun{text});
}

void parseRichText(std::string_view text, std::vector<TextRun>& out) {
    out.clear();
    std::vector<Tag> open;  // innermost last
    // Later tags overwrite earlier ones, so the innermost colour and size win, while bold holds as
    // long as one bold tag is open.
    auto style = [&open] {
        TextRun run;
        for (const Tag& t : open) {
            if (t.kind == TagKind::Bold) run.bold = true;
            if (t.kind == TagKind::Color) {
                run.hasColor = true;
                run.color = t.color;
            }
            if (t.kind == TagKind::Size) run.size = t.size;
        }
        return run;
    };
    size_t runStart = 0;
    auto flush = [&](size_t end) {
        // Adjacent tags have nothing between them and must not produce an empty run.
        if (end <= runStart) return;
        TextRun run = style();
        run.text = text.substr(runStart, end - runStart);
        out.push_back(run);
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const size_t close = text.find('>', i + 1);
        const size_t nextOpen = text.find('<', i + 1);
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            ++i;  // a lone '<' is text
            continue;
        }
        const std::optional<Tag> tag = parseTag(text.substr(i + 1, close - i - 1));
        bool applied = false;
        if (tag && !tag->closing) {
            // The flush has to come before the stack changes, because the text up to here still
            // carries the old style.
            flush(i);
            open.push_back(*tag);
            applied = true;
        } else if (tag) {
            // Closes the innermost open tag of its kind only when that is the innermost tag.
            if (!open.empty() && open.back().kind == tag->kind) {
                flush(i);
                open.pop_back();
                applied = true;
            }
        }
        if (applied) {
            // Moving runStart past the tag leaves its characters out of the output. A rejected tag
            // does not move it, so its text stays in the current run.
            runStart = close + 1;
            i = close + 1;
        } else {
            ++i;
        }
    }
    flush(text.size());
}

}  // namespace rt
