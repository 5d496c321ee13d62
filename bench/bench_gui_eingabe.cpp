// The ticket entry window with "System 20/5" (155,040 rows) pasted: "Tipps auslesen",
// the grid painted, "Speichern" to a rows file; all three together, offscreen.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <cstdio>
#include <memory>

#include "core/shareddata.h"
#include "entry/eingabe.h"
#include "ui/dialogs.h"
#include "ui/grid.h"
#include "ui/speedbutton.h"

namespace {

// Builds the label, a tab, then 1..count joined by ", "; for example ("Eurozahlen:", 5) gives
// "Eurozahlen:\t1, 2, 3, 4, 5".
QString numbersLine(const char* label, int count) {
    QStringList numbers;
    for (int v = 1; v <= count; ++v) numbers << QString::number(v);
    return QString::fromLatin1(label) + "\t" + numbers.join(QStringLiteral(", "));
}

// Only reading the tips, scrolling and repainting g1, and saving are timed; building and showing
// the window, pasting the listing, the check and destroying the window all run with timing paused.
void BM_System20_5_ReadShowSave(benchmark::State& state) {
    // The raw pointer is kept after the service is handed over, so the loop can queue file names
    // and read the messages it collected.
    auto* service = new kavorin::ui::ScriptedDialogService;
    kavorin::ui::setDialogService(std::unique_ptr<kavorin::ui::DialogService>(service));
    kavorin::SharedData data;
    data.AnwPfad = "/tmp/";
    // The process id keeps runs that happen at the same time from writing the same file.
    const QString file = QStringLiteral("/tmp/kavorin-bench-%1.kvrow").arg(::getpid());
    const QString listing =
        "System 20/5\n" + numbersLine("Zahlen:", 20) + "\n" + numbersLine("Eurozahlen:", 5) + "\n";
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<kavorin::TFeingabe>(data);
        w->show();
        w->M1->setPlainText(listing);
        // Lets the window show and take the pasted text before timing resumes, so that setup work
        // stays out of the measurement.
        QApplication::processEvents();
        state.ResumeTiming();

        w->bsSkinSpeedButton2->click();
        w->g1->scrollToBottom();
        w->g1->repaint();
        // Queued just before the save click, which takes its file name from the scripted service.
        service->nextFileNames = {file};
        w->bsSkinSpeedButton3->click();

        state.PauseTiming();
        // Any message the service collected counts as a failure, and so does any row count other
        // than 155,041: the 155,040 System 20/5 rows plus one row above them.
        if (!service->messages.isEmpty() || w->g1->rowCountCells() != 155041)
            state.SkipWithError("reading failed");
        w.reset();
        state.ResumeTiming();
    }
    // Removed once after all iterations, since each save writes to the same path.
    std::remove(file.toLocal8Bit().constData());
}
BENCHMARK(BM_System20_5_ReadShowSave)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Offscreen is used only when no platform is set, and it must be set before QApplication is
    // built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
