#pragma once
// Looking up a window by name, and the panel snapshot that opens a snapshot window.
#include <QString>

#include "core/shareddata.h"

class QWidget;

namespace kavorin {

class TFAbbild;

// True when a window of the application (QApplication::topLevelWidgets(), visible or
// hidden) has exactly this object name; the comparison is case-sensitive. A window that
// has been freed no longer counts.
bool ExistiertFenster(const QString& FBez);
// The window of the application with exactly this object name, or null.
QWidget* findWindow(const QString& FBez);

// Copies what the panel shows, less its bottom `minus` rows (0 up to the panel's height,
// else RangeError), into a new snapshot window named "FAbbild" + the run's count
// (data.AbbildAnz, counted up first), titled s, with a client area of the picture's size
// plus the two bars, and shows it. The window lives until the program ends.
TFAbbild* PanelFoto(QWidget* pan, const QString& s, int minus, SharedData& data);

}  // namespace kavorin
