// The snapshot windows: window lookup, PanelFoto, saving as JPEG, the clipboard, and the
// main window's snapshot button.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <memory>

#include "core/clock.h"
#include "core/errors.h"
#include "core/format.h"
#include "core/inifile.h"
#include "core/jpeg.h"
#include "core/paths.h"
#include "core/seed.h"
#include "core/shareddata.h"
#include "core/textfile.h"
#include "evaluation/abbild.h"
#include "evaluation/abbild_foto.h"
#include "evaluation/auswertung.h"
#include "ui/dialogs.h"
#include "ui/grid.h"
#include "ui/listbox.h"

using namespace kavorin;

namespace {

const QColor kTop(200, 30, 30);
const QColor kBottom(20, 40, 220);

// A 300 x 200 panel: red, with a blue strip over its bottom 50 rows.
std::unique_ptr<QWidget> makePanel() {
    auto panel = std::make_unique<QWidget>();
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, kTop);
    panel->setPalette(palette);
    auto* strip = new QWidget(panel.get());
    strip->setAutoFillBackground(true);
    palette.setColor(QPalette::Window, kBottom);
    strip->setPalette(palette);
    strip->setGeometry(0, 150, 300, 50);
    panel->resize(300, 200);
    panel->show();
    return panel;
}

bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 30;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeDraws(const std::string& path, const std::vector<double>& dates) {
    std::ofstream out(path, std::ios::binary);
    for (double date : dates) {
        TGewZahlen draw;
        draw.datum = date;
        const std::uint8_t gz[5] = {3, 11, 25, 38, 49};
        std::copy(gz, gz + 5, draw.GZ);
        draw.SZ[0] = 2;
        draw.SZ[1] = 7;
        out.write(reinterpret_cast<const char*>(&draw), sizeof draw);
    }
}

}  // namespace

class AbbildTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir_;
    SharedData data_;
    ui::ScriptedDialogService* dialogs_ = nullptr;
    QList<QPointer<QWidget>> windows_;

    QString path(const QString& relative) const { return dir_->path() + u'/' + relative; }
    std::string shots() const { return data_.AnwPfad + "shots/"; }

    TFAbbild* foto(QWidget* panel, const QString& title, int minus = 0) {
        TFAbbild* window = PanelFoto(panel, title, minus, data_);
        windows_ << window;
        return window;
    }
    // A snapshot window made by the main window, found by its name.
    TFAbbild* snapshotWindow(const QString& name) {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == name) {
                windows_ << window;
                return qobject_cast<TFAbbild*>(window);
            }
        return nullptr;
    }
    // Saves the window's picture under the name the dialog returns.
    void save(TFAbbild* window, const QString& chosen) {
        dialogs_->nextFileNames << chosen;
        QTest::mouseClick(window->BSave, Qt::LeftButton);
    }

