// The save file against a real implementation of MS-NRBF: Mono's BinaryFormatter, both ways.
// The C# sources under tests/fixtures/mono/ are compiled with mcs at test time into the build
// folder (once per content: a folder named by a hash of the sources); the tool runs with mono.
// Needs the Debian packages mono-mcs and mono-runtime (tools/setup.sh installs them).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "data/PlayInfoCodec.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Nrbf.h"
#include "tests/game/data/PlayInfoGolden.h"

// POSIX leaves this declaration to the program. It is passed on so that mcs and mono run with the
// environment of the test.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// A status of -1 means that the program did not start or did not exit by itself; when it did not
// start, err holds the reason.
struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened gives an empty string, which SetUpTestSuite takes as a missing
// source.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs a program found on PATH without a shell, capturing its output.
RunResult RunProgram(const std::vector<std::string>& args, const fs::path& scratch) {
    RunResult r;
    // The process id keeps parallel test processes apart. Within one process the runs follow one
    // another, so the names can be used again.
    const fs::path out = scratch / ("out-" + std::to_string(::getpid()));
    const fs::path err = scratch / ("err-" + std::to_string(::getpid()));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output goes to files, not pipes, so a program that prints a lot cannot block on a full pipe
    // while this process is waiting for it to end.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    // The spawn call wants pointers to non-const char. They point into args, which outlives the
    // call.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so rc and not errno goes to strerror.
    if (rc != 0) {
        r.err = "cannot start " + args[0] + ": " + std::strerror(rc);
        return r;
    }
    int status = 0;
    // A signal can interrupt the wait before the child has ended; the call is then simply
    // repeated.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(out);
    r.err = Slurp(err);
    fs::remove(out);
    fs::remove(err);
    return r;
}

// A newline at the end adds no empty last line, so the result can be compared directly with
// DumpPlayInfo.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class SaveMonoInterop : public ::testing::Test {
protected:
    // Runs once for the suite. A failure here is only noted in s_error, and SetUp then reports it
    // for every test.
    static void SetUpTestSuite() {
        const fs::path sources = fs::path(INKBLADE_TEST_FIXTURES) / "mono";
        const std::string gameplay = Slurp(sources / "Gameplay.cs");
        const std::string tool = Slurp(sources / "SaveTool.cs");
        if (gameplay.empty() || tool.empty()) {
            s_error = "missing C# sources in " + sources.string();
            return;
        }
        // The zero byte marks where one source ends and the other begins. A change in either gives
        // another key, hence another folder and a new compilation.
        const auto key = std::hash<std::string>{}(gameplay + '\0' + tool);
        const fs::path root = fs::path(INKBLADE_BINARY_DIR) / "mono-interop";
        s_dir = root / std::to_string(key);
        s_scratch = root / ("run-" + std::to_string(::getpid()));
        // Has to exist before the first RunProgram, which opens its output files there.
        fs::create_directories(s_scratch);
        if (!fs::exists(s_dir / "SaveTool.exe")) {
            // Compile into a private folder, then move it into place (parallel test processes).
            const fs::path build = root / ("build-" + std::to_string(::getpid()));
            // Process ids come round again, so a run that was cut short may have left a folder of
            // this name.
            fs::remove_all(build);
            fs::create_directories(build);
            // The library comes first because the tool is compiled against it.
            auto lib = RunProgram({"mcs", "-nologo", "-target:library", "-out:" + (build / "Gameplay.dll").string(),
                            (sources / "Gameplay.cs").string()},
                           s_scratch);
            if (lib.status != 0) {
                s_error = "mcs failed for Gameplay.cs (install mono-mcs with tools/setup.sh): " + lib.err + lib.out;
                return;
            }
            auto exe = RunProgram({"mcs", "-nologo", "-out:" + (build / "SaveTool.exe").string(),
                            "-r:" + (build / "Gameplay.dll").string(), (sources / "SaveTool.cs").string()},
                           s_scratch);
            if (exe.status != 0) {
                s_error = "mcs failed for SaveTool.cs: " + exe.err + exe.out;
                return;
            }
            std::error_code ec;
            // A folder cannot be renamed onto one that has files in it, so the loser's rename
            // fails. The winner's folder has the same key and serves as well, and the line after
            // this clears away the loser's copy.
            fs::rename(build, s_dir, ec);  // fails harmlessly when another process won the race
            fs::remove_all(build, ec);
        }
        // Looks for the file instead of trusting the rename, so a build finished by another
        // process counts too.
        s_ready = fs::exists(s_dir / "SaveTool.exe");
        if (!s_ready) s_error = "SaveTool.exe was not built";
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        // Only the scratch folder goes; the compiled tool stays for later runs. The error code
        // keeps a failed removal from throwing.
        fs::remove_all(s_scratch, ec);
    }

    // A fatal failure in SetUp keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(s_ready) << s_error; }

    static RunResult Tool(const std::string& command, const fs::path& file) {
        return RunProgram({"mono", (s_dir / "SaveTool.exe").string(), command, file.string()}, s_scratch);
    }
    static fs::path Scratch(const std::string& name) { return s_scratch / name; }
    static std::vector<std::uint8_t> MonoWrites(const std::string& command) {
        const fs::path file = Scratch(command + ".bin");
        auto r = Tool(command, file);
        EXPECT_EQ(r.status, 0) << r.err;
        auto bytes = eng::ReadWholeFile(file);
        EXPECT_TRUE(bytes);
        // Empty bytes after a failed read let the caller's comparison fail instead of reading
        // through a missing value.
        return bytes ? *bytes : std::vector<std::uint8_t>{};
    }

    static inline bool s_ready = false;
    static inline std::string s_error;
    static inline fs::path s_dir;
    static inline fs::path s_scratch;
};

