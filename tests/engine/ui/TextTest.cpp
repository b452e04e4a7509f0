/*
 * Covers text from raw bytes to drawn glyphs: decoding UTF-8, breaking lines, reading rich text
 * tags, and labels measured and drawn with the installed font. Decoding, line breaking and tags
 * are tested without a world or font, using made-up metrics with round numbers. The label tests
 * take the default font and derive their expectations from its metrics, so they do not depend on
 * exact glyph widths. The last tests check what happens when no usable font is found.
 */
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace {

using engine::Object;
using engine::StyledChar;
using engine::Text;
using engine::TextLayout;

// Encodes characters back to bytes so that results can be compared with, and printed as, ordinary
// strings. It expects valid code points and does not check for surrogates.
std::string Utf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            // Each following byte carries six bits, and the first byte holds what is left plus a
            // marker for the length. U+00E9 gives 3 above the low six bits and 0x29 in them, so
            // the bytes are C3 A9.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Three bytes cover Chinese characters: U+4E2D splits into 4, 0x38 and 0x2D and
            // becomes E4 B8 AD.
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// ---- UTF-8 ----

struct Utf8Case {
    const char* name;
    const char* bytes;
    // The expected result; U+FFFD stands for a byte that could not be decoded.
    std::u32string chars;
};
void PrintTo(const Utf8Case& c, std::ostream* os) {
    *os << c.name;
}

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, DecodesCharactersAndReplacesBadBytes) {
    EXPECT_EQ(TextLayout::DecodeUtf8(GetParam().bytes), GetParam().chars);
}

