// Time of one save of the saved record: the whole record's text stored under "GameData" and
// written through to disk (rollback journal, synchronous=EXTRA: the database, the journal and
// the folder are flushed). The data folder is a fresh temporary one, so the figure is the
// temporary folder's file system.
//
// Usage: prefs_save_bench [--benchmark_* flags]
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "core/GameData.hpp"
#include "core/GameDataCodec.hpp"
#include "core/GameDataStorage.hpp"
#include "runtime/Preferences.hpp"
#include "QuickRun.hpp"

namespace {

namespace fs = std::filesystem;

fs::path MakeDataFolder() {
    std::string pattern = (fs::temp_directory_path() / "prefs_save_bench_XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}

void SaveOfTheRecord(benchmark::State& state) {
    const fs::path dir = MakeDataFolder();
    std::ostringstream err;
    {
        auto prefs = rt::Preferences::Open(dir, err);
        if (!prefs) throw std::runtime_error(err.str());
        GameData data;
        CompleteSkinStatus(data.User);
        for (auto _ : state) {
            ++data.User.Money;  // every save writes a changed record
            if (!StoreGameData(*prefs, data)) state.SkipWithError("a save failed");
        }
        state.counters["record_bytes"] = static_cast<double>(ToStoredText(data).size());
    }
    fs::remove_all(dir);
    if (!err.str().empty()) std::cerr << err.str();
}
BENCHMARK(SaveOfTheRecord)->Unit(benchmark::kMillisecond)->MinTime(QuickRun() ? 0.001 : 2.0);

}  // namespace

BENCHMARK_MAIN();
