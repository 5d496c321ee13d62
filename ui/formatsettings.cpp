#include "ui/formatsettings.h"

#include <QRegularExpression>

namespace kavorin::ui {

namespace {

// Appends one run of a pattern letter in our pattern language.
void appendRun(QString& out, QChar letter, int length) {
    if (letter == u'd') {
        if (length <= 2) out += QString(length, u'd');  // longer runs are day names
    } else if (letter == u'M') {
        out += length == 1 ? QStringLiteral("M") : QStringLiteral("MM");  // names become numbers
    } else if (letter == u'y') {
        out += QStringLiteral("yyyy");
    }
}

// Drops separators left doubled or dangling where a day name was removed.
QString tidySeparators(QString pattern) {
    static const QRegularExpression leading(QStringLiteral("^[^dMy]+"));
    static const QRegularExpression trailing(QStringLiteral("[^dMy.]+$"));
    pattern.remove(leading);
    pattern.remove(trailing);
    return pattern;
}

bool isBlank(QChar c) { return c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F); }

// Position of the currency symbol as Windows' CurrencyFormat (0 "€1", 1 "1€", 2 "€ 1", 3 "1 €").
int currencyPosition(const QLocale& locale, const QString& symbol) {
    const QString text = locale.toCurrencyString(1.0);
    const qsizetype at = text.indexOf(symbol);
    if (at < 0 || symbol.isEmpty()) return 3;
    if (at == 0) return (text.size() > symbol.size() && isBlank(text.at(symbol.size()))) ? 2 : 0;
    return isBlank(text.at(at - 1)) ? 3 : 1;
}

// Windows' NegCurrFormat for the usual minus-sign forms of each position.
int negativeCurrencyFormat(int position) {
    switch (position) {
        case 0:
            return 1;  // -€1
        case 1:
            return 5;  // -1€
        case 2:
            return 9;  // -€ 1
        default:
            return 8;  // -1 €
    }
}

}  // namespace

std::string shortDatePattern(const QString& qtFormat) {
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < qtFormat.size();) {
        const QChar c = qtFormat.at(i);
        if (c == u'\'') {
            if (i + 1 < qtFormat.size() && qtFormat.at(i + 1) == u'\'') {
                out += u'\'';
                i += 2;
                continue;
            }
            quoted = !quoted;
            ++i;
            continue;
        }
        if (!quoted && (c == u'd' || c == u'M' || c == u'y')) {
            qsizetype j = i;
            while (j < qtFormat.size() && qtFormat.at(j) == c) ++j;
            appendRun(out, c, static_cast<int>(j - i));
            i = j;
            continue;
        }
        if (quoted || !c.isLetter()) out += c;
        ++i;
    }
    return tidySeparators(out).toStdString();
}

kavorin::FormatSettings formatSettingsFor(const QLocale& locale) {
    if (locale.language() == QLocale::C) return kavorin::FormatSettings::german();
    kavorin::FormatSettings fs;
    fs.decimalSeparator = locale.decimalPoint().toStdString();
    fs.thousandSeparator = locale.groupSeparator().toStdString();
    const std::string date = shortDatePattern(locale.dateFormat(QLocale::ShortFormat));
    if (!date.empty()) fs.shortDateFormat = date;
    // Eurojackpot pays in euros: the symbol stays "€" (the default) in every locale and
    // goes where the locale puts its own currency's symbol.
    const QString symbol = locale.currencySymbol(QLocale::CurrencySymbol);
    fs.currencyFormat = currencyPosition(locale, symbol);
    fs.negCurrencyFormat = negativeCurrencyFormat(fs.currencyFormat);
    return fs;
}

kavorin::FormatSettings systemFormatSettings() { return formatSettingsFor(QLocale::system()); }

}  // namespace kavorin::ui
