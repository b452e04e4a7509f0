#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/TextLayout.h"

namespace engine {

// A page of the glyph atlas: coverage bytes, row 0 at the top.
struct GlyphPage {
    static constexpr int kSize = 1024;
    uint64_t id = 0;  // unique for the run, so a renderer can cache its texture
    int width = kSize, height = kSize;
    std::vector<uint8_t> coverage;
    uint64_t version = 0;  // grows with every glyph drawn into the page
};

// Where a rasterised glyph sits in the atlas.
struct GlyphRaster {
    int page = -1;  // -1: nothing to draw (a space, or a glyph the font lacks)
    glm::ivec2 atlas{0};
    glm::ivec2 size{0};
    glm::ivec2 offset{0};  // the bitmap's top left from the pen on the baseline, pixels, y down
};

// A TrueType font (a .ttc takes its first face) with a glyph atlas that grows on demand.
// Measuring needs no window. The interface's text comes from one font with Simplified-Chinese
// glyphs, searched for at run time; when there is none, text measures as zero and is not drawn.
class Font final : public GlyphMetrics {
public:
    ~Font() override;

    static std::shared_ptr<Font> Default();              // searches on first use
    static std::shared_ptr<Font> DefaultIfLoaded();      // null before the first Default()
    static void SetDefault(std::shared_ptr<Font> font);  // null: search again on next use
    // The first of `candidates` that exists and has Simplified-Chinese glyphs, then what fontconfig
    // answers for such a font; else an empty font, with an error naming the package to install.
    static std::shared_ptr<Font> FindCjk(const std::vector<std::filesystem::path>& candidates,
                                         bool askFontconfig);
    static const std::vector<std::filesystem::path>& KnownCjkFiles();      // the usual Debian places
    static std::shared_ptr<Font> Load(const std::filesystem::path& file);  // null when unreadable

    bool valid() const { return impl_ != nullptr; }
    const std::filesystem::path& file() const { return file_; }
    bool HasGlyph(char32_t c) const;

    float Advance(char32_t c) const override;
    float Kerning(char32_t a, char32_t b) const override;
    float ascent() const override { return ascent_; }
    float descent() const override { return descent_; }
    float lineGap() const override { return lineGap_; }

    // The glyph drawn `pixelSize` pixels to the em, rasterised into the atlas on first use.
    const GlyphRaster& Raster(char32_t c, int pixelSize);
    const std::vector<std::unique_ptr<GlyphPage>>& pages() const { return pages_; }
    // Forgets every glyph once the atlas holds more than maxPages pages (they are drawn again on demand).
    void TrimAtlas(size_t maxPages);

private:
    struct Impl;
    struct Metric {
        int glyph = 0;
        float advance = 0;
    };
    Font() = default;
    const Metric& MetricOf(char32_t c) const;
    GlyphPage& PageWithRoom(glm::ivec2 size, glm::ivec2& at);

    std::unique_ptr<Impl> impl_;
    std::filesystem::path file_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    mutable std::unordered_map<char32_t, Metric> metrics_;
    std::unordered_map<uint64_t, GlyphRaster> rasters_;
    std::vector<std::unique_ptr<GlyphPage>> pages_;
    glm::ivec2 shelf_{0};  // next free spot on the last page's current row
    int shelfHeight_ = 0;
};

}  // namespace engine
