/*
 * Lays out a text component and turns it into textured glyph quads. LayoutFor parses and builds
 * the lines when an input has changed and keeps the result with the font used. The measuring
 * methods and PopulateMesh read that result, except preferredWidth, which builds an unwrapped
 * layout of its own. PopulateMesh places the lines by alignment, gets each glyph's raster at the
 * drawable's pixel size and scales it back to local units.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"

namespace engine {

namespace {

Rect RectOf(const Text& text) {
    if (const RectTransform* rt = text.gameObject()->GetComponent<RectTransform>()) return rt->rect();
    for (const Object* p = text.gameObject()->parent(); p; p = p->parent())
        if (const RectTransform* rt = p->GetComponent<RectTransform>()) return rt->rect();
    return Rect{};
}

// Column and Row rely on the enum running left, centre, right within upper, middle, lower: value 5
// is column 2 and row 1, the middle right.
int Column(TextAnchor a) {
    return int(a) % 3;
}

int Row(TextAnchor a) {
    return int(a) / 3;
}

}  // namespace

const TextLayout& Text::LayoutFor(const Rect& rect) const {
    std::shared_ptr<Font> font = Font::Default();
    // Colour, alignment and style are left out, as they only matter when drawing. Of the rectangle
    // only the size counts, so moving it costs no rebuild.
    CacheKey key{text,           fontSize,        resizeTextMinSize, resizeTextMaxSize, resizeTextForBestFit,
                 horizontalWrap, supportRichText, lineSpacing,       rect.size,         font.get()};
    if (cached_ && key == cacheKey_) return cache_;
    cacheKey_ = std::move(key);
    // Holding the font keeps its address from being reused by another one, which would make the
    // pointer in the key match wrongly.
    cacheFont_ = font;
    cached_ = true;
    const std::vector<StyledChar> chars = TextLayout::Parse(text, supportRichText);
    // 0 means no wrapping, so an empty rectangle is raised to a tiny width and still wraps.
    const float wrapWidth = horizontalWrap ? std::max(rect.size.x, 1e-3f) : 0.f;
    if (!resizeTextForBestFit) {
        cache_ = TextLayout::Build(chars, *font, float(fontSize), wrapWidth, lineSpacing);
        return cache_;
    }
    // Sizes are tried from the largest down, and the smallest stays even if it does not fit. With
    // limits 10 and 14 where 12 is the first to fit, 14, 13 and 12 are built. Taking the larger of
    // the two limits guarantees at least one build.
    const int largest = std::max(resizeTextMinSize, resizeTextMaxSize);
    for (int size = largest; size >= resizeTextMinSize; --size) {
        cache_ = TextLayout::Build(chars, *font, float(size), wrapWidth, lineSpacing);
        const bool fits = cache_.height() <= rect.size.y + 1e-3f &&
                          (horizontalWrap || cache_.width() <= rect.size.x + 1e-3f);
        if (fits) break;
    }
    return cache_;
}

const TextLayout& Text::layout() const {
    return LayoutFor(RectOf(*this));
}

// Measures at fontSize even under best fit, and leaves the cached layout alone.
float Text::preferredWidth() const {
    std::shared_ptr<Font> font = Font::Default();
    return TextLayout::Build(TextLayout::Parse(text, supportRichText), *font, float(fontSize), 0, lineSpacing)
        .width();
}

float Text::preferredHeight() const {
    return layout().height();
}

int Text::lineCount() const {
    return int(layout().lines.size());
}

int Text::shownFontSize() const {
    return int(std::lround(layout().fontSize));
}

void Text::PopulateMesh(UiMesh& mesh, const Rect& rect, float pixelsPerUnit) {
    const TextLayout& t = LayoutFor(rect);
    Font& font = *cacheFont_;
    if (!font.valid() || t.lines.empty()) return;
    mesh.font = &font;
    // A 20 unit font at 1.5 pixels per unit is rasterised at 30, so one raster pixel is 2/3 of a
    // unit. Where the clamp applies, `unit` makes up for it and the text keeps its size.
    const int pixelSize = std::clamp(int(std::lround(t.fontSize * pixelsPerUnit)), 1, 256);
    const float unit = t.fontSize / float(pixelSize);  // local units per raster pixel
    const bool boldAll = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;

    float top = rect.max().y;
    if (Row(alignment) == 1) top = rect.center().y + t.height() * 0.5f;
    if (Row(alignment) == 2) top = rect.min.y + t.height();
    for (size_t li = 0; li < t.lines.size(); ++li) {
        const TextLine& line = t.lines[li];
        const float baseline = top - t.ascent - float(li) * t.lineHeight;
        float left = rect.min.x;
        if (Column(alignment) == 1) left = rect.center().x - line.width * 0.5f;
        if (Column(alignment) == 2) left = rect.max().x - line.width;
        for (size_t i = line.begin; i < line.end; ++i) {
            const StyledChar& sc = t.chars[i];
            const GlyphRaster& g = font.Raster(sc.ch, pixelSize);
            if (g.page < 0) continue;
            const GlyphPage& page = *font.pages()[size_t(g.page)];
            Rect box;
            // The raster's offset runs down from the baseline: offset.y -10 with height 12 puts
            // the bottom edge 2 raster pixels below it.
            box.min = {left + t.x[i] + float(g.offset.x) * unit,
                       baseline - float(g.offset.y + g.size.y) * unit};
            box.size = glm::vec2(g.size) * unit;
            const glm::vec2 uvMin = glm::vec2(g.atlas) / glm::vec2(page.width, page.height);
            const glm::vec2 uvMax = glm::vec2(g.atlas + g.size) / glm::vec2(page.width, page.height);
            glm::vec4 c = color;
            // Markup replaces the colour but multiplies the alpha, so fading the component also
            // fades coloured runs: 0.5 and 0.5 give 0.25.
            if (sc.colored) c = {sc.color.r, sc.color.g, sc.color.b, sc.color.a * color.a};
            mesh.AddRect(box, uvMin, uvMax, c, g.page);
            // Bold is the same glyph drawn again one raster pixel to the right.
            if (boldAll || sc.bold) {
                box.min.x += unit;
                mesh.AddRect(box, uvMin, uvMax, c, g.page);
            }
        }
    }
}

bool Read(const nlohmann::json& j, TextAnchor& out, FieldContext& ctx, std::string_view name) {
    static const std::pair<const char*, TextAnchor> kNames[] = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
    return uifields::ReadEnum(j, out, ctx, name, kNames);
}

bool Read(const nlohmann::json& j, FontStyle& out, FieldContext& ctx, std::string_view name) {
    static const std::pair<const char*, FontStyle> kNames[] = {{"Normal", FontStyle::Normal},
                                                               {"Bold", FontStyle::Bold},
                                                               {"Italic", FontStyle::Italic},
                                                               {"BoldAndItalic", FontStyle::BoldAndItalic}};
    return uifields::ReadEnum(j, out, ctx, name, kNames);
}

}  // namespace engine

REGISTER_COMPONENT_NAMED(engine::Text, "Text", engine::uifields::Enabled(), FIELD(color),
                         FIELD(raycastTarget), FIELD(text), FIELD(fontSize), FIELD(fontStyle),
                         FIELD(alignment), FIELD(lineSpacing), FIELD(horizontalWrap), FIELD(supportRichText),
                         FIELD(resizeTextForBestFit), FIELD(resizeTextMinSize), FIELD(resizeTextMaxSize));
