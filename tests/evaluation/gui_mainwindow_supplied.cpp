// A start of the main window on the draws file supplied with the program: every draw
// listed, the last one shown on the number panel, and a quotas file with one record
// per Tuesday and Friday from 2 January 2024 up to today, paired with the draws.
#include <QFile>

#include "core/lotto.h"
#include "core/recordfile.h"
#include "gui_mainwindow_fixture.h"

using namespace kavorin;
using namespace kavorin::testing;

namespace {

// Built from the table of real draws at build time (the kavorin_data target).
const QString kSuppliedDraws = QString::fromUtf8(KAVORIN_BINARY_DIR "/data/GewZahlen.ejz");

// Every Tuesday and Friday from 2 January 2024 up to and including today.
std::vector<double> drawDaysUpTo(double today) {
    std::vector<double> days;
    for (double d = encodeDate(2024, 1, 2); d <= today; d += 1) {
        if (dayOfWeek(d) == 3 || dayOfWeek(d) == 6) days.push_back(d);
    }
    return days;
}

}  // namespace

class SuppliedDrawsTest : public QObject {
    Q_OBJECT
private slots:
    void start_listsEveryDrawShowsTheLastAndKeepsQuotas();
};

void SuppliedDrawsTest::start_listsEveryDrawShowsTheLastAndKeepsQuotas() {
    // Friday 30 January 2026, noon: that day's quotas record is due, its draw not stored.
    const double today = encodeDate(2026, 1, 30);
    MainFixture f(today + 0.5);
    QVERIFY2(QFile::copy(kSuppliedDraws, QString::fromStdString(f.data.drawsFile())),
             "the supplied draws file is built by the target kavorin_data");
    const auto draws = readRecordFile<TGewZahlen>(f.data.drawsFile());
    QCOMPARE(draws.size(), size_t{217});

    TFAuswertung& w = f.create();
    QVERIFY(f.dialogs->messages.isEmpty());

    QStringList texts;
    for (const TGewZahlen& rec : draws) texts << QString::fromStdString(dateToStr(rec.datum, f.fs));
    QCOMPARE(texts.first(), QStringLiteral("02.01.2024"));
    for (ui::KListBox* list : {w.coGZ, w.CoVon, w.CoBis}) {
        QCOMPARE(list->itemTexts(), texts);
        QCOMPARE(list->chosen(), 216);
        QCOMPARE(list->shownText(), QStringLiteral("27.01.2026"));
    }
    QCOMPARE(litMain(w), (QList<int>{13, 18, 19, 29, 32}));
    QCOMPARE(litEuro(w), (QList<int>{8, 9}));
    QCOMPARE(recordBytes(f.data.EJZ), recordBytes(draws));
    QCOMPARE(f.data.GZM1.size(), draws.size());

    const std::vector<double> days = drawDaysUpTo(today);
    QCOMPARE(days.back(), today);
    const auto quotas = readRecordFile<TQuoten>(f.data.QuotenFile);
    QCOMPARE(readAll(f.data.QuotenFile).size(), qsizetype(days.size() * sizeof(TQuoten)));
    QCOMPARE(quotas.size(), days.size());
    for (std::size_t n = 0; n < days.size(); ++n) {
        QCOMPARE(quotas[n].datum, days[n]);
        for (int k = 1; k <= 12; ++k) QCOMPARE(quotas[n].q[k - 1], StQuo[k]);
        // Record n of the quotas file belongs to draw n.
        if (n < draws.size()) QCOMPARE(quotas[n].datum, draws[n].datum);
    }
    QCOMPARE(f.data.EJQ.size(), quotas.size());
}

QTEST_MAIN(SuppliedDrawsTest)
#include "gui_mainwindow_supplied.moc"
