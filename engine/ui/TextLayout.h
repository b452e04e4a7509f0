#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Measures of a typeface in em units (1 = the font size).
class GlyphMetrics {
public:
    virtual ~GlyphMetrics() = default;
    virtual float Advance(char32_t c) const = 0;
    virtual float Kerning(char32_t, char32_t) const { return 0; }
    virtual float ascent() const = 0;   // above the baseline, positive
    virtual float descent() const = 0;  // below the baseline, negative
    virtual float lineGap() const = 0;
};

// A character with the style rich-text tags gave it.
struct StyledChar {
    char32_t ch = 0;
    glm::vec4 color{1.f};
    bool colored = false;  // a <color> tag chose `color`; else the text's own colour applies
    bool bold = false;
};

// One line: the characters [begin, end) (trailing spaces left out) and its width.
struct TextLine {
    size_t begin = 0, end = 0;
    float width = 0;
};

// Text broken into lines at "\n" and, with a width to keep to, before the first character that
// would cross it: after the last space or next to a CJK character when the line has one, else
// inside the word. A space where a line breaks is dropped.
class TextLayout {
public:
    std::vector<StyledChar> chars;
    std::vector<float> x;  // each character's pen position from the start of its line
    std::vector<TextLine> lines;
    float fontSize = 0;
    float lineHeight = 0;  // baseline to baseline
    float ascent = 0;      // in the font size's units
    float descent = 0;

    float width() const;   // the widest line
    float height() const;  // from the first line's ascent to the last line's descent

    // maxWidth <= 0 keeps every line whole.
    static TextLayout Build(std::vector<StyledChar> chars, const GlyphMetrics& metrics, float fontSize,
                            float maxWidth, float lineSpacing = 1);

    // Undecodable bytes become U+FFFD, one per bad byte.
    static std::u32string DecodeUtf8(std::string_view utf8);
    // With richText, <color=#RRGGBB> / <color=#RRGGBBAA> ... </color> and <b> ... </b> style the
    // characters and <i> ... </i> is dropped; a tag that does not parse stays as text.
    static std::vector<StyledChar> Parse(std::string_view utf8, bool richText);
};

}  // namespace engine
