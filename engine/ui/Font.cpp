/*
 * Loads a TrueType font, measures its characters in ems and draws them on demand into atlas pages.
 * Load reads one file, while Default searches for a font with Chinese glyphs once and keeps the
 * result. Advance and Kerning use metrics cached per character; Raster draws a glyph once per
 * pixel size and remembers its place. A Font without impl_ is a valid state that measures zero and
 * draws nothing. TrimAtlas ends the life of every raster and page handed out before it.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <stb/stb_truetype.h>

#include "engine/core/Log.h"

namespace engine {

struct Font::Impl {
    // info points into these bytes, so they must live as long as it does and must not be resized
    // after stbtt_InitFont.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float unitsPerEm = 1;  // scale from font units to em
};

namespace {

constexpr int kPadding = 1;  // empty pixels around each glyph, so filtering never bleeds
constexpr int kMaxPixelSize = 256;
constexpr char32_t kChineseSample[] = {0x4E2D, 0x6587, 0x5B57, 0x4F53, 0x6D4B, 0x8BD5, 0x4F60,
                                       0x597D, 0x6218, 0x6597, 0x91D1, 0x5E01};  // 中文字体测试你好战斗金币

std::shared_ptr<Font> g_default;
// Shared by all fonts and never wound back, so a page made after TrimAtlas cannot be taken for an
// old one with the same index.
uint64_t g_nextPageId = 1;

std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

// What fontconfig names for a pattern, or "" when it is not installed.
std::string AskFontconfig(const char* pattern) {
    const std::string command = std::string("fc-match -f '%{file}' '") + pattern + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string out;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
    return Trim(out);
}

bool CoversChinese(const Font& font) {
    return std::all_of(std::begin(kChineseSample), std::end(kChineseSample),
                       [&](char32_t c) { return font.HasGlyph(c); });
}

// The size takes the low 16 bits and the character the bits above. Raster keeps sizes within 256,
// so they never overlap: 'A' (65) at 32 pixels gives 65 * 65536 + 32 = 4259872.
uint64_t RasterKey(char32_t c, int pixelSize) {
    return (uint64_t(c) << 16) | uint64_t(pixelSize);
}

}  // namespace

// Defined here, where Impl is a complete type.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file) {
    // Opened at the end, so tellg gives the file size.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    auto impl = std::make_unique<Impl>();
    const std::streamoff size = in.tellg();
    // Catches an empty file and also the -1 that tellg gives on failure.
    if (size <= 0) return nullptr;
    impl->data.resize(size_t(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(impl->data.data()), size)) return nullptr;
    // In a collection (.ttc) this picks the first font; the result is negative when the data is
    // not a font.
    const int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (impl->data.empty() || offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        Log::Warning("Not a usable TrueType font: " + file.string());
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    // Turns font units into ems: with 2048 units to the em, an advance of 1024 becomes 0.5, which
    // is 16 pixels at size 32.
    impl->unitsPerEm = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl->info, &ascent, &descent, &gap);
    font->ascent_ = float(ascent) * impl->unitsPerEm;
    // Measured upward from the baseline, so it is normally negative.
    font->descent_ = float(descent) * impl->unitsPerEm;
    font->lineGap_ = float(gap) * impl->unitsPerEm;
    font->file_ = file;
    font->impl_ = std::move(impl);
    return font;
}

const std::vector<std::filesystem::path>& Font::KnownCjkFiles() {
    static const std::vector<std::filesystem::path> kFiles = {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/arphic/uming.ttc",
    };
    return kFiles;
}

std::shared_ptr<Font> Font::FindCjk(const std::vector<std::filesystem::path>& candidates,
                                    bool askFontconfig) {
    // The given files come first and fontconfig's answers last; the first that loads and has every
    // sample character wins.
    std::vector<std::filesystem::path> tried = candidates;
    if (askFontconfig)
        for (const char* pattern : {"WenQuanYi Micro Hei:lang=zh-cn", ":lang=zh-cn"}) {
            const std::string file = AskFontconfig(pattern);
            if (!file.empty()) tried.emplace_back(file);
        }
    for (const auto& file : tried) {
        std::error_code ec;
        // The error_code form makes a missing path count as no file instead of throwing.
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        std::shared_ptr<Font> font = Load(file);
        if (font && CoversChinese(*font)) return font;
    }
    std::string list;
    for (const auto& file : candidates) list += (list.empty() ? "" : ", ") + file.string();
    Log::Error("No font with Simplified-Chinese glyphs found (looked at " +
               (list.empty() ? "no files" : list) + (askFontconfig ? " and asked fontconfig" : "") +
               "): install the Debian package fonts-wqy-microhei. Text measures as zero and is not drawn.");
    // An empty font rather than null: Default stores it, so a failed search and its error message
    // are not repeated on each call.
    return std::shared_ptr<Font>(new Font());
}

std::shared_ptr<Font> Font::Default() {
    if (!g_default) g_default = FindCjk(KnownCjkFiles(), true);
    return g_default;
}

std::shared_ptr<Font> Font::DefaultIfLoaded() {
    return g_default;
}

// Passing null makes the next Default search again.
void Font::SetDefault(std::shared_ptr<Font> font) {
    g_default = std::move(font);
}

bool Font::HasGlyph(char32_t c) const {
    // Index 0 is the font's missing-glyph entry.
    return impl_ && stbtt_FindGlyphIndex(&impl_->info, int(c)) != 0;
}

// Characters the font lacks are cached too: they get glyph 0 and its advance, so they still take
// up width although Raster draws nothing for them.
const Font::Metric& Font::MetricOf(char32_t c) const {
    auto it = metrics_.find(c);
    if (it != metrics_.end()) return it->second;
    Metric m;
    if (impl_) {
        m.glyph = stbtt_FindGlyphIndex(&impl_->info, int(c));
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&impl_->info, m.glyph, &advance, &bearing);
        m.advance = float(advance) * impl_->unitsPerEm;
    }
    return metrics_.emplace(c, m).first->second;
}

float Font::Advance(char32_t c) const {
    if (!impl_ || c == '\n') return 0;
    return MetricOf(c).advance;
}

float Font::Kerning(char32_t a, char32_t b) const {
    if (!impl_) return 0;
    return float(stbtt_GetGlyphKernAdvance(&impl_->info, MetricOf(a).glyph, MetricOf(b).glyph)) *
           impl_->unitsPerEm;
}

// Packs glyphs left to right in rows as high as their tallest glyph, and only ever fills the last
// page. On a new page, sizes 10x12 and 8x15 go to (1,1) and (12,1), and the next row starts at y =
// 1 + 15 + 1 = 17. The size with padding on both sides must fit a page, which Raster checks
// beforehand.
GlyphPage& Font::PageWithRoom(glm::ivec2 size, glm::ivec2& at) {
    const auto newPage = [&] {
        auto page = std::make_unique<GlyphPage>();
        page->id = g_nextPageId++;
        page->coverage.assign(size_t(page->width) * size_t(page->height), 0);
        pages_.push_back(std::move(page));
        shelf_ = glm::ivec2(kPadding);
        shelfHeight_ = 0;
    };
    if (pages_.empty()) newPage();
    if (shelf_.x + size.x + kPadding > GlyphPage::kSize) {  // next row
        shelf_ = {kPadding, shelf_.y + shelfHeight_ + kPadding};
        shelfHeight_ = 0;
    }
    // Tested after the row break, which may have moved y down. A new page resets shelf_, so the
    // position is read only afterwards.
    if (shelf_.y + size.y + kPadding > GlyphPage::kSize) newPage();
    at = shelf_;
    shelf_.x += size.x + kPadding;
    shelfHeight_ = std::max(shelfHeight_, size.y);
    return *pages_.back();
}

const GlyphRaster& Font::Raster(char32_t c, int pixelSize) {
    // Requests above the limit share the raster of the largest size, so the caller must scale that
    // up.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const uint64_t key = RasterKey(c, pixelSize);
    if (auto it = rasters_.find(key); it != rasters_.end()) return it->second;
    GlyphRaster raster;
    const int glyph = impl_ ? MetricOf(c).glyph : 0;
    // Blank and missing characters fall through with a default raster, which is cached as well, so
    // they are not examined again.
    if (impl_ && glyph != 0 && !stbtt_IsGlyphEmpty(&impl_->info, glyph)) {
        const float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, float(pixelSize));
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
        const glm::ivec2 size(x1 - x0, y1 - y0);
        if (size.x > 0 && size.y > 0 && size.x + 2 * kPadding <= GlyphPage::kSize &&
            size.y + 2 * kPadding <= GlyphPage::kSize) {
            glm::ivec2 at;
            GlyphPage& page = PageWithRoom(size, at);
            // Draws straight into the page: the page width is the row stride, and the start is the
            // glyph's top-left pixel.
            stbtt_MakeGlyphBitmap(&impl_->info,
                                  &page.coverage[size_t(at.y) * size_t(page.width) + size_t(at.x)], size.x,
                                  size.y, page.width, scale, scale, glyph);
            // Tells users of the page that its coverage has changed.
            ++page.version;
            raster.page = int(pages_.size()) - 1;
            raster.atlas = at;
            raster.size = size;
            // Offset of the bitmap's corner from the pen position on the baseline, with y pointing
            // down, so y0 is negative for a glyph that rises above the baseline.
            raster.offset = {x0, y0};
        }
    }
    return rasters_.emplace(key, raster).first->second;
}

// Drops everything or nothing: rasters hold page indexes, so removing single pages would leave
// them pointing at the wrong one. Metrics stay, and the next Raster starts a new page, which also
// resets the shelf.
void Font::TrimAtlas(size_t maxPages) {
    if (pages_.size() <= maxPages) return;
    rasters_.clear();
    pages_.clear();
}

}  // namespace engine
