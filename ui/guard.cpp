#include "ui/guard.h"

#include <QApplication>

#include "core/errors.h"
#include "ui/dialogs.h"

namespace kavorin::ui {

void showStandardError(QWidget* parent, const QString& message) {
    const QString text = QString::fromStdString(kavorin::standardErrorText(message.toStdString()));
    dialogs().message(parent, MessageKind::Error, text, QApplication::applicationName());
}

}  // namespace kavorin::ui
