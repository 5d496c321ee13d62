/*
 * Shrinks a font until a text fits a given width. fittingFont measures the text, returns the font
 * as it is when it already fits, and otherwise guesses a pixel size in proportion to the
 * shortfall. It then steps down one pixel at a time to a floor of max(6, ceil(60% of the full
 * size)); at that floor the text may still be too wide.
 */
#include "ui/fittext.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPaintDevice>
#include <algorithm>
#include <cmath>

namespace kavorin::ui {

namespace {

constexpr double kLeastScale = 0.6;
constexpr int kLeastPixels = 6;

int advance(const QFont& font, const QString& text, const QPaintDevice* device) {
    const QFontMetrics metrics =
        device ? QFontMetrics(font, const_cast<QPaintDevice*>(device)) : QFontMetrics(font);
    return metrics.horizontalAdvance(text);
}

}  // namespace

QFont fittingFont(const QFont& font, const QString& text, int width, const QPaintDevice* device) {
    const int needed = advance(font, text, device);
    if (needed <= width) return font;
    // A font set in points has no pixel size, so QFontInfo supplies the resolved one.
    const int full = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    const int least = std::max(kLeastPixels, static_cast<int>(std::ceil(full * kLeastScale)));
    QFont smaller = font;
    // Widths grow about in proportion to the size: start near the size that fits.
    int size = std::min(full - 1, static_cast<int>(full * std::max(width, 0) / static_cast<double>(needed)));
    for (size = std::max(size, least);; --size) {
        smaller.setPixelSize(size);
        if (size <= least || advance(smaller, text, device) <= width) return smaller;
    }
}

}  // namespace kavorin::ui
