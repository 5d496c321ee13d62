#pragma once
// A label that shows a value (a sum, a number of shares, a serial number) and carries an
// accessible name saying what the value is ("Gewinnsumme"). A plain label with such a name
// would give screen readers the name only; this one gives them the shown text as its
// accessible description as well.
#include <QLabel>

namespace kavorin::ui {

class ValueLabel : public QLabel {
    Q_OBJECT
public:
    explicit ValueLabel(QWidget* parent = nullptr);
};

}  // namespace kavorin::ui
