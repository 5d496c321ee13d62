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

// Gives a widget one of the looks (a style sheet and a property "look" holding
// "Ordinary", "SelectedEuro" or "SelectedMain"). Buttons and labels have sheets of
// their own: Ordinary neutral light, SelectedMain strong green with white text,
// SelectedEuro strong yellow-orange (a label on it, the notice "Gespeichert", in teal).
void applyLook(QWidget* widget, Look look);
Look lookOf(const QWidget* widget);

// The application-wide style (Fusion, a light palette whose button face is 240,240,240)
// and font (DejaVu Sans 9 pt), and Qt's German texts for its own dialogs when the
// translations are installed; call once after QApplication.
void installAppLook(QApplication& app);

// Windows font names mapped to installed Debian fonts: "Segoe UI" and "Tahoma" ->
// DejaVu Sans, "Arial" -> Liberation Sans, "Calibri" -> Carlito.
QFont mappedFont(const QString& windowsFamily, int pixelSize, bool bold = false);

// The button icons, 36 x 36, by their number in the image list: 0 ticket entry,
// 1 open/save file, 3 close/exit, 6 download, 8 quotas, 9 web page, 10 clear text,
// 11 paste, 12 about, 13 calendar, 15 save picture, 16 copy to clipboard, 17 install,
// 19 check version, 20 update. Any other number gives a null icon.
QIcon imageListIcon(int index);
// Pictures by name, at their own size: "delete" (16 x 16, the clear buttons),
// "correct" (16 x 16, the correction button), "weiter" and "close" (28 x 28 glyphs),
// "logo" (42 x 38), "start" (400 x 300, the start window), "about" (400 x 300, the
// about window), "quoten" (204 x 197, the quota window's example). Unknown: null.
QPixmap picture(const QString& name);

}  // namespace kavorin::ui
