// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// Filling the window from a million colour lines on Qt's offscreen platform,
// against the core's load of the same file, and the memory the window needs
// for those rows beyond what the core holds.
//
// Goals: the window load within 1.5 times the core load; under 64 bytes a row
// beyond the core's. The viewer's peak on a one-row file of 2 GiB: a few MB
// beyond the file's own bytes. Run a release build: quorvels-bench-app

#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <unistd.h>

#include "ApplicationSetup.h"
#include "ChildProcess.h"
#include "ColorFileFixture.h"
#include "ResidentMemory.h"
#include "ColorLoader.h"
#include "TMainWindow.h"
#include "TColorTableModel.h"
#include "TListView.h"
#include "TOpenDialog.h"
#include "TCheckWindow.h"
#include "TVehicleWindow.h"

using namespace Quorvels;

namespace {

constexpr std::size_t Rows = 1000000;

// Bytes handed out by malloc, the heap's and its own mappings'.
double MallocBytes()
{
#ifdef __GLIBC__
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
#else
    return 0.0;
#endif
}

// Counts the paints of the list's viewport.
class TPaintCounter : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++Paints;
        return QObject::eventFilter(watched, event);
    }
};

// A shown window whose first-show dialog was cancelled, ready to load.
class TBenchWindow {
public:
    explicit TBenchWindow(const std::filesystem::path& file = QuorvelsBench::ColorFile(Rows))
    {
        Window.ListView()->viewport()->installEventFilter(&Counter);
        QTimer cancel;
        QObject::connect(&cancel, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        cancel.start(1);
        Window.show();
        cancel.stop();
        Window.OpenDialog()->setSelectedFile(QString::fromStdString(file.string()));
    }

    // The load, the view's layout of all rows and one paint of the visible
    // ones: the events the load posted (the delayed layout, the update) are
    // handled, which paints the viewport.
    void Fill()
    {
        Window.LoadFile();
        QCoreApplication::processEvents();
    }

    TMainWindow Window;
    TPaintCounter Counter;
};

// The child of BM_ViewerPeak: loads `file` and uses every row as a person and
// a screen reader would: painted, read out, its tooltip shown, copied.
int RunViewer(const std::filesystem::path& file)
{
    TBenchWindow window(file);
    window.Fill();
    QAbstractItemModel* model = window.Window.ListView()->model();
    if (model->rowCount() == 0)
        return 1;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(window.Window.ListView());
    QAccessibleTableInterface* table = list ? list->tableInterface() : nullptr;
    std::size_t characters = 0;
    for (int column = 0; column < model->columnCount(); ++column) {
        const QModelIndex index = model->index(0, column);
        characters += static_cast<std::size_t>(index.data(Qt::ToolTipRole).toString().size());
        if (QAccessibleInterface* cell = table ? table->cellAt(0, column) : nullptr)
            characters += static_cast<std::size_t>(cell->text(QAccessible::Name).size());
    }
    window.Window.ListView()->setCurrentIndex(model->index(0, 0));
    window.Window.CopyRow();
    window.Window.ListView()->resizeColumnToContents(4);
    window.Window.grab();
    benchmark::DoNotOptimize(characters);
    return 0;
}

// The child of BM_VehicleWindowPeak: loads `file`, opens the vehicle window
// (F2) and uses it: painted, its first and last rows' cells read out, filtered
// by a name and by the first colour.
int RunVehicleWindow(const std::filesystem::path& file)
{
    TBenchWindow window(file);
    window.Fill();
    window.Window.ShowVehicleWindow();
    TVehicleWindow* vehicles = window.Window.VehicleWindow();
    QCoreApplication::processEvents();
    QAbstractItemModel* model = vehicles->VehicleListView()->model();
    if (model->rowCount() == 0)
        return 1;
    std::size_t characters = 0;
    for (const int row : {0, model->rowCount() - 1})
        for (int column = 0; column < model->columnCount(); ++column)
            for (const int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::AccessibleTextRole)})
                characters += static_cast<std::size_t>(model->index(row, column).data(role).toString().size());
    vehicles->VehicleListView()->scrollToBottom();
    vehicles->grab();
    vehicles->FilterEdit()->setText(QStringLiteral("9"));
    vehicles->grab();
    vehicles->FilterEdit()->clear();
    window.Window.SelectColor(0);
    vehicles->grab();
    benchmark::DoNotOptimize(characters);
    return 0;
}