TEST_F(SaveMonoInterop, MonoReadsWhatWeWrite) {
    std::vector<PlayInfo> records = {PlayInfo{}, golden::FilledRecord()};
    // The fixed seed gives the same records in every run.
    std::mt19937 rng(99);
    for (int i = 0; i < 3; ++i) {
        PlayInfo p = golden::FilledRecord();
        p.MyData.gold = static_cast<int>(rng());
        p.MyData.timeView = std::to_string(rng());
        // The letter at the end takes two bytes in UTF-8, so the text is 302 bytes long. A length
        // byte carries 7 bits, and 302 is 2 * 128 + 46, so the prefix needs two of them. The empty
        // text covers the other end.
        p.MyData.version = i == 0 ? "" : std::string(300, 'v') + "\xD0\x96";  // 2-byte length prefix
        // The count runs from 0 to 49, so an empty list is possible.
        p.MyAchi.completed.assign(rng() % 50, static_cast<int>(rng()));
        records.push_back(p);
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i));
        const fs::path file = Scratch("ours-" + std::to_string(i) + ".bin");
        ASSERT_TRUE(eng::WriteFileAtomically(file, EncodePlayInfo(records[i])));
        auto r = Tool("dump", file);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Lines(r.out), DumpPlayInfo(records[i]));
    }
}

// Mono's bytes are compared with both the stored golden file and our encoder, so a change to
// either shows up, in the arrangement as well as in the values.
TEST_F(SaveMonoInterop, MonoWritesTheSameBytesForAFreshAndAFilledRecord) {
    const auto fresh = MonoWrites("write-fresh");
    EXPECT_EQ(fresh, golden::FreshFile());
    EXPECT_EQ(fresh, EncodePlayInfo(PlayInfo{}));
    EXPECT_EQ(DecodePlayInfo(fresh), PlayInfo{});

    const auto filled = MonoWrites("write-filled");
    EXPECT_EQ(filled, golden::FilledFile());
    EXPECT_EQ(filled, EncodePlayInfo(golden::FilledRecord()));
    EXPECT_EQ(DecodePlayInfo(filled), golden::FilledRecord());
}

TEST_F(SaveMonoInterop, WeReadMonosOtherArrangements) {
    // Equal texts in two distinct string objects: Mono writes each as its own
    // BinaryObjectString (ids 5, 6 and 7), where we share one.
    const auto distinct = MonoWrites("write-distinct");
    std::string why;
    EXPECT_EQ(DecodePlayInfo(distinct, &why), golden::FilledRecord()) << why;
    // Makes sure that the input really is arranged differently; otherwise the decoding above would
    // prove nothing new.
    EXPECT_NE(distinct, EncodePlayInfo(golden::FilledRecord()));
    auto graph = eng::nrbf::ReadNrbf(distinct);
    ASSERT_TRUE(graph) << graph.error();
    EXPECT_TRUE(graph->FindString(5) && graph->FindString(6) && graph->FindString(7));
    EXPECT_EQ(graph->FindString(5)->value, graph->FindString(6)->value);

    // FormatterTypeStyle.TypesWhenNeeded: ClassWithMembers without member types, integers raw.
    const auto untyped = MonoWrites("write-untyped");
    EXPECT_EQ(DecodePlayInfo(untyped, &why), golden::FilledRecord()) << why;
    // Has to stop the test when it fails, because the next line indexes into the vector.
    ASSERT_GT(untyped.size(), 31u);
    // The stream header takes 17 bytes and the library record 14: its kind, a 4-byte id, a length
    // byte and the 8 letters of the name. The next record therefore starts at index 31.
    EXPECT_EQ(untyped[31], 3);  // the root's record is a ClassWithMembers
}

TEST_F(SaveMonoInterop, GenericGraphBothWays) {
    // Mono writes a graph of many record kinds; we read it, write it in our arrangement, and
    // Mono reads ours back to an equal object graph.
    const auto zoo = MonoWrites("write-zoo");
    auto graph = eng::nrbf::ReadNrbf(zoo);
    ASSERT_TRUE(graph) << graph.error();
    const eng::nrbf::ArrayObject* root = graph->FindArray(graph->root);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->elementType.binary, eng::nrbf::BinaryType::Object);
    // Stops the test on a wrong size, since the lines below index into the array.
    ASSERT_EQ(root->elements.size(), 33u);
    EXPECT_EQ(root->elements[5], eng::nrbf::Value(eng::nrbf::Primitive::Int32(42)));
    EXPECT_EQ(root->elements[6], root->elements[7]);  // one string object, twice
    const auto* second = graph->FindClass(*root->elements[1].AsRef());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->name, "PlayInfo");  // written by Mono as ClassWithId

    auto ours = eng::nrbf::WriteNrbf(*graph);
    ASSERT_TRUE(ours) << ours.error();
    const fs::path file = Scratch("zoo-ours.bin");
    ASSERT_TRUE(eng::WriteFileAtomically(file, *ours));
    // Our bytes may be arranged differently from Mono's, so they are not compared with zoo. Mono
    // judges the objects it reads back instead.
    auto r = Tool("check-zoo", file);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "ok\n");
}

TEST_F(SaveMonoInterop, MonoRefusesWhatWeRefuse) {
    // A truncated file is refused on both sides.
    auto bytes = EncodePlayInfo(golden::FilledRecord());
    bytes.resize(bytes.size() / 2);
    const fs::path file = Scratch("half.bin");
    ASSERT_TRUE(eng::WriteFileAtomically(file, bytes));
    EXPECT_NE(Tool("dump", file).status, 0);
    EXPECT_FALSE(DecodePlayInfo(bytes));
}

}  // namespace
