// Start-up cost of the design tables: loading every table of the reader registry (read, parse,
// validate, index, publish the readers) beside the bare JSON parse of the same files.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "bench_json.h"
#include "engine/value.h"
#include "engine/value_parse.h"
#include "game/data/reader/config_reader.h"
#include "game/data/reader/table_source.h"

namespace {

std::filesystem::path ShippedRoot() { return std::filesystem::path(CARD_SOURCE_DIR) / "res"; }

// The files the registry loads, as far as they are shipped.
std::vector<std::filesystem::path> RegistryFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : table::ReaderEntries())
        for (std::string_view module : entry.tables) {
            std::filesystem::path p = ShippedRoot() / table::TableFileName(module);
            if (std::filesystem::exists(p)) files.push_back(p);
        }
    return files;
}

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_BareJsonParse(benchmark::State& state) {
    const std::vector<std::filesystem::path> files = RegistryFiles();
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const auto& f : files) {
            std::string text = ReadAll(f);
            bytes += text.size();
            nlohmann::json v = bench::MapBackedParse(text);
            benchmark::DoNotOptimize(v);
        }
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_BareJsonParse)->Unit(benchmark::kMillisecond);

// The same files read by nlohmann without building values, by simdjson into its tape, and by the
// client's parse; one read of the files outside the loop, so only the parse is timed.
template <typename Parse>
void ParseTables(benchmark::State& state, Parse parse) {
    std::vector<std::string> texts;
    std::size_t bytes = 0;
    for (const auto& f : RegistryFiles()) bytes += texts.emplace_back(ReadAll(f)).size();
    for (auto _ : state)
        for (const std::string& t : texts) parse(t);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
void BM_TablesPlainParse(benchmark::State& state) {
    ParseTables(state, [](const std::string& t) { benchmark::DoNotOptimize(bench::MapBackedParse(t)); });
}
BENCHMARK(BM_TablesPlainParse)->Unit(benchmark::kMillisecond);
void BM_TablesPlainRoad(benchmark::State& state) {
    ParseTables(state, [](const std::string& t) { benchmark::DoNotOptimize(engine::ParseJsonPlain(t)); });
}
BENCHMARK(BM_TablesPlainRoad)->Unit(benchmark::kMillisecond);
void BM_TablesLexOnly(benchmark::State& state) {
    ParseTables(state, [](const std::string& t) { benchmark::DoNotOptimize(bench::LexOnly(t)); });
}
BENCHMARK(BM_TablesLexOnly)->Unit(benchmark::kMillisecond);
void BM_TablesSimdjsonOnly(benchmark::State& state) {
    bench::SimdjsonReader reader;
    ParseTables(state, [&](const std::string& t) { benchmark::DoNotOptimize(reader.Read(t)); });
}
BENCHMARK(BM_TablesSimdjsonOnly)->Unit(benchmark::kMillisecond);
void BM_TablesParseJson(benchmark::State& state) {
    ParseTables(state, [](const std::string& t) { benchmark::DoNotOptimize(engine::ParseJson(t)); });
}
BENCHMARK(BM_TablesParseJson)->Unit(benchmark::kMillisecond);

void BM_LoadRegistry(benchmark::State& state) {
    engine::LogCapture quiet;  // tables not shipped on this branch are reported, not printed
    std::size_t loaded = 0;
    for (auto _ : state) {
        ConfigReader reader(table::TableSource{{ShippedRoot()}});
        loaded = reader.Report().loadedMembers.size();
        benchmark::DoNotOptimize(reader);
        quiet.Clear();
    }
    state.counters["members"] = static_cast<double>(loaded);
}
BENCHMARK(BM_LoadRegistry)->Unit(benchmark::kMillisecond);

// Both in turn within each iteration, so that a busy machine slows them alike; reports the load's
// overhead over the bare parse in percent.
void BM_LoadOverBareParse(benchmark::State& state) {
    const std::vector<std::filesystem::path> files = RegistryFiles();
    engine::LogCapture quiet;
    using Clock = std::chrono::steady_clock;
    Clock::duration parse{};
    Clock::duration load{};
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        for (const auto& f : files) {
            nlohmann::json v = bench::MapBackedParse(ReadAll(f));
            benchmark::DoNotOptimize(v);
        }
        Clock::time_point t1 = Clock::now();
        {
            ConfigReader reader(table::TableSource{{ShippedRoot()}});
            benchmark::DoNotOptimize(reader);
        }
        Clock::time_point t2 = Clock::now();
        parse += t1 - t0;
        load += t2 - t1;
        quiet.Clear();
    }
    auto ms = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["parse_ms"] = ms(parse);
    state.counters["load_ms"] = ms(load);
    state.counters["overhead_pct"] = 100.0 * (ms(load) - ms(parse)) / ms(parse);
}
BENCHMARK(BM_LoadOverBareParse)->Unit(benchmark::kMillisecond);

}  // namespace
