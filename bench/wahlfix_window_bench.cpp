// Cost of the designer window, driven offscreen: one grade-table tick with
// all six rows for x = 1754, a tick whose inputs did not change, and
// "Erstellen!" from the click to the last label.

#include "window/main_window_controls.h"

#include "desktop/fonts.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <array>

namespace {

using wahlfix::TForm1;

// A checked test of 1754 questions with four options, six counts typed.
void PrepareGradeTable(TForm1& form)
{
    auto& ui = form.ui();
    ui.Rb2->setChecked(true);
    ui.Edx->setText("1754");
    ui.Edz->setText("4");
    ui.BtCheck->click();
    const std::array counts = {"600", "520", "480", "440", "400", "0"};
    const std::array fields = {ui.Edn1, ui.Edn2, ui.Edn3, ui.Edn4, ui.Edn5, ui.Edn6};
    for (std::size_t row = 0; row < fields.size(); ++row)
        fields[row]->setText(counts[row]);
    form.Timer1->stop(); // the benchmark runs every tick itself
}

void BM_GradeTableTick(benchmark::State& state)
{
    TForm1 form;
    PrepareGradeTable(form);
    QLineEdit* lastCount = form.ui().Edn6;
    bool flip = false;
    for (auto _ : state) {
        // A changed count makes the tick compute all six rows.
        state.PauseTiming();
        lastCount->setText(flip ? "0" : "1");
        flip = !flip;
        state.ResumeTiming();
        form.Timer1Tick().Tick();
    }
    state.SetLabel("six rows, x = 1754");
}
BENCHMARK(BM_GradeTableTick)->Unit(benchmark::kMicrosecond);

void BM_GradeTableTickUnchanged(benchmark::State& state)
{
    TForm1 form;
    PrepareGradeTable(form);
    form.Timer1Tick().Tick();
    for (auto _ : state)
        form.Timer1Tick().Tick();
    state.SetLabel("same inputs as the tick before: no arithmetic");
}
BENCHMARK(BM_GradeTableTickUnchanged)->Unit(benchmark::kMicrosecond);

void BM_Erstellen(benchmark::State& state)
{
    TForm1 form;
    auto& ui = form.ui();
    const bool severalAnswers = state.range(0) == 1;
    ui.RbMAw->setChecked(severalAnswers);
    ui.Eda->setText(severalAnswers ? "5" : "1");
    ui.Edb->setText(severalAnswers ? "2" : "1");
    ui.Edt->setText("60");
    for (auto _ : state) {
        ui.BtCalc->click();
        benchmark::DoNotOptimize(ui.Lp->text());
    }
    form.Timer1->stop();
    state.SetLabel(severalAnswers ? "several right answers, 5 / 2 / 60" : "one right answer, 1 / 1 / 60");
}
BENCHMARK(BM_Erstellen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    desktop::InstallFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
