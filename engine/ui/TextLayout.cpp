/*
 * Turns a UTF-8 label into measured lines of styled characters. Parse decodes the bytes, takes out
 * the tags it knows and stamps their style on the characters that remain. Build then moves a pen
 * over those characters and cuts a line whenever the next one would cross the width. The positions
 * in x and the ranges in lines both index chars, so the three must stay in step. No state is
 * carried from one call to the next.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Scripts written without spaces: a line may break before or after any of their characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

bool ParseHexColor(std::string_view hex, glm::vec4& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    // strtol would accept a sign or a leading space and stop quietly at a bad digit, so each digit
    // is checked first.
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    const auto byte = [&](size_t i) {
        return float(std::strtol(std::string(hex.substr(i, 2)).c_str(), nullptr, 16)) / 255.f;
    };
    // Six digits mean full alpha: "FF8000" gives (1, 0.502, 0, 1).
    out = {byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 1.f};
    return true;
}

}  // namespace

std::u32string TextLayout::DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        int length = 0;
        char32_t c = 0;
        if (b0 < 0x80) {
            length = 1;
            c = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            length = 2;
            c = b0 & 0x1F;
        } else if ((b0 & 0xF0) == 0xE0) {
            length = 3;
            c = b0 & 0x0F;
        } else if ((b0 & 0xF8) == 0xF0) {
            length = 4;
            c = b0 & 0x07;
        }
        // A sequence cut off by the end of the string fails here, before any byte past the end is
        // read.
        bool ok = length > 0 && i + size_t(length) <= s.size();
        for (int k = 1; ok && k < length; ++k) {
            const auto b = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((b & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (b & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static const char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
        // Only the lead byte is given up, so decoding picks up again at the very next byte: E2 41
        // becomes U+FFFD and then "A".
        if (!ok) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(c);
        i += size_t(length);
    }
    return out;
}

std::vector<StyledChar> TextLayout::Parse(std::string_view utf8, bool richText) {
    const std::u32string text = DecodeUtf8(utf8);
    std::vector<StyledChar> out;
    out.reserve(text.size());
    std::vector<glm::vec4> colors;
    int bold = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (richText && text[i] == '<') {
            // A "<" with no ">" after it is ordinary text, as in "a < b".
            const size_t close = text.find('>', i);
            if (close != std::u32string::npos) {
                std::string tag;
                bool ascii = true;
                for (size_t k = i + 1; k < close; ++k) {
                    // Narrowing to char could turn another character into a tag's letter, so a tag
                    // with any non-ASCII character is never matched.
                    if (text[k] > 0x7F) ascii = false;
                    tag.push_back(char(text[k]));
                }
                bool known = ascii;
                glm::vec4 c;
                if (!ascii) {
                } else if (tag.rfind("color=#", 0) == 0 &&
                           ParseHexColor(std::string_view(tag).substr(7), c)) {
                    // Colours nest: </color> returns to the one outside it, and with none open it
                    // stays as text.
                    colors.push_back(c);
                } else if (tag == "/color" && !colors.empty()) {
                    colors.pop_back();
                } else if (tag == "b") {
                    ++bold;
                } else if (tag == "/b" && bold > 0) {
                    --bold;
                } else if (tag != "i" && tag != "/i") {
                    known = false;
                }
                if (known) {
                    // The loop's own increment then steps past the ">".
                    i = close;
                    continue;
                }
            }
        }
        StyledChar sc;
        sc.ch = text[i];
        if (!colors.empty()) {
            sc.color = colors.back();
            sc.colored = true;
        }
        sc.bold = bold > 0;
        out.push_back(sc);
    }
    return out;
}

TextLayout TextLayout::Build(std::vector<StyledChar> chars, const GlyphMetrics& m, float fontSize,
                             float maxWidth, float lineSpacing) {
    TextLayout t;
    t.fontSize = fontSize;
    t.ascent = m.ascent() * fontSize;
    t.descent = m.descent() * fontSize;
    t.lineHeight = (m.ascent() - m.descent() + m.lineGap()) * fontSize * lineSpacing;
    t.chars = std::move(chars);
    t.x.assign(t.chars.size(), 0.f);
    if (t.chars.empty()) return t;

    const bool wrap = maxWidth > 0;
    constexpr float kSlack = 1e-3f;  // a line exactly as wide as the box still fits
    size_t lineStart = 0;
    size_t breakAt = 0;  // where the current line may break (0: nowhere yet)
    float pen = 0;

    // Closes the line [lineStart, end) and starts another at next. The two differ only when the
    // character between them, a newline or a swallowed space, belongs to neither line.
    const auto endLine = [&](size_t end, size_t next) {
        size_t last = end;  // trailing spaces neither show nor count
        while (last > lineStart && IsSpace(t.chars[last - 1].ch)) --last;
        const float width =
            last > lineStart ? t.x[last - 1] + m.Advance(t.chars[last - 1].ch) * fontSize : 0.f;
        t.lines.push_back({lineStart, last, width});
        lineStart = next;
        breakAt = 0;
    };

    for (size_t i = 0; i < t.chars.size(); ++i) {
        const char32_t c = t.chars[i].ch;
        if (c == '\n') {
            endLine(i, i + 1);
            pen = 0;
            continue;
        }
        const float advance = m.Advance(c) * fontSize;
        const auto kernAt = [&] { return i > lineStart ? m.Kerning(t.chars[i - 1].ch, c) * fontSize : 0.f; };
        bool swallowed = false;
        // Repeats because the part carried down may itself be too wide with this character. It
        // stops once the character is first on its line, so one wider than the box still gets
        // placed.
        while (wrap && i > lineStart && pen + kernAt() + advance > maxWidth + kSlack) {
            if (IsSpace(c)) {  // the space that would cross the edge ends the line and vanishes
                endLine(i, i + 1);
                pen = 0;
                swallowed = true;
                break;
            }
            const size_t cut = breakAt > lineStart ? breakAt : i;
            // With 5 units per character and a width of 20, "ab cde" overflows at "d" (20 + 5).
            // The cut falls at "c", leaving "ab" with width 10; "c" moves from 15 to 0, the pen
            // from 20 to 5, and "d" lands at 5.
            endLine(cut, cut);
            // When the cut is at i itself, x[i] is not set yet, so the pen stands in and drops to
            // zero.
            const float shift = cut < i ? t.x[cut] : pen;
            for (size_t k = cut; k < i; ++k) t.x[k] -= shift;
            pen -= shift;
        }
        if (swallowed) continue;
        t.x[i] = pen + kernAt();
        pen = t.x[i] + advance;
        // Tested before BreaksAnywhere, whose range also holds the wide space 0x3000.
        if (IsSpace(c)) {
            breakAt = i + 1;
        } else if (BreaksAnywhere(c)) {
            if (i > lineStart) breakAt = std::max(breakAt, i);
            if (i + 1 < t.chars.size() && !IsSpace(t.chars[i + 1].ch)) breakAt = std::max(breakAt, i + 1);
        } else if (i + 1 < t.chars.size() && BreaksAnywhere(t.chars[i + 1].ch)) {
            // The break before the next character must be known now, since its overflow test runs
            // before its own break rules.
            breakAt = std::max(breakAt, i + 1);
        }
    }
    // Closes the last line, which is empty when the text ends in a newline.
    endLine(t.chars.size(), t.chars.size());
    return t;
}

float TextLayout::width() const {
    float w = 0;
    for (const TextLine& l : lines) w = std::max(w, l.width);
    return w;
}

float TextLayout::height() const {
    if (lines.empty()) return 0;
    // Line gap and spacing count only between lines: with ascent 8, descent -2 and a line height
    // of 20, three lines take 2 * 20 + 10 = 50.
    return float(lines.size() - 1) * lineHeight + (ascent - descent);
}

}  // namespace engine
