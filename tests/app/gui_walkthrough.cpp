// The README's "Trying the sample" as a new member meets it, in the locale the test runs
// in (CTest runs it under several LC_ALL values): start, "Weiter", read the sample rows
// file, pick its period, evaluate with the slider untouched (one share) and with 1.5
// shares, and save a snapshot of the result under the proposed name; then enter the
// operator's quota table, as the quota window's example shows it, for the latest draw.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "app/start.h"
#include "app/startup.h"
#include "core/format.h"
#include "entry/quoten.h"
#include "evaluation/abbild.h"
#include "evaluation/auswertung.h"
#include "ui/dialogs.h"
#include "ui/formatsettings.h"
#include "ui/grid.h"
#include "ui/listbox.h"
#include "ui/speedbutton.h"

using namespace kavorin;

namespace {

// The wins of the sample's period, one share of 48: five "2+1", three "1+2" and one
// "3", valued with the theoretical quotas.
constexpr double kTotal = 5 * 10.00 + 3 * 12.67 + 16.95;  // 104,96
constexpr int kLines = 9;

// Qt's own currency text of the locale with the euro sign; blanks as plain blanks.
QString euros(double value) {
    const QLocale system = QLocale::system();
    const QLocale locale =
        system.language() == QLocale::C ? QLocale(QLocale::German, QLocale::Germany) : system;
    QString text = locale.toCurrencyString(value, QStringLiteral("€"), 2);
    text.replace(QChar(0x00A0), u' ').replace(QChar(0x202F), u' ');
    return text;
}

QString dateText(int year, int month, int day, const FormatSettings& fs) {
    return QString::fromStdString(dateToStr(encodeDate(year, month, day), fs));
}

template <typename Window>
Window* windowNamed(const char* name) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String(name)) return qobject_cast<Window*>(window);
    return nullptr;
}

}  // namespace

class WalkthroughTest : public QObject {
    Q_OBJECT
private slots:
    void sample_readEvaluatedAndShot();
};

void WalkthroughTest::sample_readEvaluatedAndShot() {
    QTemporaryDir root;
    qputenv("XDG_DATA_HOME", root.path().toLocal8Bit());
    qputenv("KAVORIN_DATA_DIR", QByteArrayLiteral(KAVORIN_BINARY_DIR "/data"));
    QVERIFY2(QFile::exists(QStringLiteral(KAVORIN_BINARY_DIR "/data/26.03.2024.kvrow")),
             "the supplied files are built by the target kavorin_data");
    auto service = std::make_unique<ui::ScriptedDialogService>();
    ui::ScriptedDialogService* dialogs = service.get();
    ui::setDialogService(std::move(service));

    SharedData data;
    FixedClock clock(encodeDate(2026, 2, 1) + 0.5);
    const FormatSettings fs = ui::systemFormatSettings();  // as the program takes them
    StartUp startUp(data, clock, fs, QCoreApplication::applicationDirPath().toStdString());
    startUp.run();
    TFAuswertung& w = *startUp.mainWindow();
    QTest::mouseClick(FStart->BWeiter, Qt::LeftButton);
    QVERIFY(w.isVisible());

    // 1. and 2.: the sample rows file from the data folder.
    dialogs->nextFileNames << root.path() + QStringLiteral("/Kavorin/26.03.2024.kvrow");
    QTest::mouseClick(w.bsSkinSpeedButton4, Qt::LeftButton);
    QCOMPARE(w.g1->rowCountCells(), 46);
    QCOMPARE(w.LAnteile->text(), QStringLiteral("48"));

    // 3.: the period, the slider left at one share, "Auswerten".
    w.CoVon->choose(w.CoVon->findText(dateText(2024, 3, 26, fs)));
    w.CoBis->choose(w.CoBis->findText(dateText(2024, 4, 19, fs)));
    QVERIFY(w.CoVon->chosen() >= 0 && w.CoBis->chosen() > w.CoVon->chosen());
    QTest::mouseClick(w.BAuswerten, Qt::LeftButton);
    QCOMPARE(dialogs->messages.size(), 0);
    QCOMPARE(w.g2->rowCountCells(), kLines + 1);
    QCOMPARE(w.Label6->text(), QStringLiteral("Gewinn für 1 Anteil"));
    QCOMPARE(w.LGesGewinn->text(), euros(kTotal));
    QCOMPARE(w.LGesGewinnAnteil->text(), euros(kTotal / 48));

    // 1.5 shares on the slider.
    w.Track1->setValue(3);
    QTest::mouseClick(w.BAuswerten, Qt::LeftButton);
    QCOMPARE(dialogs->messages.size(), 0);
    QCOMPARE(w.Label6->text(), QStringLiteral("Gewinn für ") +
                                   QString::fromStdString(formatGeneral(1.5, fs)) +
                                   QStringLiteral(" Anteile"));
    QCOMPARE(w.LGesGewinnAnteil->text(), euros(kTotal * 1.5 / 48));

    // A snapshot saved under the name the dialog proposes, in the folder it proposes.
    QTest::mouseClick(w.BShot, Qt::LeftButton);
    TFAbbild* shot = windowNamed<TFAbbild>("FAbbild1");
    QVERIFY(shot);
    QTest::mouseClick(shot->BSave, Qt::LeftButton);  // cancelled: shows what is proposed
    const ui::FileDialogOptions proposed = dialogs->fileDialogs.last();
    QCOMPARE(proposed.title, QStringLiteral("Abbildung speichern"));
    const QString target = proposed.initialFolder + proposed.initialName;
    QCOMPARE(QFileInfo(target).absolutePath(),
             QDir(root.path() + QStringLiteral("/Kavorin/shots")).absolutePath());
    dialogs->nextFileNames << target;
    QTest::mouseClick(shot->BSave, Qt::LeftButton);
    QCOMPARE(dialogs->messages.size(), 0);
    QCOMPARE(QDir(root.path() + QStringLiteral("/Kavorin/shots")).entryList(QDir::Files).size(), 1);
    delete shot;

    // "Quoten einpflegen...": the operator's table (the window's example) read and saved
    // for the latest draw. The amounts come with a decimal comma; the quota cells show
    // them in the locale they are saved in.
    QTest::mouseClick(w.BQuoten, Qt::LeftButton);
    TFQuoten* quoten = windowNamed<TFQuoten>("FQuoten");
    QVERIFY(quoten && quoten->isVisible());
    QTest::mouseClick(quoten->bsSkinSpeedButton3, Qt::LeftButton);
    QCOMPARE(quoten->gQ->cell(2, 1),
             QStringLiteral("30107554") + QString::fromStdString(fs.decimalSeparator) + QStringLiteral("28"));
    const int latest = quoten->coQuo->chosen();
    QVERIFY(latest >= 0);
    QTest::mouseClick(quoten->bsSkinSpeedButton2, Qt::LeftButton);
    QCOMPARE(dialogs->messages.size(), 0);
    QCOMPARE(data.EJQ[static_cast<std::size_t>(latest)].q[0], 30107554.28);
    QCOMPARE(data.EJQ[static_cast<std::size_t>(latest)].q[11], 8.80);
}

QTEST_MAIN(WalkthroughTest)
#include "gui_walkthrough.moc"
