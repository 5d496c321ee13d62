#pragma once
// A label that shows a value (a sum, a number of shares, a serial number) and carries an
// accessible name saying what the value is ("Gewinnsumme"). A plain label with such a name
// would give screen readers the name only; this one gives them the shown text as its
// accessible description as well.
//
// The value keeps the label's box and is never cut silently: a one-line text too wide for
// the box is drawn in a smaller size of the font (fittingFont of ui/fittext.h), and where
// even that is too wide, from the left so that its beginning shows; a word-wrapped text
// that takes more lines than the box holds, or has a word wider than the box, shows the
// lines that fit (long words broken anywhere), the last one ending in "…". A text that fits
// is drawn as a plain label draws it; text() always gives the whole text.
//
// A value comes from a file, the server or the system as often as from the program: the
// label shows its text as plain text, never taken as markup.
#include <QLabel>

namespace kavorin::ui {

class ValueLabel : public QLabel {
    Q_OBJECT
public:
    explicit ValueLabel(QWidget* parent = nullptr);

    // Whether the text shows whole at the label's own size, as a plain label draws it.
    bool showsWhole() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textBox() const;
    void drawShrunk(QPainter& painter, const QRect& box) const;
    void drawWrapped(QPainter& painter, const QRect& box) const;
};

// The tooltip for a text that is to show as it stands. Qt takes a tooltip that looks like
// markup as rich text; such a text is given as escaped rich text that shows it literally,
// any other text as it is.
QString plainToolTip(const QString& text);

}  // namespace kavorin::ui
