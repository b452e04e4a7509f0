#pragma once
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Font;

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// A label in the interface's font. Lines break at "\n" and, with horizontalWrap, at the width of
// the rectangle; lines that do not fit the height still show. Best fit picks the largest size in
// [resizeTextMinSize, resizeTextMaxSize] at which the text fits the rectangle.
// Bold is drawn by doubling each glyph a pixel apart (the font has no bold face); italic is ignored.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool horizontalWrap = true;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // Measures, in the rectangle's units; zero without a font.
    float preferredWidth() const;      // the widest line when nothing wraps
    float preferredHeight() const;     // at the rectangle's width
    int lineCount() const;             // at the rectangle's width
    int shownFontSize() const;         // fontSize, or what best fit chose
    const TextLayout& layout() const;  // for the current rectangle

    void PopulateMesh(UiMesh& mesh, const Rect& rect, float pixelsPerUnit) override;

private:
    const TextLayout& LayoutFor(const Rect& rect) const;

    struct CacheKey {
        std::string text;
        int fontSize = 0, minSize = 0, maxSize = 0;
        bool bestFit = false, wrap = false, rich = false;
        float lineSpacing = 0;
        glm::vec2 size{0.f};
        const Font* font = nullptr;
        bool operator==(const CacheKey&) const = default;
    };
    mutable CacheKey cacheKey_;
    mutable bool cached_ = false;
    mutable TextLayout cache_;
    mutable std::shared_ptr<Font> cacheFont_;  // keeps the measured font alive with its layout
};

}  // namespace engine
