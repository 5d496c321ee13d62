#pragma once
// The three looks all windows share, the icons and the fonts.
#include <QFont>
#include <QIcon>
#include <QString>

class QWidget;
class QApplication;

namespace kavorin::ui {

enum class Look {
    Ordinary,      // SkinData1: every ordinary control, an unselected number
    SelectedEuro,  // SkinData2: a selected Euro number and the notice "Gespeichert"
    SelectedMain   // SkinData3: a selected main number
};

// Gives a widget one of the looks (a style sheet and a property "look").
void applyLook(QWidget* widget, Look look);
Look lookOf(const QWidget* widget);

// The application-wide style (ordinary look) and fonts; call once after QApplication.
void installAppLook(QApplication& app);

// Windows font names mapped to installed Debian fonts: "Segoe UI" and "Tahoma" ->
// DejaVu Sans, "Arial" -> Liberation Sans, "Calibri" -> Carlito.
QFont mappedFont(const QString& windowsFamily, int pixelSize, bool bold = false);

// The button icons, 36 x 36, by their number in the image list.
QIcon imageListIcon(int index);
// The start window's picture and other pictures by name.
QPixmap picture(const QString& name);

}  // namespace kavorin::ui
