// Usage: screenshots <output folder>
// Creates every window of the program with a fixture data folder (a few draws and a
// rows file) under the offscreen platform and saves one PNG per window and state.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "app/start.h"
#include "app/startup.h"
#include "core/format.h"
#include "core/records.h"
#include "entry/eingabe.h"
#include "entry/quoten.h"
#include "evaluation/auswertung.h"
#include "evaluation/kal.h"
#include "online/download.h"
#include "online/info.h"
#include "online/update.h"
#include "ui/dialogs.h"
#include "ui/grid.h"
#include "ui/listbox.h"
#include "ui/look.h"

using namespace kavorin;

namespace {

// True only when the file opened and every byte was written.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// gz needs at least five values and sz at least two; they are indexed without checks.
TGewZahlen draw(int y, int m, int d, std::vector<int> gz, std::vector<int> sz) {
    TGewZahlen rec;
    rec.datum = encodeDate(y, m, d);
    for (int i = 0; i < 5; ++i) rec.GZ[i] = static_cast<std::uint8_t>(gz[i]);
    for (int i = 0; i < 2; ++i) rec.SZ[i] = static_cast<std::uint8_t>(sz[i]);
    return rec;
}

// Five draws of January 2024.
std::vector<TGewZahlen> januaryDraws() {
    return {
        draw(2024, 1, 2, {4, 17, 22, 35, 49}, {3, 8}),  draw(2024, 1, 5, {1, 12, 23, 34, 45}, {5, 11}),
        draw(2024, 1, 9, {2, 7, 18, 30, 41}, {11, 12}), draw(2024, 1, 12, {6, 13, 27, 38, 44}, {1, 9}),
        draw(2024, 1, 16, {4, 7, 18, 30, 50}, {2, 12}),
    };
}

// A rows file longer than the rows grid, whose every row wins in one of the draws, so
// that the result is longer than the result grid too.
QByteArray longRowsFile() {
    const std::vector<TGewZahlen> draws = januaryDraws();
    // The header's two dates are the first and last draws of januaryDraws.
    QByteArray rows = "48\r\n02.01.2024\r\n16.01.2024\r\n";
    for (int i = 0; i < 45; ++i) {
        // Row i borrows its first three main numbers and first Euro number from draw i mod 5, so
        // rows 0, 5, 10, … all share numbers with the draw of 2 January.
        const TGewZahlen& d = draws[static_cast<std::size_t>(i) % draws.size()];
        // Only the first row carries the label; the rest start with an empty field.
        rows += (i == 0 ? "normal" : "") + QByteArray(",") + QByteArray::number(i + 1);
        for (int n : {int(d.GZ[0]), int(d.GZ[1]), int(d.GZ[2]), 48, 50 - i % 3})
            rows += "," + QByteArray::number(n);
        // The second Euro number cycles as 1 + (i+6) mod 12, so row 0 gets 7 and row 6 gets 1.
        rows += "," + QByteArray::number(d.SZ[0]) + "," + QByteArray::number(1 + (i + 6) % 12) + "\r\n";
    }
    return rows;
}

// The supplied files: five draws of January 2024 and a rows file with a system bet.
bool writeSupply(const QString& folder) {
    const std::vector<TGewZahlen> draws = januaryDraws();
    // The draws file holds the records' bytes as they lie in memory, one after another, with no
    // header.
    const QByteArray bytes(reinterpret_cast<const char*>(draws.data()),
                           static_cast<qsizetype>(draws.size() * sizeof(TGewZahlen)));
    const QByteArray rows =
        "48\r\n02.01.2024\r\n16.01.2024\r\n"
        "\"System 7/2\",1,2,4,7,18,30,11,12\r\n,2,2,4,7,18,38,11,12\r\n,3,2,4,7,30,38,11,12\r\n"
        "normal,1,05,06,13,37,43,5,12\r\n,2,01,10,27,40,47,8,10\r\n,3,04,17,22,35,49,3,8\r\n";
    return writeFile(folder + "/GewZahlen.ejz", bytes) && writeFile(folder + "/TG-Beispiel.kvrow", rows);
}

// Saves each window to "<folder>/<name>.png" and keeps going after a failed save, so one bad
// window does not hide the rest; ok() reports whether every save worked.
class Shooter {
public:
    explicit Shooter(QString folder) : folder_(std::move(folder)) {}
    void shoot(QWidget* window, const QString& name) {
        // Some windows are globals that may not exist; a null one is skipped, not counted as a
        // failure.
        if (!window) return;
        window->show();
        // Lets the shown window lay out and paint before grab(), so the picture is not blank or
        // half drawn.
        QCoreApplication::processEvents();
        const QString path = folder_ + "/" + name + ".png";
        if (window->grab().save(path)) {
            std::printf("%s\n", qPrintable(path));
        } else {
            std::fprintf(stderr, "cannot save %s\n", qPrintable(path));
            ok_ = false;
        }
    }
    bool ok() const { return ok_; }

private:
    QString folder_;
    bool ok_ = true;
};

// One sheet with every icon of the image list (under its number) and the glyphs, to
// check that the set is coherent.
bool saveIconSheet(const QString& path) {
    constexpr int kCell = 56;
    constexpr int kColumns = 7;
    constexpr int kIcons = 21;
    const QStringList glyphs = {"delete", "correct", "weiter", "close", "logo"};
    // Ceiling of 21/7 gives three icon rows, plus one row for the glyphs: a 392×224 sheet.
    const int rows = (kIcons + kColumns - 1) / kColumns + 1;
    QImage sheet(kColumns * kCell, rows * kCell, QImage::Format_ARGB32);
    sheet.fill(QColor(240, 240, 240));
    QPainter painter(&sheet);
    painter.setFont(ui::mappedFont(QStringLiteral("Segoe UI"), 10));
    auto place = [&](int slot, const QPixmap& pixmap, const QString& caption) {
        const QRect cell((slot % kColumns) * kCell, (slot / kColumns) * kCell, kCell, kCell);
        painter.drawPixmap(cell.x() + (kCell - pixmap.width()) / 2, cell.y() + 2, pixmap);
        painter.drawText(cell.adjusted(0, 0, 0, -1), Qt::AlignHCenter | Qt::AlignBottom, caption);
    };
    for (int index = 0; index < kIcons; ++index) {
        const QIcon icon = ui::imageListIcon(index);
        // An index with no icon leaves its cell empty, so every other icon keeps its numbered
        // place.
        if (!icon.isNull()) place(index, icon.pixmap(36, 36), QString::number(index));
    }
    for (int i = 0; i < glyphs.size(); ++i)
        place((rows - 1) * kColumns + i, ui::picture(glyphs[i]), glyphs[i]);
    // The painter must end before the image is saved, or the save may not hold everything painted.
    painter.end();
    if (!sheet.save(path)) return false;
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The platform is chosen when QApplication is built, so this must come first; a value already
    // set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshots <output folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // The temporary folder and everything written into it are removed when home goes out of scope
    // at the end of main.
    QTemporaryDir home;
    if (!QDir().mkpath(out) || !home.isValid() || !QDir().mkpath(home.path() + "/supply") ||
        !writeSupply(home.path() + "/supply")) {
        std::fprintf(stderr, "cannot prepare the folders\n");
        return 1;
    }
    // Both variables are set before StartUp runs, so anything that reads them during start-up sees
    // the temporary folders.
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    qputenv("KAVORIN_DATA_DIR", (home.path() + "/supply").toLocal8Bit());
    // The stored rows file is read while the main window is created.
    QDir().mkpath(home.path() + "/Kavorin");
    writeFile(home.path() + "/Kavorin/optionen.ini",
              "[MitStart]\r\nTrack=3\r\nSpielreihen=" +
                  (home.path() + "/Kavorin/TG-Beispiel.kvrow").toLocal8Bit() + "\r\n");

    ui::installAppLook(app);
    // The scripted service answers every dialog at once with no or cancel, so no modal box blocks
    // the run.
    ui::setDialogService(std::make_unique<ui::ScriptedDialogService>());
    SharedData data;
    // A fixed clock keeps the dates in every picture the same from run to run.
    FixedClock clock(encodeDate(2024, 1, 19) + 0.5);
    const FormatSettings fs = FormatSettings::german();
    Shooter shooter(out);
    {
        // The block ends the StartUp's lifetime before the icon sheet is drawn.
        StartUp startUp(data, clock, fs, QCoreApplication::applicationDirPath().toStdString());
        startUp.run();
        shooter.shoot(FStart, "start");
        TFAuswertung* w = startUp.mainWindow();
        w->setWindowOpacity(1.0);
        shooter.shoot(w, "auswertung");

        // Each later state is set through the window's own controls before its shot, so the
        // pictures follow the order of these clicks.
        w->CoVon->choose(0);
        w->BAuswerten->click();
        shooter.shoot(w, "auswertung_ergebnis");

        w->BHinzu->click();
        w->BZahlButs[3]->click();
        w->BSternButs[7]->click();
        shooter.shoot(w, "auswertung_hinzufuegen");
        w->BAbbruch->click();
        w->LOkay->show();
        shooter.shoot(w, "auswertung_gespeichert");

        shooter.shoot(FQuoten, "quoten");
        // The click is guarded because shoot only skips a null window; calling through a null
        // pointer here would crash.
        if (FQuoten) {
            FQuoten->bsSkinSpeedButton3->click();
            shooter.shoot(FQuoten, "quoten_gelesen");
        }
        shooter.shoot(FKal, "kal");
        shooter.shoot(Feingabe, "eingabe");
        if (Feingabe) {
            Feingabe->bsSkinSpeedButton2->click();
            shooter.shoot(Feingabe, "eingabe_ausgelesen");
        }
        if (FDownload) FDownload->eCode->setText(QStringLiteral("TG-4711"));
        shooter.shoot(FDownload, "download");
        w->BShot->click();
        // The snapshot window is found among the top-level widgets by object name; if none has
        // that name, no picture is taken.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QStringLiteral("FAbbild1")) shooter.shoot(top, "abbild");

        // The update window as a check that found another version and a finished
        // download leave it; nothing is fetched here.
        if (FUpdate) {
            shooter.shoot(FUpdate, "update");
            // Showing a version string different from app_version, plus the hidden panels, gives
            // the picture of an available update.
            FUpdate->PAkt->setText(QString::fromUtf8(app_version));
            FUpdate->POnl->setText(QStringLiteral("1.3.0.0"));
            FUpdate->Panel6->show();
            FUpdate->PInst->show();
            shooter.shoot(FUpdate, "update_neu");
        }
        w->bsSkinSpeedButton1->click();
        shooter.shoot(FInfo, "info");
        // A long rows file and its long result, both grids scrolled to their ends: the
        // header rows and the fixed columns stay in view.
        const QString longRows = home.path() + "/Kavorin/TG-Lang.kvrow";
        writeFile(longRows, longRowsFile());
        w->Einlesen(longRows);
        w->CoVon->choose(0);
        // Choosing the first and last entries spans every draw, so all rows of the long file are
        // evaluated.
        w->CoBis->choose(w->CoBis->itemCount() - 1);
        w->BAuswerten->click();
        w->show();
        // The grids get their full scroll range only after layout, so events are processed before
        // the scroll bars are moved to their maximum.
        QCoreApplication::processEvents();
        for (ui::KGrid* grid : {w->g1, w->g2})
            grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        shooter.shoot(w, "auswertung_gescrollt");
        w->BShot->click();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QStringLiteral("FAbbild2")) shooter.shoot(top, "abbild_gescrollt");
    }
    const bool sheetSaved = saveIconSheet(out + "/icons.png");
    // Exits 0 only when every window shot and the icon sheet were saved.
    return shooter.ok() && sheetSaved ? 0 : 1;
}
