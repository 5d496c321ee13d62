// Format settings from the user's locale; the C locale gives the German settings.
#include <QtTest>

#include "ui/formatsettings.h"

using kavorin::FormatSettings;

namespace {

// Each field is compared in turn. A failing QCOMPARE returns only from this helper, so the calling
// test goes on to its next check.
void compareSettings(const FormatSettings& actual, const FormatSettings& expected) {
    QCOMPARE(actual.decimalSeparator, expected.decimalSeparator);
    QCOMPARE(actual.thousandSeparator, expected.thousandSeparator);
    QCOMPARE(actual.shortDateFormat, expected.shortDateFormat);
    QCOMPARE(actual.currencySymbol, expected.currencySymbol);
    QCOMPARE(actual.currencyFormat, expected.currencyFormat);
    QCOMPARE(actual.negCurrencyFormat, expected.negCurrencyFormat);
}

}  // namespace

class FormatSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void cLocale_givesGermanSettings() {
        // This guards the tests below: if the environment from main() had not taken effect, the
        // comparisons would be made against some other locale.
        QCOMPARE(QLocale::system().language(), QLocale::C);  // LC_ALL=C, set in main()
        // The system locale and an explicit C locale must both fall back to the German settings.
        compareSettings(kavorin::ui::systemFormatSettings(), FormatSettings::german());
        compareSettings(kavorin::ui::formatSettingsFor(QLocale::c()), FormatSettings::german());
    }

    void germanLocale_fourDigitYears() {
        // Qt's German short date uses a two-digit year, which the mapping must widen to four
        // digits.
        const FormatSettings fs = kavorin::ui::formatSettingsFor(QLocale(QLocale::German, QLocale::Germany));
        compareSettings(fs, FormatSettings::german());  // "dd.MM.yy" widened to "dd.MM.yyyy"
    }

    // Eurojackpot pays in euros: every locale shows "€", with its own separators and the
    // symbol where the locale puts its own.
    void otherLocales_data() {
        // The "position" column holds the currency format code. In the rows below, 0 puts the
        // symbol before the amount with no space, 2 puts it before with a space, and 3 puts it
        // after with a space.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("total");
        QTest::newRow("en_US") << "en_US"
                               << "."
                               << "M/d/yyyy" << 0 << "€1,104.96";
        QTest::newRow("en_GB") << "en_GB"
                               << "."
                               << "dd/MM/yyyy" << 0 << "€1,104.96";
        // The Swiss row keeps "." as its decimal separator but groups thousands with "’" and puts
        // the euro sign last, as "1’104.96 €".
        QTest::newRow("de_CH") << "de_CH"
                               << "."
                               << "dd.MM.yyyy" << 3 << "1’104.96 €";
        QTest::newRow("nl_NL") << "nl_NL"
                               << ","
                               << "dd-MM-yyyy" << 2 << "€ 1.104,96";
        QTest::newRow("ja_JP") << "ja_JP"
                               << "."
                               << "yyyy/MM/dd" << 0 << "€1,104.96";
    }

    void otherLocales() {
        QFETCH(QString, name);
        const FormatSettings fs = kavorin::ui::formatSettingsFor(QLocale(name));
        QTEST(QString::fromStdString(fs.decimalSeparator), "decimal");
        QTEST(QString::fromStdString(fs.shortDateFormat), "date");
        // The symbol is fixed to the euro whatever the locale's own currency is; only its
        // placement follows the locale.
        QCOMPARE(QString::fromStdString(fs.currencySymbol), QStringLiteral("€"));
        QTEST(fs.currencyFormat, "position");
        // The same amount, 1104.96, is formatted with each locale's separators and symbol
        // placement.
        QTEST(QString::fromStdString(kavorin::formatCurrency(1104.96, fs)), "total");
    }

    void datePatterns_data() {
        QTest::addColumn<QString>("qt");
        QTest::addColumn<QString>("ours");
        // The rows check four rules: any year becomes "yyyy", a month name becomes the two-digit
        // "MM", a day name is dropped together with its ", ", and quoted literals lose their
        // quotes.
        QTest::newRow("two-digit year") << "dd.MM.yy"
                                        << "dd.MM.yyyy";
        QTest::newRow("one-letter year") << "d.M.y"
                                         << "d.M.yyyy";
        QTest::newRow("year first") << "yy/MM/dd"
                                    << "yyyy/MM/dd";
        QTest::newRow("month name") << "d. MMM yyyy"
                                    << "d. MM yyyy";
        QTest::newRow("day name dropped") << "dddd, d.MM.yy"
                                          << "d.MM.yyyy";
        QTest::newRow("quoted text") << "dd 'de' MM 'de' yyyy"
                                     << "dd de MM de yyyy";
    }

    void datePatterns() {
        QFETCH(QString, qt);
        QTEST(QString::fromStdString(kavorin::ui::shortDatePattern(qt)), "ours");
    }
};

int main(int argc, char** argv) {
    // The system locale is read once, when first asked: fix it before anything asks.
    qputenv("LC_ALL", "C");
    qputenv("LANG", "C");
    // The application object is created only after both variables are set, so the locale it reads
    // is already C.
    QCoreApplication app(argc, argv);
    FormatSettingsTest test;
    // argc and argv are passed on so command-line options can pick test functions.
    return QTest::qExec(&test, argc, argv);
}

#include "gui_formatsettings.moc"
