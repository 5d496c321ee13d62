#pragma once
// The number, currency and date settings of the user's locale, for the logic's texts.
#include <QLocale>

#include "core/format.h"

namespace kavorin::ui {

// Settings of QLocale::system(); the C/POSIX locale gives the German settings.
kavorin::FormatSettings systemFormatSettings();

// Settings of one locale: separators, the short date format as our pattern (every
// year widened to four digits, so CLDR's German "dd.MM.yy" becomes "dd.MM.yyyy"),
// the position of the currency symbol, which is always "€". The C locale gives
// FormatSettings::german().
kavorin::FormatSettings formatSettingsFor(const QLocale& locale);

// A Qt date format reduced to the pattern letters of FormatSettings: d, dd, M, MM and
// yyyy with the literal separators in between (names of days or months and quotes go).
std::string shortDatePattern(const QString& qtFormat);

}  // namespace kavorin::ui
