// Micro-benchmarks of the table's hot paths: splitting a line into cells and
// reading a cell's text.
#include <benchmark/benchmark.h>

#include <cstring>

#include "csvtable/format/record_cells.h"

namespace {

void BM_SplitCsvLine(benchmark::State& state) {
    // Two of the three commas separate cells; the third lies inside the quotes.
    const std::string line = "Application 0000001,WndClass0000001,\"Mutex, quoted\"";
    // Made once outside the loop, so its construction is not timed and each pass splits into the
    // same record.
    csvtable::TCsvRowRecord record;
    for (auto _ : state) {
        csvtable::SplitCsvLine(line, ',', record, true, false);
        benchmark::DoNotOptimize(record.ColumnCount);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_SplitCsvLine);

void BM_GetCsvColumnText(benchmark::State& state) {
    csvtable::TCsvRowRecord record;
    // Split before the timed loop, so only the reads of the cells are measured.
    csvtable::SplitCsvLine("  Application 0000001 ,WndClass0000001,Mutex_0000001", ',', record, true, false);
    for (auto _ : state) {
        // One iteration reads all three cells, so the reported time covers three reads.
        for (int i = 0; i < 3; ++i) benchmark::DoNotOptimize(csvtable::CsvColumnTextView(csvtable::ViewOf(record), i));
    }
}
BENCHMARK(BM_GetCsvColumnText);

}  // namespace
