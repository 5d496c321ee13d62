#pragma once
// The calendar window TFKal: a month view with week numbers, Monday first, for looking
// up draw days. Nothing in the program reads the date chosen in it.
#include <QWidget>

#include "core/clock.h"

class QCalendarWidget;
class QFrame;

namespace kavorin {

namespace ui {
class SpeedButton;
}  // namespace ui

class TFKal : public QWidget {
    Q_OBJECT
public:
    // Builds the layout and runs FormCreate. The clock must outlive the window. The
    // window is a top-level window also when it has a parent.
    explicit TFKal(const Clock& clock, QWidget* parent = nullptr);
    ~TFKal() override;

    QFrame* Panel1 = nullptr;  // top bar
    ui::SpeedButton* BClose = nullptr;
    QFrame* Panel2 = nullptr;  // holds the calendar
    QCalendarWidget* Cal1 = nullptr;

    // Title and the calendar's date (the clock's now).
    void FormCreate();
    // Closing hides the window; it keeps the month shown.
    void BCloseClick();

private:
    void buildLayout();
    void setUpCalendar();

    const Clock& clock_;
};

// The calendar window while it exists (set by its constructor, cleared by its destructor).
extern TFKal* FKal;

}  // namespace kavorin
