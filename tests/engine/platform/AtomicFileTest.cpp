/*
 * Exercises atomic writing, whole-file reading, moving damaged files aside and clearing leftover
 * temporaries, all against a real folder on disk. Many tests count the folder's entries, since a
 * stray temporary shows up as one entry too many. Writes are judged by their result: a failure
 * leaves the old target in place, links are followed to the file they lead to, and a listener
 * hears of a change once it is complete. The tests use POSIX calls, and one read error is provoked
 * through /proc.
 */
#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder named after the process id and the test, so two runs at the same
// time do not share one. SetUp clears what an earlier run may have left under that name, because
// EntryCount would count it.
class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("inkblade-atomic-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // A test that locks the folder may end before unlocking it, so the owner's permissions are
        // added back before the removal. The error_code overloads keep a failed cleanup from
        // throwing.
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    static std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }
    // Counts the direct entries without descending: files, folders and links count as one each,
    // whatever a folder holds.
    std::size_t EntryCount() const {
        std::size_t n = 0;
        for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++n;
        return n;
    }
    fs::path dir;
};

TEST_F(AtomicFileTest, WritesNewFileAndLeavesNoTemporary) {
    const auto data = Bytes("hello");
    std::string error;
    ASSERT_TRUE(eng::WriteFileAtomically(dir / "save", data, &error)) << error;
    EXPECT_EQ(eng::ReadWholeFile(dir / "save"), data);
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(AtomicFileTest, ReplacesExistingFile) {
    // The old content is longer than the new, so a write that reused the file without cutting it
    // would leave a visible tail.
    ASSERT_TRUE(eng::WriteFileAtomically(dir / "save", Bytes("a much longer old content")));
    ASSERT_TRUE(eng::WriteFileAtomically(dir / "save", Bytes("new")));
    EXPECT_EQ(eng::ReadWholeFile(dir / "save"), Bytes("new"));
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(AtomicFileTest, EmptyContent) {
    ASSERT_TRUE(eng::WriteFileAtomically(dir / "save", {}));
    auto read = eng::ReadWholeFile(dir / "save");
    // An empty file must come back as a present value with no bytes, distinct from the missing
    // value that means failure.
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->empty());
}

TEST_F(AtomicFileTest, FailsInMissingFolderWithReason) {
    std::string error;
    EXPECT_FALSE(eng::WriteFileAtomically(dir / "no" / "such" / "save", Bytes("x"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST_F(AtomicFileTest, FailedRenameKeepsOldTargetAndRemovesTemporary) {
    // A directory in the target's place: the rename fails after the temporary was written.
    fs::create_directories(dir / "save" / "inner");
    std::string error;
    EXPECT_FALSE(eng::WriteFileAtomically(dir / "save", Bytes("x"), &error));
    EXPECT_FALSE(error.empty());
    // The nested folder shows that the old target was neither replaced nor emptied.
    EXPECT_TRUE(fs::is_directory(dir / "save" / "inner"));
    EXPECT_EQ(EntryCount(), 1u);  // no temporary left behind
}

TEST_F(AtomicFileTest, ReadOnlyFolderFails) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    ASSERT_TRUE(eng::WriteFileAtomically(dir / "save", Bytes("old")));
    // Without write permission on the folder no new entry can be made in it, so there is no place
    // for a temporary. The folder's permissions would not stop a writer that overwrote the file in
    // place, and such a writer would fail this test.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(eng::WriteFileAtomically(dir / "save", Bytes("new")));
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(eng::ReadWholeFile(dir / "save"), Bytes("old"));
}

// A file kept in another folder through a link (a synced folder, say) is replaced where it
// lives; the link stays a link and no temporary is left on either side.
TEST_F(AtomicFileTest, WritesThroughSymbolicLinks) {
    // One arrangement of links, all leading from dir/save. A relative target is resolved from the
    // folder the link is in, so "synced/save" means dir/synced/save.
    struct Case {
        const char* name;
        std::vector<std::pair<fs::path, fs::path>> links;  // link, what it points at
    };
    const fs::path synced = dir / "synced";
    const Case cases[] = {
        {"absolute", {{dir / "save", synced / "save"}}},
        {"relative", {{dir / "save", "synced/save"}}},
        {"a chain of two", {{dir / "save", dir / "middle"}, {dir / "middle", "synced/save"}}},
        {"dangling", {{dir / "save", synced / "not yet"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case links dir/save anew, and create_symlink fails if the name is taken, so the
        // previous case has to be cleared away first.
        fs::remove_all(dir);
        fs::create_directories(synced);
        ASSERT_TRUE(eng::WriteFileAtomically(synced / "save", Bytes("old")));
        for (const auto& [link, to] : c.links) fs::create_symlink(to, link);
        std::string error;
        ASSERT_TRUE(eng::WriteFileAtomically(dir / "save", Bytes("new"), &error)) << error;
        EXPECT_TRUE(fs::is_symlink(dir / "save"));
        EXPECT_EQ(eng::ReadWholeFile(dir / "save"), Bytes("new"));
        // The 1 is the synced folder itself. With the chain of two links the expected count is 3.
        EXPECT_EQ(EntryCount(), 1u + c.links.size()) << "no temporary beside the link";
        std::size_t inSynced = 0;
        for ([[maybe_unused]] auto& e : fs::directory_iterator(synced)) ++inSynced;
        // Writing through the dangling link creates its missing target, so synced then holds the
        // old "save" and the new file. In the other cases the one file is replaced. The comparison
        // goes through std::string to compare text instead of pointers.
        EXPECT_EQ(inSynced, c.name == std::string("dangling") ? 2u : 1u) << "no temporary beside the target";
    }
}

TEST_F(AtomicFileTest, ALoopOfLinksIsRefusedAndLeftAsItIs) {
    // Each link names the other, so following them does not arrive at a file.
    fs::create_symlink("b", dir / "a");
    fs::create_symlink("a", dir / "b");
    std::string error;
    EXPECT_FALSE(eng::WriteFileAtomically(dir / "a", Bytes("x"), &error));
    EXPECT_NE(error.find("a loop of symbolic links"), std::string::npos) << error;
    // Moving aside has to refuse the loop too; renaming one link would pass for success while no
    // file was saved.
    EXPECT_FALSE(eng::MoveAside(dir / "a", &error));
    EXPECT_TRUE(fs::is_symlink(dir / "a"));
    EXPECT_EQ(EntryCount(), 2u);
}

TEST_F(AtomicFileTest, RemovesOnlyItsOwnTemporariesOfProcessesThatAreGone) {
    const std::string gone = "999999999";  // above any process id the system hands out
    const std::string self = std::to_string(::getpid());
    struct Case {
        std::string name;
        bool removed;
    };
    // To be removed, a name needs the target's name, ".tmp-", the id of a process that is gone, a
    // dash and a number. Two of the ten rows fit, which is the count expected below.
    const Case cases[] = {
        {"save.tmp-" + gone + "-0", true},
        {"save.tmp-" + gone + "-17", true},
        {"save.tmp-" + self + "-3", false},  // a write of this process in flight
        {"save.tmp-1-0", false},             // a process that is still running
        {"save.tmp-" + gone, false},
        {"save.tmp-" + gone + "-x", false},
        {"save.tmp-0-0", false},
        {"other.tmp-" + gone + "-0", false},
        {"save.bad", false},
        {"save", false},
    };
    for (const Case& c : cases) ASSERT_TRUE(eng::WriteFileAtomically(dir / c.name, Bytes("x")));
    EXPECT_EQ(eng::RemoveStaleTemporaries(dir / "save"), 2);
    // Each name is checked by itself, because a count of 2 could also come from removing the wrong
    // files.
    for (const Case& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;

    fs::create_directories(dir / "synced");
    ASSERT_TRUE(eng::WriteFileAtomically(dir / "synced" / ("kept.tmp-" + gone + "-0"), Bytes("x")));
    // No leftover is named after the link. The one to be found lies beside "kept" and carries that
    // name, and "kept" itself does not exist, so the cleanup must work without the target file.
    fs::create_symlink("synced/kept", dir / "link");
    EXPECT_EQ(eng::RemoveStaleTemporaries(dir / "link"), 1) << "beside the file a link leads to as well";
}

TEST_F(AtomicFileTest, MoveAsideKeepsEveryDamagedFileUnderItsOwnNumber) {
    std::string error;
    // Each round frees the name "save" for the next. The first damaged file gets plain ".bad" and
    // the numbers start at 2, so an earlier copy is not overwritten.
    for (const char* content : {"first", "second", "third"}) {
        ASSERT_TRUE(eng::WriteFileAtomically(dir / "save", Bytes(content)));
        ASSERT_TRUE(eng::MoveAside(dir / "save", &error)) << error;
        EXPECT_FALSE(fs::exists(dir / "save"));
    }
    EXPECT_EQ(eng::ReadWholeFile(dir / "save.bad"), Bytes("first"));
    EXPECT_EQ(eng::ReadWholeFile(dir / "save.bad-2"), Bytes("second"));
    EXPECT_EQ(eng::ReadWholeFile(dir / "save.bad-3"), Bytes("third"));
    EXPECT_EQ(EntryCount(), 3u);
}

TEST_F(AtomicFileTest, MoveAsideOfMissingFileIsHarmless) {
    // Nothing to move counts as success, so a caller need not look for the file first.
    EXPECT_TRUE(eng::MoveAside(dir / "absent"));
    EXPECT_EQ(EntryCount(), 0u);
}

// The browser copies the folder to its storage when told a file is in place: at that moment
// the folder must hold the whole new file and no temporary, or the copy could keep half a
// record. A failed write tells nothing.
TEST_F(AtomicFileTest, TheReplacedListenerSeesOnlyWholeFilesAfterEachChange) {
    struct Seen {
        fs::path folder;
        std::string content;  // of "save" at that moment ("-" when missing)
        std::size_t entries;
    };
    std::vector<Seen> seen;
    // The folder is inspected inside the callback, because a look after the write has returned
    // could not show that the notice came too early.
    eng::SetFileReplacedListener([&](const fs::path& folder) {
        const auto bytes = eng::ReadWholeFile(dir / "save");
        seen.push_back({folder, bytes ? std::string(bytes->begin(), bytes->end()) : "-", EntryCount()});
    });
    // Declared after seen and therefore destroyed before it, so the listener is gone before the
    // vector it writes to.
    struct Unhook {
        ~Unhook() { eng::SetFileReplacedListener({}); }
    } unhook;  // also when an assertion ends the test early
    const std::string big(200000, 'x');
    ASSERT_TRUE(eng::WriteFileAtomically(dir / "save", Bytes("first")));
    ASSERT_TRUE(eng::WriteFileAtomically(dir / "save", Bytes(big)));
    EXPECT_FALSE(eng::WriteFileAtomically(dir / "missing" / "save", Bytes("lost")));
    ASSERT_TRUE(eng::MoveAside(dir / "save"));
    eng::SetFileReplacedListener({});
    ASSERT_TRUE(eng::WriteFileAtomically(dir / "save", Bytes("unheard")));

    ASSERT_EQ(seen.size(), 3u) << "two writes and one move, nothing for the failure or after removal";
    EXPECT_EQ(seen[0].content, "first");
    EXPECT_EQ(seen[1].content, big);
    EXPECT_EQ(seen[2].content, "-") << "moved aside";
    for (const Seen& s : seen) {
        EXPECT_EQ(s.folder, dir);
        // After the move the single entry is "save.bad", so the count is 1 for that notice as
        // well.
        EXPECT_EQ(s.entries, 1u) << "no temporary beside the file";
    }
}

TEST_F(AtomicFileTest, ReadWholeFileTellsAMissingFileFromOneOutOfReach) {
    // One object serves all three reads, so each failure has to fill it in afresh.
    eng::ReadFailure failure;
    EXPECT_FALSE(eng::ReadWholeFile(dir / "absent", &failure));
    EXPECT_EQ(failure.fault, eng::ReadFault::Missing);
    EXPECT_FALSE(eng::ReadWholeFile(dir, &failure));
    EXPECT_EQ(failure.fault, eng::ReadFault::Unreachable);
    EXPECT_EQ(failure.reason, "not a regular file");
    // Reading a process's own memory at address 0 fails with an I/O error, for root as well.
    fs::create_symlink("/proc/self/mem", dir / "device-error");
    // The link leads to something that passes for a regular file, so this gets beyond the check
    // that stopped the folder and fails in the read itself.
    EXPECT_FALSE(eng::ReadWholeFile(dir / "device-error", &failure));
    EXPECT_EQ(failure.fault, eng::ReadFault::Unreachable);
    EXPECT_NE(failure.reason.find("cannot read"), std::string::npos) << failure.reason;
}

TEST_F(AtomicFileTest, APipeIsRefusedWithoutWaitingForAWriter) {
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    // Opening a pipe for reading normally blocks until a writer comes, so the read runs on its own
    // thread and can be given a time limit. A future from std::async waits for its thread when
    // destroyed, so a stuck read must be released even after the test has failed.
    auto read = std::async(std::launch::async, [&] {
        eng::ReadFailure failure;
        return eng::ReadWholeFile(dir / "pipe", &failure) ? std::string("read") : failure.reason;
    });
    if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Let the blocked open go on, so the test fails instead of hanging.
        const int writer = ::open((dir / "pipe").c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
        ADD_FAILURE() << "the read waited for a writer";
    }
    EXPECT_EQ(read.get(), "not a regular file");
}

TEST_F(AtomicFileTest, AFileAboveTheLimitIsRefusedUnread) {
    ASSERT_TRUE(eng::WriteFileAtomically(dir / "file", Bytes("12345")));
    eng::ReadFailure failure;
    // The limit is inclusive: five bytes pass a limit of 5 and are refused at 4.
    EXPECT_EQ(eng::ReadWholeFile(dir / "file", &failure, 5), Bytes("12345"));
    EXPECT_FALSE(eng::ReadWholeFile(dir / "file", &failure, 4));
    EXPECT_EQ(failure.fault, eng::ReadFault::TooLarge);
    EXPECT_EQ(failure.reason, "larger than 4 bytes");
}

TEST_F(AtomicFileTest, ReadsLargeFile) {
    std::vector<std::uint8_t> big(300000);
    // The cast keeps the low eight bits: index 36 gives 252, and index 37 gives 259, which becomes
    // 3. The changing pattern reveals misplaced content that a constant fill would hide.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
    ASSERT_TRUE(eng::WriteFileAtomically(dir / "big", big));
    EXPECT_EQ(eng::ReadWholeFile(dir / "big"), big);
}

}  // namespace