private slots:
    // Every test is a fresh run: new data folder, no snapshot windows, no proposed folder.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        data_ = SharedData{};
        data_.AnwPfad = path(QStringLiteral("Kavorin/")).toStdString();
        QVERIFY(createFolders(data_.AnwPfad));
        auto service = std::make_unique<ui::ScriptedDialogService>();
        dialogs_ = service.get();
        ui::setDialogService(std::move(service));
        TFAbbild::fn0.clear();
    }

    void cleanup() {
        for (const QPointer<QWidget>& window : windows_) delete window.data();
        windows_.clear();
        QVERIFY(!ExistiertFenster(QStringLiteral("FAbbild1")));
    }

    void existiertFenster_hiddenOrVisible_exactNameOnly() {
        auto* about = new QWidget;
        windows_ << about;
        about->setObjectName(QStringLiteral("FInfo"));
        QVERIFY(ExistiertFenster(QStringLiteral("FInfo")));  // never shown
        about->show();
        QVERIFY(ExistiertFenster(QStringLiteral("FInfo")));
        about->close();
        QVERIFY(ExistiertFenster(QStringLiteral("FInfo")));  // hidden
        QVERIFY(!ExistiertFenster(QStringLiteral("finfo")));
        QVERIFY(!ExistiertFenster(QStringLiteral("FInf")));
        // A control inside a window is no window.
        auto* inner = new QWidget(about);
        inner->setObjectName(QStringLiteral("Panel10"));
        QVERIFY(!ExistiertFenster(QStringLiteral("Panel10")));
        delete about;
        QVERIFY(!ExistiertFenster(QStringLiteral("FInfo")));
    }

    // Names count on for the whole run, whatever has been closed meanwhile.
    void panelFoto_namesWindowsByRunningCount() {
        auto panel = makePanel();
        TFAbbild* first = foto(panel.get(), QStringLiteral("02.01.2024-05.01.2024"));
        QCOMPARE(first->objectName(), QStringLiteral("FAbbild1"));
        QCOMPARE(first->windowTitle(), QStringLiteral("02.01.2024-05.01.2024"));
        QVERIFY(first->isVisible());
        first->BClose->click();
        QVERIFY(first->isHidden());
        QVERIFY(ExistiertFenster(QStringLiteral("FAbbild1")));  // hidden, not freed
        foto(panel.get(), QStringLiteral("a"))->close();
        TFAbbild* third = foto(panel.get(), QStringLiteral("-"));
        QCOMPARE(third->objectName(), QStringLiteral("FAbbild3"));
        QCOMPARE(data_.AbbildAnz, 3);
        QVERIFY(!ExistiertFenster(QStringLiteral("FAbbild4")));
    }

    void panelFoto_sizes_data() {
        QTest::addColumn<int>("minus");
        QTest::addColumn<bool>("stripShown");
        QTest::newRow("whole panel") << 0 << true;
        QTest::newRow("without the strip") << 50 << false;
        QTest::newRow("one row") << 199 << false;
    }
    // The picture is the panel as displayed, less its bottom rows; the client area is the
    // picture plus the two 40-pixel bars.
    void panelFoto_sizes() {
        QFETCH(int, minus);
        QFETCH(bool, stripShown);
        auto panel = makePanel();
        TFAbbild* window = foto(panel.get(), QStringLiteral("x"), minus);
        const QImage& picture = window->picture();
        QCOMPARE(picture.size(), QSize(300, 200 - minus));
        QCOMPARE(window->size(), QSize(300, 280 - minus));
        QVERIFY(near(picture.pixelColor(5, 0), kTop));
        QCOMPARE(near(picture.pixelColor(5, picture.height() - 1), kBottom), stripShown);
        QCOMPARE(window->Image1->geometry().topLeft(), QPoint(0, 80));
    }

    void panelFoto_minusOutsidePanel_isRangeError() {
        auto panel = makePanel();
        QVERIFY_THROWS_EXCEPTION(RangeError, PanelFoto(panel.get(), QStringLiteral("x"), -1, data_));
        QVERIFY_THROWS_EXCEPTION(RangeError, PanelFoto(panel.get(), QStringLiteral("x"), 201, data_));
        QCOMPARE(data_.AbbildAnz, 0);
    }

    // The first window of a run (the hidden one of the start-up) makes "shots/" with its
    // parents; a folder that cannot be made is no error.
    void firstWindow_createsShotsFolder() {
        data_.AnwPfad = path(QStringLiteral("deep/er/Kavorin/")).toStdString();
        auto hidden = std::make_unique<TFAbbild>(data_);
        QCOMPARE(TFAbbild::fn0, shots());
        QVERIFY(directoryExists(shots()));
        QCOMPARE(hidden->objectName(), QStringLiteral("FAbbild"));
        QVERIFY(!hidden->isVisible());

        TFAbbild::fn0.clear();
        std::ofstream(path(QStringLiteral("file")).toStdString()) << "x";
        data_.AnwPfad = path(QStringLiteral("file/")).toStdString();
        auto blocked = std::make_unique<TFAbbild>(data_);
        QCOMPARE(TFAbbild::fn0, shots());
        QVERIFY(dialogs_->messages.isEmpty());
    }

    void layout_barsAndSlider() {
        TFAbbild window(data_);
        QCOMPARE(window.bsSkinLabel1->text(), QStringLiteral("Screenshot"));
        QCOMPARE(window.BSave->text(), QStringLiteral("Abbild speichern..."));
        QCOMPARE(window.Label1->text(), QStringLiteral("Bild-Qualität"));
        QCOMPARE(window.Label1->buddy(), window.Slider1);
        QCOMPARE(window.bsSkinSpeedButton1->toolTip(), QStringLiteral("In Zwischenablage kopieren"));
        QCOMPARE(window.Slider1->minimum(), 36);
        QCOMPARE(window.Slider1->maximum(), 100);
        QCOMPARE(window.Slider1->value(), 100);
        QCOMPARE(window.Panel1->height() + window.Panel2->height(), 80);
        QCOMPARE(window.Label2->text(), QStringLiteral("-"));
        QCOMPARE(window.Label3->text(), QStringLiteral("+"));
        QCOMPARE(window.bsSkinLabel1->width(), 128);
        QCOMPARE(window.PQual2->width(), 103);
        QCOMPARE(window.BSave->width(), 105);
        // The controls without a caption are named for screen readers.
        QCOMPARE(window.BClose->accessibleName(), QStringLiteral("Schließen"));
        QCOMPARE(window.bsSkinSpeedButton1->accessibleName(), QStringLiteral("In Zwischenablage kopieren"));
        QCOMPARE(window.Image1->accessibleName(), QStringLiteral("Abbild"));
    }

    // Saved as a progressive JPEG of the panel's size under the name rule; the folder is
    // then proposed by every snapshot window of the run and written to [Abbild] Pfad.
    void save_writesJpegAndRemembersFolder() {
        auto panel = makePanel();
        TFAbbild* first = foto(panel.get(), QStringLiteral("02.01.2024-05.01.2024"));
        QVERIFY(QDir().mkpath(path(QStringLiteral("Bilder"))));
        save(first, path(QStringLiteral("Bilder/05.01.2024")));

        QCOMPARE(dialogs_->fileDialogs.size(), 1);
        const ui::FileDialogOptions& asked = dialogs_->fileDialogs.first();
        QCOMPARE(asked.title, QStringLiteral("Abbildung speichern"));
        QCOMPARE(asked.filter, QStringLiteral("Abbildungen|*.jpg"));
        QCOMPARE(asked.defaultSuffix, QStringLiteral("jpg"));
        QVERIFY(asked.confirmOverwrite);
        QCOMPARE(asked.initialFolder.toStdString(), shots());
        QCOMPARE(asked.initialName, QStringLiteral("02.01.2024-05.01.2024.jpg"));

        QVERIFY(dialogs_->messages.isEmpty());
        const QByteArray jpeg = fileBytes(path(QStringLiteral("Bilder/05.01.jpg")));
        QVERIFY(jpeg.contains("\xFF\xC2"));
        QVERIFY(!QFile::exists(path(QStringLiteral("Bilder/05.01.2024"))));
        const RgbImage back = decodeJpeg(jpeg.toStdString());
        QCOMPARE(back.width, 300);
        QCOMPARE(back.height, 200);

        const std::string folder = path(QStringLiteral("Bilder/")).toStdString();
        QCOMPARE(TFAbbild::fn0, folder);
        QCOMPARE(IniFile(data_.settingsFile()).readString("Abbild", "Pfad", "?"), folder);

        TFAbbild* later = foto(panel.get(), QStringLiteral("b"));
        save(later, QString());  // cancelled
        save(first, QString());
        QCOMPARE(dialogs_->fileDialogs.at(1).initialFolder.toStdString(), folder);
        QCOMPARE(dialogs_->fileDialogs.at(2).initialFolder.toStdString(), folder);

        // The next run proposes "shots/" again, whatever the settings file holds.
        TFAbbild::fn0.clear();
        save(foto(panel.get(), QStringLiteral("c")), QString());
        QCOMPARE(dialogs_->fileDialogs.at(3).initialFolder.toStdString(), shots());
    }

    void save_lowestQualityGivesSmallerFile() {
        auto panel = makePanel();
        new QLabel(QStringLiteral("Gewinnsumme 1.234,56 €"), panel.get());
        TFAbbild* window = foto(panel.get(), QStringLiteral("q"));
        save(window, path(QStringLiteral("best.jpg")));
        window->Slider1->setValue(window->Slider1->minimum());
        save(window, path(QStringLiteral("least.jpg")));
        const QByteArray best = fileBytes(path(QStringLiteral("best.jpg")));
        const QByteArray least = fileBytes(path(QStringLiteral("least.jpg")));
        QVERIFY(least.contains("\xFF\xC2"));
        QVERIFY2(least.size() < best.size(),
                 qPrintable(QStringLiteral("%1 / %2").arg(least.size()).arg(best.size())));
    }

    void save_cancelled_changesNothing() {
        auto panel = makePanel();
        save(foto(panel.get(), QStringLiteral("x")), QString());
        QCOMPARE(TFAbbild::fn0, shots());
        QVERIFY(!fileExists(data_.settingsFile()));
        QCOMPARE(QDir(QString::fromStdString(shots())).entryList(QDir::Files).size(), 0);
    }

    // The dialog asks only about the name it returns; the picture goes to that name with
    // its extension replaced, and an existing file of that name is asked about as well:
    // "Nein" returns to the dialog, "Ja" replaces it.
    void save_renamedTargetExists_asksBeforeReplacing() {
        auto panel = makePanel();
        TFAbbild* window = foto(panel.get(), QStringLiteral("02.01.2024-05.01.2024"));
        const QString target = path(QStringLiteral("02.01.2024-05.01.jpg"));
        const QString chosen = path(QStringLiteral("02.01.2024-05.01.2024"));
        std::ofstream(target.toStdString(), std::ios::binary) << "old";

        dialogs_->nextFileNames << chosen;  // then cancelled
        dialogs_->nextAnswers << false;
        window->BSave->click();
        QCOMPARE(dialogs_->messages.size(), 1);
        QCOMPARE(dialogs_->messages.first().kind, ui::MessageKind::Confirmation);
        QCOMPARE(dialogs_->messages.first().text,
                 QStringLiteral(
                     "Die Datei 02.01.2024-05.01.jpg existiert bereits.\nSoll sie überschrieben werden?"));
        QCOMPARE(dialogs_->fileDialogs.size(), 2);
        QCOMPARE(dialogs_->fileDialogs.at(1).initialFolder, path(QString()));
        QCOMPARE(dialogs_->fileDialogs.at(1).initialName, QStringLiteral("02.01.2024-05.01.2024"));
        QCOMPARE(fileBytes(target), QByteArray("old"));
        QCOMPARE(TFAbbild::fn0, shots());

        dialogs_->nextFileNames << chosen;
        dialogs_->nextAnswers << true;
        window->BSave->click();
        QVERIFY(fileBytes(target).startsWith("\xFF\xD8"));
        QCOMPARE(TFAbbild::fn0, path(QString()).toStdString());

        // A returned name that is written unchanged was asked about by the dialog itself.
        dialogs_->messages.clear();
        save(window, target);
        QVERIFY(dialogs_->messages.isEmpty());
    }

    // A file that cannot be written ends with the standard error box; folder and
    // settings stay as they were.
    void save_failure_keepsFolderAndSettings() {
        auto panel = makePanel();
        save(foto(panel.get(), QStringLiteral("x")), path(QStringLiteral("missing/x.jpg")));
        QCOMPARE(dialogs_->messages.size(), 1);
        QCOMPARE(dialogs_->messages.first().kind, ui::MessageKind::Error);
        QVERIFY(dialogs_->messages.first().text.contains(QStringLiteral("missing/x.jpg")));
        QCOMPARE(TFAbbild::fn0, shots());
        QVERIFY(!fileExists(data_.settingsFile()));
    }

    void save_withoutPicture_warns() {
        TFAbbild hidden(data_);
        hidden.BSave->click();
        QCOMPARE(dialogs_->messages.size(), 1);
        QCOMPARE(dialogs_->messages.first().kind, ui::MessageKind::Warning);
        QCOMPARE(dialogs_->messages.first().caption, QStringLiteral("Warnung"));
        QCOMPARE(dialogs_->messages.first().text, QStringLiteral("Kein Bild im Speicher"));
        QVERIFY(dialogs_->fileDialogs.isEmpty());

        // A snapshot of no rows at all holds no picture either.
        auto panel = makePanel();
        foto(panel.get(), QStringLiteral("x"), 200)->BSave->click();
        QCOMPARE(dialogs_->messages.size(), 2);
        QVERIFY(dialogs_->fileDialogs.isEmpty());
    }

    void copy_putsPictureOnClipboard() {
        QGuiApplication::clipboard()->clear();
        auto panel = makePanel();
        TFAbbild* window = foto(panel.get(), QStringLiteral("x"), 50);
        QTest::mouseClick(window->bsSkinSpeedButton1, Qt::LeftButton);
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), QSize(300, 150));
        QVERIFY(near(copied.pixelColor(10, 10), kTop));
    }

    // The offscreen platform has one screen: a negative left edge becomes 0 when the
    // window is shown; any other position is left alone.
    void show_singleMonitor_negativeLeftBecomesZero() {
        QCOMPARE(QGuiApplication::screens().size(), 1);
        TFAbbild window(data_);
        window.move(-120, 70);
        window.show();
        QCOMPARE(window.pos(), QPoint(0, 70));
        window.hide();
        window.move(35, 70);
        window.show();
        QCOMPARE(window.pos(), QPoint(35, 70));
    }

    // The main window's snapshot button: the period as title ("-" with empty lists), the
    // logo in the picture where the button stands, the button back afterwards.
    void mainWindow_shotOfEvaluationPanel() {
        FixedClock clock(encodeDate(2024, 1, 6));
        const FormatSettings fs = FormatSettings::german();
        auto main = std::make_unique<TFAuswertung>(data_, clock, fs);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        dialogs_->messages.clear();
        const QSize mainSize = main->size();
        main->BShot->click();
        TFAbbild* abbild = snapshotWindow(QStringLiteral("FAbbild1"));
        QVERIFY(abbild);
        QCOMPARE(abbild->windowTitle(), QStringLiteral("-"));
        QCOMPARE(main->size(), mainSize);  // the swap of button and logo leaves the window as it was
        QCOMPARE(abbild->picture().size(), main->Panel10->size());
        QVERIFY(main->BShot->isVisible());
        QVERIFY(main->Image1->isHidden());

        // The picture is the panel as it shows with the logo in the button's place.
        const QImage withButton = main->Panel10->grab().toImage();
        main->BShot->hide();
        main->Image1->show();
        QApplication::processEvents();
        const QImage withLogo = main->Panel10->grab().toImage();
        main->Image1->hide();
        main->BShot->show();
        QVERIFY(withLogo != withButton);
        QCOMPARE(abbild->picture().convertToFormat(QImage::Format_RGB32),
                 withLogo.convertToFormat(QImage::Format_RGB32));
    }

    void mainWindow_shotTitledWithPeriod() {
        writeDraws(data_.drawsFile(), {encodeDate(2024, 1, 2), encodeDate(2024, 1, 5)});
        FixedClock clock(encodeDate(2024, 1, 6));
        const FormatSettings fs = FormatSettings::german();
        auto main = std::make_unique<TFAuswertung>(data_, clock, fs);
        main->CoVon->choose(0);
        main->CoBis->choose(1);
        main->BShotClick();
        TFAbbild* abbild = snapshotWindow(QStringLiteral("FAbbild1"));
        QVERIFY(abbild);
        QCOMPARE(abbild->windowTitle(), QStringLiteral("02.01.2024-05.01.2024"));
    }

    // Dates with "/" (en_US) stay in the title; the proposed file name has no path
    // separators, and saving under it writes the picture in the proposed folder.
    void mainWindow_shotInSlashLocale_proposesAPlainFileName() {
        writeDraws(data_.drawsFile(), {encodeDate(2024, 3, 26), encodeDate(2024, 4, 19)});
        FixedClock clock(encodeDate(2024, 4, 20));
        FormatSettings fs = FormatSettings::german();
        fs.shortDateFormat = "M/d/yyyy";
        auto main = std::make_unique<TFAuswertung>(data_, clock, fs);
        main->CoVon->choose(0);
        main->CoBis->choose(1);
        main->BShotClick();
        TFAbbild* abbild = snapshotWindow(QStringLiteral("FAbbild1"));
        QVERIFY(abbild);
        QCOMPARE(abbild->windowTitle(), QStringLiteral("3/26/2024-4/19/2024"));
        const QString proposed = QString::fromStdString(shots()) + QStringLiteral("3_26_2024-4_19_2024.jpg");
        save(abbild, proposed);  // the dialog's answer when the user just confirms
        QCOMPARE(dialogs_->fileDialogs.size(), 1);
        QCOMPARE(dialogs_->fileDialogs.first().initialName, QStringLiteral("3_26_2024-4_19_2024.jpg"));
        QVERIFY(dialogs_->messages.isEmpty());
        QVERIFY(QFile::exists(proposed));
    }

    // The proposed name, confirmed as it stands, is the file written: the period's end
    // year is kept, so two periods that differ only in it never land on one file and no
    // other snapshot's file is asked about.
    void save_proposedName_keepsTheWholePeriod() {
        auto panel = makePanel();
        const QString other = QString::fromStdString(shots()) + QStringLiteral("02.01.2024-02.01.jpg");
        QVERIFY(QDir().mkpath(QString::fromStdString(shots())));
        std::ofstream(other.toStdString(), std::ios::binary) << "old";
        for (const QString& title : {QStringLiteral("02.01.2024-02.01.2024"), QStringLiteral("02.01.2024-02.01.2026")}) {
            TFAbbild* window = foto(panel.get(), title);
            dialogs_->fileDialogs.clear();
            save(window, QString::fromStdString(shots()) + title + QStringLiteral(".jpg"));
            QCOMPARE(dialogs_->fileDialogs.size(), 1);
            QCOMPARE(dialogs_->fileDialogs.first().initialName, title + QStringLiteral(".jpg"));
            QVERIFY(fileBytes(QString::fromStdString(shots()) + title + QStringLiteral(".jpg")).startsWith("\xFF\xD8"));
        }
        QVERIFY(dialogs_->messages.isEmpty());
        QCOMPARE(fileBytes(other), QByteArray("old"));
    }

    // A newcomer's first run: the new data folder receives the supplied files, the sample
    // reads with its 45 rows and is evaluated over its period, and a snapshot of the
    // result is titled with that period.
    void suppliedSample_readEvaluatedAndShot() {
        const std::string supply = std::string(KAVORIN_BINARY_DIR) + "/data";
        QVERIFY(!seedDataFolder(supply, data_.AnwPfad).empty());
        FixedClock clock(encodeDate(2026, 1, 28));
        const FormatSettings fs = FormatSettings::german();
        auto main = std::make_unique<TFAuswertung>(data_, clock, fs);
        QCOMPARE(main->coGZ->itemCount(), 217);
        main->Einlesen(QString::fromStdString(data_.AnwPfad + "26.03.2024.kvrow"));
        QCOMPARE(main->g1->rowCountCells(), 46);
        QCOMPARE(main->LAnteile->text(), QStringLiteral("48"));
        QCOMPARE(main->g1->cell(0, 1), QStringLiteral("System 7/2"));
        QCOMPARE(main->g1->cell(0, 22), QStringLiteral("normal"));
        main->CoVon->choose(main->CoVon->findText(QStringLiteral("26.03.2024")));
        main->CoBis->choose(main->CoBis->findText(QStringLiteral("19.04.2024")));
        main->BAuswerten->click();
        QVERIFY(dialogs_->messages.isEmpty());
        main->BShot->click();
        TFAbbild* abbild = snapshotWindow(QStringLiteral("FAbbild1"));
        QVERIFY(abbild);
        QCOMPARE(abbild->windowTitle(), QStringLiteral("26.03.2024-19.04.2024"));

        // Over all draws the result is longer than the grid: scrolled to its last line, the
        // picture still has the grid's header row.
        main->CoVon->choose(0);
        main->CoBis->choose(main->CoBis->itemCount() - 1);
        main->BAuswerten->click();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        const QWidget* cells = main->g2->viewport();
        const QRect headerRow(cells->mapTo(main->Panel10, QPoint(0, 0)), QSize(cells->width(), 16));
        const QImage header =
            main->Panel10->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(headerRow);
        main->g2->verticalScrollBar()->setValue(main->g2->verticalScrollBar()->maximum());
        QVERIFY(main->g2->rowAt(0) > 1);
        main->BShot->click();
        TFAbbild* scrolled = snapshotWindow(QStringLiteral("FAbbild2"));
        QVERIFY(scrolled);
        QCOMPARE(scrolled->picture().convertToFormat(QImage::Format_RGB32).copy(headerRow), header);
    }
};

QTEST_MAIN(AbbildTest)
#include "gui_abbild.moc"
