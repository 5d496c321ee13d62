#pragma once
// The tool button of every window: icon at the left, caption word-wrapped in the rest.
// When the caption does not fit beside the icon (narrow icon buttons), only the icon
// is drawn; the caption stays the button's text and accessible name. A checkable one
// (a number button) changes its checked state only when its owner sets it.
#include <QPushButton>

namespace kavorin::ui {

// Return and Enter press the button while it has the focus, as Space does. Qt gives those
// keys to a focused button only inside dialogs; every button of the program's windows
// gets them here (a SpeedButton from its constructor).
void pressOnReturn(QAbstractButton* button);

class SpeedButton;

// A tool button named name with the image-list icon given (none when icon < 0), of the
// size given, in the ordinary look.
SpeedButton* makeSpeedButton(QWidget* parent, const char* name, const QString& text, int icon, QSize size);

class SpeedButton : public QPushButton {
    Q_OBJECT
public:
    explicit SpeedButton(const QString& text, QWidget* parent = nullptr);

    // Whether the caption is drawn, where it is drawn (word-wrapped, centred; empty when
    // only the icon shows) and where the icon is drawn.
    bool showsCaption() const;
    QRect captionRect() const;
    QRect iconRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;
};

}  // namespace kavorin::ui
