#pragma once
// The panels and box layouts the windows' layouts are built from.
#include <QAbstractButton>
#include <QFrame>
#include <QMargins>
#include <initializer_list>

namespace kavorin::ui {

// A frame with the object name given, with a sunken panel border when lowered.
inline QFrame* makePanel(QWidget* parent, const char* name, bool lowered) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    if (lowered) panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return panel;
}

// A row or column layout (QHBoxLayout, QVBoxLayout) on parent, or for nesting when parent
// is null, with the margins and, unless negative, the spacing given.
template <typename Box>
Box* boxOn(QWidget* parent, const QMargins& margins, int spacing = -1) {
    auto* box = new Box(parent);
    box->setContentsMargins(margins);
    if (spacing >= 0) box->setSpacing(spacing);
    return box;
}

// The German name a screen reader gives a control without a caption of its own.
struct AccessibleName {
    QWidget* widget;
    const char* name;  // UTF-8
};

// Names every control; a button also shows its name as tooltip, since it has no caption.
inline void setAccessibleNames(std::initializer_list<AccessibleName> names) {
    for (const AccessibleName& entry : names) {
        entry.widget->setAccessibleName(QString::fromUtf8(entry.name));
        if (auto* button = qobject_cast<QAbstractButton*>(entry.widget)) button->setToolTip(button->accessibleName());
    }
}

}  // namespace kavorin::ui
