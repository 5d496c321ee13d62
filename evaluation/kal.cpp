#include "evaluation/kal.h"

#include <QCalendarWidget>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>
#include <cmath>

#include "core/shareddata.h"
#include "ui/guard.h"
#include "ui/look.h"
#include "ui/panels.h"
#include "ui/speedbutton.h"

namespace kavorin {

TFKal* FKal = nullptr;

namespace {

// A day count since 30 December 1899 as a calendar date (the time of day dropped).
QDate dateOfDayCount(double days) {
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(days)));
}

// Day and month names of the user's locale; the C/POSIX locale gets German ones, as the
// program's other formats do.
QLocale calendarLocale() {
    const QLocale system = QLocale::system();
    return system.language() == QLocale::C ? QLocale(QLocale::German, QLocale::Germany) : system;
}

}  // namespace

TFKal::TFKal(const Clock& clock, QWidget* parent) : QWidget(parent, Qt::Window), clock_(clock) {
    setObjectName(QStringLiteral("FKal"));
    // The calendar, hidden until it is asked for, never keeps the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(ui::mappedFont(QStringLiteral("Segoe UI"), 12));
    buildLayout();
    setUpCalendar();
    connect(BClose, &QPushButton::clicked, this, ui::guarded(this, &TFKal::BCloseClick));
    resize(401, 314);
    FKal = this;
    ui::runGuarded(this, [this] { FormCreate(); });
}

TFKal::~TFKal() {
    if (FKal == this) FKal = nullptr;
}

void TFKal::buildLayout() {
    auto* layout = ui::boxOn<QVBoxLayout>(this, {}, 0);

    Panel1 = ui::makePanel(this, "Panel1", true);
    Panel1->setFixedHeight(41);
    auto* bar = ui::boxOn<QHBoxLayout>(Panel1, {1, 1, 1, 1}, 0);
    BClose = new ui::SpeedButton(QStringLiteral("Schließen"), Panel1);
    BClose->setObjectName(QStringLiteral("BClose"));
    BClose->setIcon(ui::imageListIcon(3));
    BClose->setIconSize(QSize(24, 24));
    BClose->setFixedSize(95, 39);
    bar->addWidget(BClose);
    bar->addStretch(1);
    layout->addWidget(Panel1);

    Panel2 = ui::makePanel(this, "Panel2", true);
    auto* fill = ui::boxOn<QVBoxLayout>(Panel2, {1, 1, 1, 1});
    Cal1 = new QCalendarWidget(Panel2);
    Cal1->setObjectName(QStringLiteral("Cal1"));
    Cal1->setAccessibleName(QStringLiteral("Kalender"));
    fill->addWidget(Cal1);
    layout->addWidget(Panel2, 1);
}

// A month view with ISO week numbers, Monday first and the month menu of the navigation
// bar. QCalendarWidget marks no day as today; only the chosen date is highlighted.
void TFKal::setUpCalendar() {
    Cal1->setLocale(calendarLocale());
    Cal1->setFirstDayOfWeek(Qt::Monday);
    Cal1->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    Cal1->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    Cal1->setNavigationBarVisible(true);
    Cal1->setGridVisible(false);
}

void TFKal::FormCreate() {
    setWindowTitle(QString::fromStdString(appTitle()));
    const QDate now = dateOfDayCount(clock_.now());
    Cal1->setSelectedDate(now);
    Cal1->setCurrentPage(now.year(), now.month());
}

void TFKal::BCloseClick() { close(); }

}  // namespace kavorin
