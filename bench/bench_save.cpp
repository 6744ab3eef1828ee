// Save-file costs: encode + atomic write and read + decode of a filled player record, beside a
// raw write + fsync + rename + folder fsync and a raw read of the same bytes, so the ratios
// show what the codec and the atomic write add. Files go to $INKBLADE_BENCH_DIR, or ./bench-save-tmp.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "data/PlayInfoCodec.h"
#include "engine/platform/AtomicFile.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchDir() {
    const char* env = std::getenv("INKBLADE_BENCH_DIR");
    fs::path dir = env && *env ? fs::path(env) : fs::current_path() / "bench-save-tmp";
    fs::create_directories(dir);
    return dir;
}

PlayInfo Filled() {
    PlayInfo p;
    MyData& d = p.MyData;
    d.gold = 123456; d.view = 7; d.hat = 3; d.weapon = 2; d.weaponspear = 1; d.glow = 4;
    d.hatAva = 0x1F; d.weaponAva = 0x7; d.weaponSpearAva = 0x3; d.glowAva = 0x11; d.level = 42;
    d.levelMap = 12; d.levelStr = 5; d.levelAgi = 6; d.levelVit = 7; d.levelEng = 8;
    d.highScore = 987654; d.HPPotion = 3; d.countGold = 250; d.character = 1; d.characterAva = 2;
    d.colorSelect = 3; d.LastChestOpen = "638400000000000000"; d.timeView = "638400012345678901";
    d.version = "0.1.0";
    MyAchievement& a = p.MyAchi;
    for (int i = 0; i < 30; ++i) a.completed.push_back(i);
    a.gold = 5000; a.dead = 17; a.hp = 40; a.mp = 38; a.inc = 12; a.enemy1 = 300; a.boss1 = 4;
    return p;
}

void BM_Encode(benchmark::State& state) {
    const PlayInfo p = Filled();
    for (auto _ : state) benchmark::DoNotOptimize(EncodePlayInfo(p));
}
BENCHMARK(BM_Encode);

void BM_Decode(benchmark::State& state) {
    const auto bytes = EncodePlayInfo(Filled());
    for (auto _ : state) benchmark::DoNotOptimize(DecodePlayInfo(bytes));
}
BENCHMARK(BM_Decode);

void BM_EncodeAndAtomicWrite(benchmark::State& state) {
    const PlayInfo p = Filled();
    const fs::path file = BenchDir() / "save-atomic";
    for (auto _ : state) {
        const auto bytes = EncodePlayInfo(p);
        if (!eng::WriteFileAtomically(file, bytes)) state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(EncodePlayInfo(p).size()));
}
BENCHMARK(BM_EncodeAndAtomicWrite)->UseRealTime();

// The same bytes made as durable the plain way, without the encoding: open, write, fsync,
// close, rename, then fsync the folder so the rename itself is on disk, as the atomic write does.
void BM_RawWriteFsyncRename(benchmark::State& state) {
    const auto bytes = EncodePlayInfo(Filled());
    const fs::path folder = BenchDir();
    const fs::path file = folder / "save-raw";
    const fs::path temp = folder / "save-raw.tmp";
    for (auto _ : state) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.c_str(), file.c_str()) != 0)
            state.SkipWithError("raw write failed");
        const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (dirFd < 0 || ::fsync(dirFd) != 0) state.SkipWithError("raw folder flush failed");
        if (dirFd >= 0) ::close(dirFd);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_RawWriteFsyncRename)->UseRealTime();

void BM_ReadAndDecode(benchmark::State& state) {
    const fs::path file = BenchDir() / "save-read";
    eng::WriteFileAtomically(file, EncodePlayInfo(Filled()));
    for (auto _ : state) {
        auto bytes = eng::ReadWholeFile(file);
        if (!bytes || !DecodePlayInfo(*bytes)) state.SkipWithError("read failed");
    }
}
BENCHMARK(BM_ReadAndDecode);

// The same file read the plain way: open, read, close.
void BM_RawRead(benchmark::State& state) {
    const fs::path file = BenchDir() / "save-read";
    eng::WriteFileAtomically(file, EncodePlayInfo(Filled()));
    std::vector<std::uint8_t> buffer(4096);
    for (auto _ : state) {
        const int fd = ::open(file.c_str(), O_RDONLY);
        const ssize_t n = fd < 0 ? -1 : ::read(fd, buffer.data(), buffer.size());
        if (fd < 0 || n <= 0) state.SkipWithError("raw read failed");
        if (fd >= 0) ::close(fd);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_RawRead);

}  // namespace
