/*
 * Builds test draw records and byte images of them, reads and writes whole files, and sets up a
 * main window over a temporary data folder. MainFixture's constructor points the shared data path
 * at the temporary folder and installs a scripted dialog service whose pointer it keeps, so tests
 * can read back the messages the window showed. Any draws file must be written before create,
 * because the window is built over what the folder holds at that moment. The lit and click helpers
 * reach the window's number buttons by their number, from index 1 upwards.
 */
#pragma once
// A main window in a temporary data folder, with a fixed clock, German formats and
// scripted dialogs.
#include <QAbstractButton>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/clock.h"
#include "core/format.h"
#include "core/records.h"
#include "core/shareddata.h"
#include "evaluation/auswertung.h"
#include "ui/dialogs.h"
#include "ui/listbox.h"
#include "ui/look.h"

namespace kavorin::testing {

// Fills GZ and SZ from the lists in the given order, without sorting or checking them, and casts
// each value to std::uint8_t, so only 0..255 arrive unchanged; the lists must not be longer than
// the arrays.
inline TGewZahlen drawRecord(int y, int m, int d, std::initializer_list<int> gz,
                             std::initializer_list<int> sz, int filler = 0) {
    TGewZahlen rec;
    rec.datum = encodeDate(y, m, d);
    int i = 0;
    for (int n : gz) rec.GZ[i++] = static_cast<std::uint8_t>(n);
    i = 0;
    for (int n : sz) rec.SZ[i++] = static_cast<std::uint8_t>(n);
    rec.filler = static_cast<std::uint8_t>(filler);
    return rec;
}

// Three draws of January 2024.
inline std::vector<TGewZahlen> januaryDraws() {
    return {drawRecord(2024, 1, 2, {4, 17, 22, 35, 49}, {3, 8}),
            drawRecord(2024, 1, 5, {1, 12, 23, 34, 45}, {5, 11}),
            drawRecord(2024, 1, 9, {7, 19, 28, 40, 50}, {2, 12})};
}

// Copies the records' raw memory, sizeof(TGewZahlen) bytes each with any padding, so a file can be
// compared byte for byte; three records give 3 * sizeof(TGewZahlen) bytes.
inline QByteArray recordBytes(const std::vector<TGewZahlen>& records) {
    return QByteArray(reinterpret_cast<const char*>(records.data()),
                      static_cast<qsizetype>(records.size() * sizeof(TGewZahlen)));
}

inline QByteArray readAll(const std::string& path) {
    QFile file(QString::fromStdString(path));
    // A file that cannot be opened yields an empty array, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

inline void writeAll(const std::string& path, const QByteArray& bytes) {
    QFile file(QString::fromStdString(path));
    // On failure QVERIFY and QCOMPARE return only from this helper; the calling test keeps
    // running, already marked as failed.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

class MainFixture {
public:
    // now: the clock's day count (with time of day).
    explicit MainFixture(double now = encodeDate(2024, 1, 10) + 0.5) : clock(now) {
        // The trailing slash lets callers append a file name directly, as in AnwPfad +
        // "reihen.kvrow".
        data.AnwPfad = dir.path().toStdString() + "/";
        auto service = std::make_unique<ui::ScriptedDialogService>();
        // The raw pointer is taken before ownership moves into setDialogService and is usable only
        // while that installed service lives.
        dialogs = service.get();
        ui::setDialogService(std::move(service));
    }

    void writeDraws(const std::vector<TGewZahlen>& records) {
        writeAll(data.drawsFile(), recordBytes(records));
    }
    QByteArray drawsBytes() const { return readAll(data.drawsFile()); }

    TFAuswertung& create() {
        window = std::make_unique<TFAuswertung>(data, clock, fs);
        window->show();
        (void)QTest::qWaitForWindowExposed(window.get());
        return *window;
    }
    // Writes the draws file, then creates the window over it.
    TFAuswertung& create(const std::vector<TGewZahlen>& draws) {
        writeDraws(draws);
        return create();
    }

    QStringList messageTexts() const {
        QStringList texts;
        for (const auto& shown : dialogs->messages) texts << shown.text;
        return texts;
    }

    // Members are built in declaration order, so dir exists before the constructor body reads its
    // path, and window, declared last, is destroyed first, before the data, clock and formats it
    // was given.
    QTemporaryDir dir;
    SharedData data;
    FixedClock clock;
    FormatSettings fs = FormatSettings::german();
    ui::ScriptedDialogService* dialogs = nullptr;
    std::unique_ptr<TFAuswertung> window;
};

// Main numbers and Euro numbers whose buttons show a selected look.
inline QList<int> litMain(const TFAuswertung& w) {
    QList<int> lit;
    for (int n = 1; n <= 50; ++n)
        if (ui::lookOf(w.BZahlButs[n]) != ui::Look::Ordinary) lit << n;
    return lit;
}

inline QList<int> litEuro(const TFAuswertung& w) {
    QList<int> lit;
    for (int n = 1; n <= 12; ++n)
        if (ui::lookOf(w.BSternButs[n]) != ui::Look::Ordinary) lit << n;
    return lit;
}

inline void clickNumbers(TFAuswertung& w, std::initializer_list<int> main, std::initializer_list<int> euro) {
    for (int n : main) QTest::mouseClick(w.BZahlButs[n], Qt::LeftButton);
    for (int n : euro) QTest::mouseClick(w.BSternButs[n], Qt::LeftButton);
}

}  // namespace kavorin::testing
