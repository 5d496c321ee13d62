// The main window's buttons for the update and about windows. Those windows belong to a
// later layer; the main window finds them by name or has the about window made for it.
#include <QWidget>

#include "evaluation/abbild_foto.h"
#include "evaluation/auswertung.h"

namespace kavorin {

namespace {

void bringToFront(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

void TFAuswertung::BNeuClick() {
    if (QWidget* window = findWindow(QStringLiteral("FUpdate"))) bringToFront(window);
}

void TFAuswertung::bsSkinSpeedButton1Click() {
    QWidget* window = findWindow(QStringLiteral("FInfo"));
    if (window != nullptr) {
        // The normal state: a minimised window comes back.
        window->setWindowState(window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    } else if (createInfo_) {
        window = createInfo_();
    }
    if (window != nullptr) bringToFront(window);
}

}  // namespace kavorin