// The child of BM_CheckWindowPeak: loads `file` and, with `opened`, opens the check window (F4).
int RunCheckWindow(const std::filesystem::path& file, bool opened)
{
    TBenchWindow window(file);
    window.Fill();
    if (!opened)
        return 0;
    window.Window.ShowCheckWindow();
    QCoreApplication::processEvents();
    TCheckWindow* check = window.Window.CheckWindow();
    if (check->CheckListView()->model()->rowCount() == 0)
        return 1;
    check->grab();
    return 0;
}

// A file of 127 colours and one "car" line of `numbers` colour numbers.
std::filesystem::path LongVehicleLineFile(std::size_t numbers)
{
    return QuorvelsBench::MadeOnce("quorvels-bench-long-vehicle-" + std::to_string(numbers) + ".dat",
                                   [&](std::ofstream& out) {
                                       out << "col\r\n";
                                       for (unsigned i = 0; i < 127; ++i) out << i << ",0,0 # " << i << "\r\n";
                                       out << "end\r\ncar\r\nbig";
                                       std::string block;
                                       for (std::size_t i = 0; i < 1 << 16; ++i)
                                           block += (i % 2 ? "," : " ") + std::to_string(i % 127);
                                       for (std::size_t blocks = numbers >> 16; blocks > 0; --blocks)
                                           out.write(block.data(), static_cast<std::streamsize>(block.size()));
                                       for (std::size_t i = 0; i < numbers % (1 << 16); ++i)
                                           out << (i % 2 ? "," : " ") << i % 127;
                                       out << "\r\nend\r\n";
                                   });
}

// The viewer's peak with the vehicle window open (RunVehicleWindow), as a
// whole process: on 2,000,000 vehicle lines (9 million combinations), on
// one line of 250 million colour numbers, and on the million colour lines
// followed by 1,100,000 vehicle lines (peak_times_file: the peak over the file's size).
void BM_VehicleWindowPeak(benchmark::State& state)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::filesystem::path file = state.range(0) == 0 ? QuorvelsBench::VehicleLinesFile(2000000)
        : state.range(0) == 1                               ? LongVehicleLineFile(250000000)
                                                            : QuorvelsBench::ColorsAndVehicleLinesFile();
    long peakKiB = 0;
    for (auto _ : state)
        peakKiB = QuorvelsBench::RunProcess({self, "--vehicle-window-peak", file.string()}, state);
    const double fileBytes = static_cast<double>(std::filesystem::file_size(file));
    state.counters["file_MiB"] = fileBytes / 1048576.0;
    state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024.0;
    state.counters["peak_times_file"] = static_cast<double>(peakKiB) * 1024.0 / fileBytes;
}

// The viewer's peak with the check window open (F4) on a million findings, as
// a whole process, and without it (loaded_peak_MiB): the check's own
// (check_times_file, the difference over the file's size). Goal: within 3
// times the file.
void BM_CheckWindowPeak(benchmark::State& state)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::filesystem::path file = QuorvelsBench::WarningsFile(1000000);
    long peakKiB = 0;
    long loadedKiB = 0;
    for (auto _ : state) {
        peakKiB = QuorvelsBench::RunProcess({self, "--check-window-peak", file.string()}, state);
        loadedKiB = QuorvelsBench::RunProcess({self, "--loaded-peak", file.string()}, state);
    }
    const double fileBytes = static_cast<double>(std::filesystem::file_size(file));
    state.counters["file_MiB"] = fileBytes / 1048576.0;
    state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024.0;
    state.counters["loaded_peak_MiB"] = static_cast<double>(loadedKiB) / 1024.0;
    state.counters["check_times_file"] = static_cast<double>(peakKiB - loadedKiB) * 1024.0 / fileBytes;
}

