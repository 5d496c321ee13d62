#pragma once
// Texts that must show whole in a fixed place (amounts in grid cells and value labels):
// one too wide is drawn in a smaller size of its font rather than cut, since a number cut
// at its beginning reads as another number ("258.548.722,77 €" for "1.258.548.722,77 €").
#include <QFont>
#include <QString>

class QPaintDevice;

namespace kavorin::ui {

// The font to draw `text` in so that it is at most `width` pixels wide: `font` itself when
// the text fits, else the largest smaller pixel size that fits, but never below 60 % of the
// font's size (nor 6 pixels), where the text stays readable; at that least size the text
// may still be too wide, and the caller then shows its beginning. Measured for `device`
// (the screen when null).
QFont fittingFont(const QFont& font, const QString& text, int width, const QPaintDevice* device = nullptr);

}  // namespace kavorin::ui
