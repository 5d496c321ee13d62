#include "ui/speedbutton.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include "ui/look.h"

namespace kavorin::ui {

namespace {

// Turns Return and Enter on the button it watches into a click; a key held down clicks once.
class ReturnPresses : public QObject {
public:
    explicit ReturnPresses(QAbstractButton* button) : QObject(button), button_(button) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != button_ || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        if (!key->isAutoRepeat()) button_->click();
        return true;
    }

private:
    QAbstractButton* button_;
};

}  // namespace

void pressOnReturn(QAbstractButton* button) { button->installEventFilter(new ReturnPresses(button)); }

SpeedButton* makeSpeedButton(QWidget* parent, const char* name, const QString& text, int icon, QSize size) {
    auto* button = new SpeedButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    if (icon >= 0) button->setIcon(imageListIcon(icon));
    button->setFixedSize(size);
    applyLook(button, Look::Ordinary);
    return button;
}

SpeedButton::SpeedButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setIconSize(QSize(28, 28));
    setFocusPolicy(Qt::TabFocus);
    pressOnReturn(this);
}

bool SpeedButton::showsCaption() const {
    if (text().isEmpty()) return false;
    if (icon().isNull()) return true;
    // Beside the icon only when at least four average characters fit there.
    const QRect area = rect().adjusted(2, 2, -2, -2);
    const int iconWidth = iconSize().boundedTo(area.size()).width();
    return area.width() - iconWidth - 3 >= fontMetrics().averageCharWidth() * 4;
}

QRect SpeedButton::iconRect() const {
    if (icon().isNull()) return {};
    const QRect area = rect().adjusted(2, 2, -2, -2);
    QRect box(QPoint(0, 0), iconSize().boundedTo(area.size()));
    box.moveCenter(area.center());
    if (showsCaption()) box.moveLeft(area.left());
    return box;
}

QRect SpeedButton::captionRect() const {
    if (!showsCaption()) return {};
    QRect area = rect().adjusted(2, 2, -2, -2);
    if (!icon().isNull()) area.setLeft(iconRect().right() + 2);
    return area;
}

void SpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

    if (!icon().isNull())
        icon().paint(&painter, iconRect(), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    const QRect caption = captionRect();
    if (!caption.isEmpty()) {
        painter.setPen(
            palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(caption, Qt::AlignCenter | Qt::TextWordWrap, text());
    }
    // The looks' style sheets draw no focus frame: a button reached with the keyboard
    // gets the style's own, inside its border.
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

// A checkable speed button (a number button) shows the state its owner gives it; a
// click only reports itself.
void SpeedButton::nextCheckState() {}

}  // namespace kavorin::ui
