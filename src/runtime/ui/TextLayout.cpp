/*
 * Decodes styled runs into characters, breaks them into lines and places a rectangle for each
 * glyph that has a picture. layoutText makes its passes over working lists kept in the block:
 * characters with resolved size and colour, then line ranges with their widths, then positions
 * once the total height is known. The same advance function serves breaking and placing, so
 * measured widths match the steps of the pen.
 */
#include "runtime/ui/TextLayout.hpp"

#include <algorithm>
#include <cmath>
#include <glm/vec3.hpp>

#include "runtime/ui/FontSource.hpp"

namespace rt {

namespace {
using Char = TextBlock::Char;
using Line = TextBlock::Line;

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The width of a digit's cell at one size, kept for the size met last (a text rarely mixes sizes).
class DigitCells {
public:
    float width(FontSource& font, int pixelSize, bool bold) {
        // layoutText asks for sizes of at least 1, so the initial 0 never matches and the first
        // call measures.
        if (pixelSize != pixelSize_ || bold != bold_) {
            pixelSize_ = pixelSize;
            bold_ = bold;
            width_ = 0.0f;
            for (char32_t d = U'0'; d <= U'9'; ++d) width_ = std::max(width_, font.glyph(d, pixelSize, bold).advance);
        }
        return width_;
    }

private:
    int pixelSize_ = 0;
    bool bold_ = false;
    float width_ = 0.0f;
};
}  // namespace

// The lead byte tells how many continuation bytes follow, each adding six bits: E2 82 AC builds
// 0x2, 0x82, then 0x20AC. The caller must pass i below text.size(). Each path moves i forward,
// which is what ends the decoding loop in layoutText.
char32_t nextCodepoint(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++i;
        return U'\uFFFD';
    }
    // A sequence cut off by the end of the text uses up the rest and yields one replacement
    // character.
    if (i + static_cast<size_t>(extra) >= text.size()) {
        i = text.size();
        return U'\uFFFD';
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = byte(i + static_cast<size_t>(k));
        if ((c & 0xC0) != 0x80) {
            // Stops on the offending byte instead of skipping it, since it may start the next
            // character.
            i += static_cast<size_t>(k);
            return U'\uFFFD';
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

void layoutText(FontSource& font, const std::vector<TextRun>& runs, const TextStyle& style, glm::vec2 box,
                TextBlock& out) {
    out.glyphs.clear();
    out.size = glm::vec2(0.0f);
    out.lines = 0;
    const int basePixels = std::max(1, static_cast<int>(std::lround(style.pixelSize)));

    std::vector<Char>& chars = out.chars;
    chars.clear();
    for (const TextRun& run : runs) {
        const int px = run.size > 0.0f ? std::max(1, static_cast<int>(std::lround(run.size * style.scale))) : basePixels;
        // A tagged colour keeps its own RGB but is multiplied by the label's alpha, so fading the
        // label fades it too: 0.8 under 0.5 gives 0.4.
        const glm::vec4 color = run.hasColor ? glm::vec4(glm::vec3(run.color), run.color.w * style.color.w) : style.color;
        for (size_t i = 0; i < run.text.size();) chars.push_back({nextCodepoint(run.text, i), px, run.bold, color});
    }

    // Digits sit in cells as wide as the widest digit, their picture centred, and are not kerned:
    // a count, a timer or a level keeps its width and its place as its digits change.
    DigitCells cells;
    auto advanceOf = [&](size_t k) {
        const Char& c = chars[k];
        if (isDigit(c.codepoint)) return cells.width(font, c.pixelSize, c.bold);
        float a = font.glyph(c.codepoint, c.pixelSize, c.bold).advance;
        // Kerning is folded into the left character's advance, and only between neighbours of the
        // same size and weight.
        if (k + 1 < chars.size() && chars[k + 1].pixelSize == c.pixelSize && chars[k + 1].bold == c.bold &&
            !isDigit(chars[k + 1].codepoint))
            a += font.kerning(c.codepoint, chars[k + 1].codepoint, c.pixelSize, c.bold);
        return a;
    };

    // --- line breaking ---
    std::vector<Line>& lines = out.lineList;
    lines.clear();
    Line line;
    size_t lastSpace = SIZE_MAX;
    float widthAtSpace = 0.0f;
    for (size_t k = 0; k < chars.size(); ++k) {
        if (chars[k].codepoint == U'\n') {
            line.end = k;
            lines.push_back(line);
            // The newline belongs to neither line, so a text ending in one gets a last empty line.
            line = Line{k + 1, k + 1, 0.0f};
            lastSpace = SIZE_MAX;
            continue;
        }
        const float a = advanceOf(k);
        // A space may run past the edge without causing a break. Requiring k > line.begin leaves
        // at least one character on each wrapped line, even in a box narrower than a glyph.
        if (style.wrap && line.width + a > box.x && k > line.begin && chars[k].codepoint != U' ') {
            if (lastSpace != SIZE_MAX) {
                // Break at the last space; the space itself is dropped.
                lines.push_back(Line{line.begin, lastSpace, widthAtSpace});
                line.begin = lastSpace + 1;
                line.width = 0.0f;
                // The characters after the space move to the new line, so their widths are summed
                // again; character k is added further down.
                for (size_t j = line.begin; j < k; ++j) line.width += advanceOf(j);
            } else {
                line.end = k;
                lines.push_back(line);
                line = Line{k, k, 0.0f};
            }
            lastSpace = SIZE_MAX;
        }
        if (chars[k].codepoint == U' ') {
            lastSpace = k;
            // Taken before the space is added, so a dropped space does not count in the line's
            // width or shift its alignment.
            widthAtSpace = line.width;
        }
        line.width += a;
    }
    line.end = chars.size();
    lines.push_back(line);

    // --- placing ---
    float total = 0.0f;
    for (size_t l = 0; l < lines.size(); ++l) {
        float h = 0.0f, asc = 0.0f;
        for (size_t k = lines[l].begin; k < lines[l].end; ++k) {
            h = std::max(h, font.lineHeight(chars[k].pixelSize, chars[k].bold));
            asc = std::max(asc, font.ascent(chars[k].pixelSize, chars[k].bold));
        }
        // An empty line has nothing to measure and takes the label's regular metrics, which keeps
        // blank lines and empty text at full height.
        if (h == 0.0f) {
            h = font.lineHeight(basePixels, false);
            asc = font.ascent(basePixels, false);
        }
        // Spacing stretches the step to the next line, so the last line is left out: three lines
        // of 50 at 1.2 total 170.
        lines[l].height = h * (l + 1 < lines.size() ? style.lineSpacing : 1.0f);
        lines[l].ascent = asc;
        total += lines[l].height;
        out.size.x = std::max(out.size.x, lines[l].width);
    }
    out.size.y = total;
    out.lines = static_cast<int>(lines.size());

    float y = 0.0f;
    if (style.vAlign == Label::VAlign::Middle) y = (box.y - total) * 0.5f;
    if (style.vAlign == Label::VAlign::Bottom) y = box.y - total;
    for (size_t l = 0; l < lines.size(); ++l) {
        float x = 0.0f;
        if (style.hAlign == Label::HAlign::Center) x = (box.x - lines[l].width) * 0.5f;
        if (style.hAlign == Label::HAlign::Right) x = box.x - lines[l].width;
        x = std::round(x);
        // y keeps its fraction, so rounding errors do not add up from line to line.
        const float top = std::round(y);
        for (size_t k = lines[l].begin; k < lines[l].end; ++k) {
            const Char& c = chars[k];
            const GlyphInfo& g = font.glyph(c.codepoint, c.pixelSize, c.bold);
            if (g.size.x > 0.0f && g.size.y > 0.0f) {
                // A digit 10 wide in a cell of 14 is shifted by 2.
                const float inCell = isDigit(c.codepoint) ? std::round((advanceOf(k) - g.advance) * 0.5f) : 0.0f;
                PlacedGlyph p;
                // Smaller glyphs are lowered by the difference in ascent so that baselines meet:
                // 25 on a line of 40 moves down 15.
                p.min = {x + inCell + g.offset.x, top + lines[l].ascent - font.ascent(c.pixelSize, c.bold) + g.offset.y};
                p.max = p.min + g.size;
                p.uvMin = g.uvMin;
                p.uvMax = g.uvMax;
                p.texture = g.texture;
                p.color = c.color;
                out.glyphs.push_back(p);
            }
            x += advanceOf(k);
        }
        y += lines[l].height;
    }
}

}  // namespace rt