// F2 on the million colour lines followed by 1,100,000 vehicle lines: the
// vehicle window opened and filled after the load (the load not timed). Goal: 0.3 s.
void BM_VehicleWindowOpen(benchmark::State& state)
{
    TBenchWindow window(QuorvelsBench::ColorsAndVehicleLinesFile());
    int vehicles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window.Fill();
        state.ResumeTiming();
        window.Window.ShowVehicleWindow();
        QCoreApplication::processEvents();
        state.PauseTiming();
        vehicles = window.Window.VehicleWindow()->VehicleListView()->model()->rowCount();
        window.Window.VehicleWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["vehicles"] = static_cast<double>(vehicles);
}

// The viewer's peak as a whole process, on a file of one line and on the 2 GiB
// one-row file (LongRowFile), and what it needs beyond the small file's peak
// and the big file's bytes. Registered first, while this process is small.
void BM_ViewerPeak(benchmark::State& state)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::filesystem::path small = QuorvelsBench::ColorFile(1);
    const std::filesystem::path large = QuorvelsBench::LongRowFile();
    long smallKiB = 0;
    long largeKiB = 0;
    for (auto _ : state) {
        smallKiB = QuorvelsBench::RunProcess({self, "--viewer-peak", small.string()}, state);
        largeKiB = QuorvelsBench::RunProcess({self, "--viewer-peak", large.string()}, state);
    }
    const double fileMiB = static_cast<double>(std::filesystem::file_size(large)) / 1048576.0;
    state.counters["file_MiB"] = fileMiB;
    state.counters["small_peak_MiB"] = static_cast<double>(smallKiB) / 1024.0;
    state.counters["peak_MiB"] = static_cast<double>(largeKiB) / 1024.0;
    state.counters["beyond_file_MiB"] = static_cast<double>(largeKiB - smallKiB) / 1024.0 - fileMiB;
}

void BM_CoreLoad(benchmark::State& state)
{
    const auto path = QuorvelsBench::ColorFile(Rows);
    Quorvels::TColorTable table;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Quorvels::LoadColorFile(path, table));
        benchmark::DoNotOptimize(table.RowCount());
    }
    state.counters["rows"] = static_cast<double>(table.RowCount());
}

void BM_WindowLoad(benchmark::State& state)
{
    TBenchWindow window;
    window.Fill();
    window.Counter.Paints = 0;
    for (auto _ : state)
        window.Fill();
    state.counters["rows"] = static_cast<double>(window.Window.ListView()->model()->rowCount());
    state.counters["paints_per_fill"] = static_cast<double>(window.Counter.Paints) / static_cast<double>(state.iterations());
}

// The first fill of a new window, which also sets up the view's per-row
// state, against the window's second fill of the same file.
void BM_FirstFill(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration first{};
    Clock::duration second{};
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<TBenchWindow>();
        state.ResumeTiming();
        const auto start = Clock::now();
        window->Fill();
        const auto middle = Clock::now();
        window->Fill();
        const auto end = Clock::now();
        first += middle - start;
        second += end - middle;
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["first_fill_ms"] = std::chrono::duration<double, std::milli>(first).count() / iterations;
    state.counters["second_fill_ms"] = std::chrono::duration<double, std::milli>(second).count() / iterations;
}

// What a vertical header alone spends on a million rows when it takes the
// model, by resize mode: whether a fixed-size header skips the per-row storage.
void BM_VerticalHeader(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const auto mode = static_cast<QHeaderView::ResizeMode>(state.range(0));
    TBenchWindow window;
    window.Fill();
    QAbstractItemModel* model = window.Window.ListView()->model();
    Clock::duration spent{};
    for (auto _ : state) {
        QHeaderView header(Qt::Vertical);
        header.setSectionResizeMode(mode);
        header.setDefaultSectionSize(18);
        const auto start = Clock::now();
        header.setModel(model);
        spent += Clock::now() - start;
    }
    state.counters["set_model_ms"] =
        std::chrono::duration<double, std::milli>(spent).count() / static_cast<double>(state.iterations());
}