// Bad input gives one U+FFFD per byte, not one per sequence: the cut-off pair gives two and the
// encoded surrogate three. In StrayByte the literal is split because a hex escape takes every hex
// digit that follows, and the letter b is one.
INSTANTIATE_TEST_SUITE_P(Bytes, Utf8Test,
                         ::testing::Values(Utf8Case{"Ascii", "Ab", U"Ab"},
                                           Utf8Case{"TwoBytes", "\xC3\xA9", U"\u00E9"},
                                           Utf8Case{"Chinese", "\xE4\xB8\xAD\xE6\x96\x87", U"\u4E2D\u6587"},
                                           Utf8Case{"FourBytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
                                           Utf8Case{"Truncated", "\xE4\xB8", U"\uFFFD\uFFFD"},
                                           Utf8Case{"Overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
                                           Utf8Case{"Surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
                                           Utf8Case{"StrayByte",
                                                    "a\xFF"
                                                    "b",
                                                    U"a\uFFFDb"}));

// ---- Line breaking, with every character half an em wide (10 units at size 20) ----

class HalfEmMetrics : public engine::GlyphMetrics {
public:
    // The newline is given no width, so it cannot push a line over the limit.
    float Advance(char32_t c) const override { return c == '\n' ? 0.f : 0.5f; }
    float ascent() const override { return 0.8f; }
    // Negative because it lies below the baseline. Ascent minus descent is one em, so with no gap
    // each line is 20 high at size 20.
    float descent() const override { return -0.2f; }
    float lineGap() const override { return 0; }
};

struct BreakCase {
    const char* name;
    const char* text;
    float width;  // 0: no wrapping
    std::vector<std::string> lines;
};
void PrintTo(const BreakCase& c, std::ostream* os) {
    *os << c.name;
}

class LineBreakTest : public ::testing::TestWithParam<BreakCase> {};

// Builds the layout without rich text and rebuilds each line's text from its range of characters.
// Widths are checked against the character count, which also proves that a space dropped at a
// break is not measured.
TEST_P(LineBreakTest, BreaksWhereTheRulesSay) {
    const BreakCase& c = GetParam();
    const TextLayout t = TextLayout::Build(TextLayout::Parse(c.text, false), HalfEmMetrics(), 20, c.width);
    std::vector<std::string> lines;
    for (const auto& line : t.lines) {
        std::u32string s;
        // The range is half open: end is one past the last character, and begin equals end for an
        // empty line.
        for (size_t i = line.begin; i < line.end; ++i) s += t.chars[i].ch;
        lines.push_back(Utf8(s));
        EXPECT_FLOAT_EQ(line.width, 10.f * float(s.size())) << Utf8(s);
        // A width of 0 turns wrapping off, so there is no limit to check.
        if (c.width > 0) {
            EXPECT_LE(line.width, c.width);
        }
    }
    EXPECT_EQ(lines, c.lines);
    // Empty lines count towards the height like any other, while empty text has no lines and a
    // height of 0.
    EXPECT_FLOAT_EQ(t.height(), 20.f * float(c.lines.size()));
}

// A limit of 35 holds three characters of 10, so "abcdefgh" is cut into 3, 3 and 2. In
// LatinRunKeepsTogether "abc" is 30 wide, too much for 25, so it breaks inside and the rest shares
// its line with the Chinese character. A newline at the end opens one more, empty line.
INSTANTIATE_TEST_SUITE_P(
    Texts, LineBreakTest,
    ::testing::Values(BreakCase{"WrapsAtSpaces", "ab cd ef", 55, {"ab cd", "ef"}},
                      BreakCase{"WordMovesDown", "hello world", 60, {"hello", "world"}},
                      BreakCase{"SpaceAtTheEdgeVanishes", "abcd efgh", 45, {"abcd", "efgh"}},
                      BreakCase{"LongWordBreaksInside", "abcdefgh", 35, {"abc", "def", "gh"}},
                      BreakCase{"ExactFit", "abcd", 40, {"abcd"}},
                      BreakCase{"ChineseBreaksAnywhere", "中文字体测试", 25, {"中文", "字体", "测试"}},
                      BreakCase{"ChineseAfterLatin", "ab中文", 35, {"ab中", "文"}},
                      BreakCase{"LatinRunKeepsTogether", "abc中", 25, {"ab", "c中"}},
                      BreakCase{"NewLines", "a\n\nb", 0, {"a", "", "b"}},
                      BreakCase{"TrailingNewLine", "a\n", 0, {"a", ""}},
                      BreakCase{"NoWrapping", "ab cd ef", 0, {"ab cd ef"}}, BreakCase{"Empty", "", 100, {}}));

// ---- Rich text ----

TEST(RichTextTest, ColourAndBoldTagsStyleTheCharacters) {
    const auto chars = TextLayout::Parse("<color=#00DBFF>a<b>b</b></color>c<color=#FFDB6B80>d</color>", true);
    // Tags leave no characters behind, so only the four letters remain. The assertion guards the
    // indexing below.
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_EQ(chars[0].ch, U'a');
    EXPECT_TRUE(chars[0].colored);
    // Each pair of hex digits is one channel out of 255: DB is 219.
    EXPECT_NEAR(chars[0].color.g, 219 / 255.f, 1e-6);
    EXPECT_EQ(chars[0].color.b, 1);
    EXPECT_FALSE(chars[0].bold);
    // The bold tag sits inside the colour tag, and b carries both styles.
    EXPECT_TRUE(chars[1].bold && chars[1].colored);
    EXPECT_FALSE(chars[2].colored || chars[2].bold);
    // Eight digits set the alpha as well: 80 is 128 of 255. With six digits the colour has no
    // alpha of its own.
    EXPECT_NEAR(chars[3].color.a, 128 / 255.f, 1e-6);
}

struct LiteralCase {
    const char* name;
    const char* text;
    bool rich;
    const char* shown;
};
void PrintTo(const LiteralCase& c, std::ostream* os) {
    *os << c.name;
}

class RichTextLiteralTest : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(RichTextLiteralTest, ShowsWhatIsNotATag) {
    std::u32string shown;
    for (const StyledChar& c : TextLayout::Parse(GetParam().text, GetParam().rich)) shown += c.ch;
    EXPECT_EQ(Utf8(shown), GetParam().shown);
}

// An italic tag is recognised and removed without changing the style. A malformed colour, a lone
// bracket and an unclosed tag stay in the text as typed, and with rich text off even valid tags
// do.
INSTANTIATE_TEST_SUITE_P(Texts, RichTextLiteralTest,
                         ::testing::Values(LiteralCase{"ItalicDropped", "a<i>b</i>", true, "ab"},
                                           LiteralCase{"BadColour", "<color=#12>a", true, "<color=#12>a"},
                                           LiteralCase{"NotATag", "1 < 2 > 0", true, "1 < 2 > 0"},
                                           LiteralCase{"Unclosed", "a<b", true, "a<b"},
                                           LiteralCase{"RichTextOff", "<b>x</b>", false, "<b>x</b>"}));

// ---- Labels in the real font ----

class TextLabelTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        font = engine::Font::Default();
        // If no font is found, the fixture fails here and the test body is not run.
        ASSERT_TRUE(font->valid()) << "install the Debian package fonts-wqy-microhei";
        root = MakeCanvas("UIRoot");
        label = MakeNode(root, "Label", {0, 0}, {600, 300})->AddComponent<Text>();
        label->fontSize = 60;
    }
    // Draws anew on every call, so the quads reflect the label's current text and style.
    std::vector<engine::UiQuad> LabelQuads() { return QuadsOf(Draw(), label->gameObject()); }
    std::shared_ptr<engine::Font> font;
    Object* root = nullptr;
    Text* label = nullptr;
};

TEST_F(TextLabelTest, FontCoversChineseAndMeasuresWithoutAWindow) {
    EXPECT_TRUE(font->HasGlyph(U'中') && font->HasGlyph(U'币') && font->HasGlyph(U'A'));
    label->text = "中文";
    // Advance is in ems, so it is multiplied by the font size of 60 and by the two characters.
    EXPECT_NEAR(label->preferredWidth(), 2 * 60 * font->Advance(U'中'), 1e-3);
    EXPECT_GT(label->preferredWidth(), 60);
    label->text = "中文\n中";
    // The explicit newline breaks the line although the text would fit the 600 wide rect.
    EXPECT_EQ(label->lineCount(), 2);
}

TEST_F(TextLabelTest, TextChangesShowInTheDrawList) {
    label->text = "中文";
    auto quads = LabelQuads();
    ASSERT_EQ(quads.size(), 2u);
    // The texture number is an index into the draw list's textures, so it must not be negative
    // before it is used below.
    EXPECT_GE(quads[0].texture, 0);
    EXPECT_NE(Draw().textures[size_t(quads[0].texture)].glyphs, nullptr);
    label->text = "中 文字";  // a space draws nothing
    EXPECT_EQ(LabelQuads().size(), 3u);
    label->color = {1, 0, 0, 1};
    label->text = "<color=#00FF00>绿</color>红";
    quads = LabelQuads();
    ASSERT_EQ(quads.size(), 2u);
    // The tag's colour replaces the label's own, and the character after the closing tag gets the
    // label's red again.
    EXPECT_EQ(quads[0].color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(quads[1].color, glm::vec4(1, 0, 0, 1));
    label->fontStyle = engine::FontStyle::Bold;
    // Bold draws each glyph twice, so two characters give four quads.
    EXPECT_EQ(LabelQuads().size(), 4u);
    label->text = "";
    EXPECT_TRUE(LabelQuads().empty());
}

TEST_F(TextLabelTest, WrapsChineseWithinTheRect) {
    label->text = "中文字体测试你好战斗金币";  // twelve characters
    label->gameObject()->GetComponent<engine::RectTransform>()->setSizeDelta({200, 600});
    const float advance = 60 * font->Advance(U'中');
    // Whole characters per line: if a glyph were 60 wide, 200 would hold 3.
    const int perLine = int(std::floor(200 / advance));
    ASSERT_GT(perLine, 0);
    // Division rounded up: with 3 per line, (12 + 2) / 3 gives 4 lines.
    EXPECT_EQ(label->lineCount(), (12 + perLine - 1) / perLine);
    // The small margin allows for rounding in the summed advances.
    for (const auto& line : label->layout().lines) EXPECT_LE(line.width, 200 + 1e-3);
    label->horizontalWrap = false;
    // With wrapping off the rect's width no longer matters and everything stays on one line.
    EXPECT_EQ(label->lineCount(), 1);
}

TEST_F(TextLabelTest, BestFitPicksTheLargestSizeThatFits) {
    label->text = "中文字体";
    label->horizontalWrap = false;
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 10;
    label->resizeTextMaxSize = 200;
    label->gameObject()->GetComponent<engine::RectTransform>()->setSizeDelta({200, 300});
    // The largest whole size at which four characters fit in 200: with an advance of one em that
    // would be 50.
    const int byWidth = int(std::floor(200 / (4 * font->Advance(U'中'))));
    // Descent is negative, so subtracting it gives the full height of a line in ems.
    const int byHeight = int(std::floor(300 / (font->ascent() - font->descent())));
    // Both limits have to hold, so the smaller one wins. The comparison needs the result to lie
    // between the minimum of 10 and the maximum of 200.
    EXPECT_EQ(label->shownFontSize(), std::min(byWidth, byHeight));
    label->resizeTextMaxSize = 20;
    // More would fit, but the maximum caps the size.
    EXPECT_EQ(label->shownFontSize(), 20);
}

struct AlignCase {
    engine::TextAnchor anchor;
    int column, row;  // third of the rect the glyph sits in: 0 left/top .. 2 right/bottom
};
// Prints the number behind the anchor, as the enum has no text form here.
void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << "Anchor" << int(c.anchor);
}

class TextAlignTest : public TextLabelTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, PutsTheLineInItsThirdOfTheRect) {
    label->text = "中";
    label->alignment = GetParam().anchor;
    const auto quads = LabelQuads();
    ASSERT_EQ(quads.size(), 1u);
    const glm::vec2 centre = (quads[0].position[0] + quads[0].position[2]) * 0.5f;
    // The label spans (240, 810)-(840, 1110); each third is 200 wide and 100 high.
    EXPECT_EQ(int((centre.x - 240) / 200), GetParam().column);
    // Rows are counted down from the top edge at 1110 because y points up. A glyph centred at y
    // 960 gives 150 / 100, cut to row 1.
    EXPECT_EQ(int((1110 - centre.y) / 100), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignTest,
                         ::testing::Values(AlignCase{engine::TextAnchor::UpperLeft, 0, 0},
                                           AlignCase{engine::TextAnchor::UpperCenter, 1, 0},
                                           AlignCase{engine::TextAnchor::UpperRight, 2, 0},
                                           AlignCase{engine::TextAnchor::MiddleLeft, 0, 1},
                                           AlignCase{engine::TextAnchor::MiddleCenter, 1, 1},
                                           AlignCase{engine::TextAnchor::MiddleRight, 2, 1},
                                           AlignCase{engine::TextAnchor::LowerLeft, 0, 2},
                                           AlignCase{engine::TextAnchor::LowerCenter, 1, 2},
                                           AlignCase{engine::TextAnchor::LowerRight, 2, 2}));

// ---- No font ----

class MissingFontTest : public UiFixture {
protected:
    // The listener goes first: it refers to a vector inside the test body, which has already
    // ended. The default font is then reset so that later tests do not inherit the unusable one.
    void TearDown() override {
        engine::Log::Unsubscribe(listener);
        engine::Font::SetDefault(nullptr);
        UiFixture::TearDown();
    }
    // Kept in the fixture so that TearDown can unsubscribe even when an assertion ends the test
    // early.
    int listener = 0;
};

TEST_F(MissingFontTest, SaysWhichPackageToInstallAndMeasuresZero) {
    std::vector<std::string> errors;
    listener = engine::Log::Subscribe([&](engine::LogLevel level, std::string_view m) {
        if (level == engine::LogLevel::Error) errors.emplace_back(m);
    });
    // The search yields an object even when it finds nothing, so callers ask valid() and need not
    // test for null here.
    auto none = engine::Font::FindCjk({"/nonexistent/wqy-microhei.ttc"}, false);
    EXPECT_FALSE(none->valid());
    ASSERT_EQ(errors.size(), 1u);
    // The error must name the package to install, which is the part a user can act on.
    EXPECT_NE(errors[0].find("fonts-wqy-microhei"), std::string::npos) << errors[0];

    engine::Font::SetDefault(none);
    Text* label = MakeNode(MakeCanvas("UIRoot"), "Label", {0, 0}, {600, 300})->AddComponent<Text>();
    label->text = "中文";
    // Without a usable font, text measures 0 and draws nothing, but the label itself keeps
    // working.
    EXPECT_EQ(label->preferredWidth(), 0);
    EXPECT_TRUE(QuadsOf(Draw(), label->gameObject()).empty());
}

TEST_F(MissingFontTest, AFontWithoutChineseIsPassedOver) {
    const char* latinOnly = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The file depends on the machine, so its absence skips the test instead of failing it.
    if (!std::filesystem::exists(latinOnly)) GTEST_SKIP() << "no Latin-only font to try";
    // Shows that the file itself loads, so the search below turns it down for its missing
    // characters and not because it cannot be read.
    ASSERT_TRUE(engine::Font::Load(latinOnly));
    EXPECT_FALSE(engine::Font::FindCjk({latinOnly}, false)->valid());
}

}  // namespace
