// The main window's snapshot and calendar buttons.
#include <QApplication>
#include <QLabel>

#include "evaluation/abbild_foto.h"
#include "evaluation/auswertung.h"
#include "evaluation/kal.h"
#include "ui/listbox.h"

namespace kavorin {

void TFAuswertung::BShotClick() {
    const QString title = CoVon->shownText() + QStringLiteral("-") + CoBis->shownText();
    // The logo stands in the button's place while the panel's pixels are read. The one
    // leaves before the other comes: for a moment both in the bar would widen the window.
    BShot->hide();
    Image1->show();
    struct Restore {
        TFAuswertung* w;
        ~Restore() {
            w->Image1->hide();
            w->BShot->show();
        }
    } restore{this};
    QApplication::processEvents();
    PanelFoto(Panel10, title, 0, data());
}

void TFAuswertung::BKalClick() {
    if (FKal == nullptr) return;
    FKal->show();
    FKal->raise();
    FKal->activateWindow();
}

}  // namespace kavorin