// Both loads in turns, so a busy machine slows them alike; the counter is the
// window's time over the core's.
void BM_WindowOverCore(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const auto path = QuorvelsBench::ColorFile(Rows);
    TBenchWindow window;
    Quorvels::TColorTable table;
    Clock::duration core{};
    Clock::duration filled{};
    for (auto _ : state) {
        // The core's load and its Clear(), as the window's fill also frees the rows before.
        const auto start = Clock::now();
        benchmark::DoNotOptimize(Quorvels::LoadColorFile(path, table));
        table.Clear();
        const auto middle = Clock::now();
        window.Fill();
        const auto end = Clock::now();
        core += middle - start;
        filled += end - middle;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["core_ms"] = std::chrono::duration<double, std::milli>(core).count() / iterations;
    state.counters["window_ms"] = std::chrono::duration<double, std::milli>(filled).count() / iterations;
    state.counters["window_over_core"] = static_cast<double>(filled.count()) / static_cast<double>(core.count());
}

// One fill each, measured from a settled heap: the core's table alone, then the
// window's, whose excess over the core is the view's and the model's.
void BM_WindowMemory(benchmark::State& state)
{
    const auto path = QuorvelsBench::ColorFile(Rows);
    double coreMalloc = 0;
    double coreResident = 0;
    double windowMalloc = 0;
    double windowResident = 0;
    for (auto _ : state) {
        {
            const double malloc0 = MallocBytes();
            const double resident0 = QuorvelsBench::ResidentBytes();
            Quorvels::TColorTable table;
            benchmark::DoNotOptimize(Quorvels::LoadColorFile(path, table));
            coreMalloc = MallocBytes() - malloc0;
            coreResident = QuorvelsBench::ResidentBytes() - resident0;
        }
        TBenchWindow window;
        const double malloc0 = MallocBytes();
        const double resident0 = QuorvelsBench::ResidentBytes();
        window.Fill();
        windowMalloc = MallocBytes() - malloc0;
        windowResident = QuorvelsBench::ResidentBytes() - resident0;
    }
    const double rows = static_cast<double>(Rows);
    state.counters["core_rss_B_per_row"] = coreResident / rows;
    state.counters["window_rss_B_per_row"] = windowResident / rows;
    state.counters["beyond_core_rss_B_per_row"] = (windowResident - coreResident) / rows;
    state.counters["beyond_core_malloc_B_per_row"] = (windowMalloc - coreMalloc) / rows;
}

} // namespace

BENCHMARK(BM_ViewerPeak)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VehicleWindowPeak)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CheckWindowPeak)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoreLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WindowLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WindowOverCore)->Unit(benchmark::kMillisecond)->MinTime(4.0);
BENCHMARK(BM_FirstFill)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_VehicleWindowOpen)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_VerticalHeader)
    ->ArgName("mode")
    ->Arg(QHeaderView::Interactive)
    ->Arg(QHeaderView::Fixed)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

int main(int argc, char* argv[])
{
    // No display needed; the window draws into memory.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    SetUpApplication(application);
    if (argc == 3 && std::string_view(argv[1]) == "--viewer-peak")
        return RunViewer(argv[2]);
    if (argc == 3 && std::string_view(argv[1]) == "--vehicle-window-peak")
        return RunVehicleWindow(argv[2]);
    if (argc == 3 && std::string_view(argv[1]) == "--check-window-peak")
        return RunCheckWindow(argv[2], true);
    if (argc == 3 && std::string_view(argv[1]) == "--loaded-peak")
        return RunCheckWindow(argv[2], false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
