/*
 * Turns a caught exception into the message the user reads and shows it in the standard error box,
 * titled with the application's name.
 */
#include "ui/guard.h"

#include <QApplication>
#include <stdexcept>

#include "core/errors.h"
#include "ui/dialogs.h"

namespace kavorin::ui {

void showStandardError(QWidget* parent, const QString& message) {
    const QString text = QString::fromStdString(kavorin::standardErrorText(message.toStdString()));
    dialogs().message(parent, MessageKind::Error, text, QApplication::applicationName());
}

QString errorMessage(const std::exception& error) {
    // A std::out_of_range shows the program's own range error text instead of its message.
    if (dynamic_cast<const std::out_of_range*>(&error) != nullptr)
        return QString::fromUtf8(kavorin::RangeError().what());
    return QString::fromUtf8(error.what());
}

}  // namespace kavorin::ui
