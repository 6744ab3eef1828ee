/*
 * Checks which links LinkOpener accepts and how it passes them to an outside program. Small shell
 * scripts in a temporary folder take that program's place and leave a file behind that shows
 * whether they ran and with which arguments. The script may finish after Open has returned, so the
 * tests wait for its traces within a time limit.
 */
#include "engine/platform/LinkOpener.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace {

using platform_test::ReadText;
using platform_test::TempDir;
using platform_test::WriteText;

TEST(LinkOpener, OnlyPlainHttpAndHttpsLinksAreAllowed) {
    // The scheme is matched without regard to case. Characters that mean something to a shell may
    // appear, since the link is passed on as a single argument.
    for (const char* url : {"http://example.com", "https://example.com/a?b=c&d=e#top",
                            "HTTPS://Example.COM", "hTtP://x", "https://x/;a&b|c$(d)`e`"}) {
        EXPECT_TRUE(eng::LinkOpener::IsAllowedUrl(url)) << url;
    }
    // Refused here are other schemes, links with nothing after the slashes, whitespace or control
    // characters in any position, and text with a leading dash, which a program could take for an
    // option.
    for (const char* url :
         {"", "http://", "https://", "file:///etc/passwd", "javascript:alert(1)", "ftp://x",
          "mailto:a@b.c", "http:/x", "http:x", "-http://x", "--help", " https://x",
          "http://x; rm -rf ~", "http://x\nhttp://y", "http://x\t", "http://x\x7f", "http://x\r"}) {
        EXPECT_FALSE(eng::LinkOpener::IsAllowedUrl(url)) << url;
    }
}

TEST(LinkOpener, RefusedLinkStartsNothingAndWarns) {
    TempDir dir;
    const auto marker = dir.Path() / "ran";
    const auto stub = dir.Path() / "opener";
    WriteText(stub, "#!/bin/sh\ntouch '" + marker.string() + "'\n");
    chmod(stub.c_str(), 0755);

    eng::LogCapture log;
    const eng::LinkOpener opener(stub.string());
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_FALSE(opener.Open("http://x; touch " + marker.string()));
    EXPECT_TRUE(log.Contains("Refused"));
    // A child started by mistake would need a moment to create the marker, so an immediate check
    // could miss it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(LinkOpener, MissingProgramIsAFailureNotASuccess) {
    eng::LogCapture log;
    EXPECT_FALSE(eng::LinkOpener("inkblade-no-such-opener").Open("https://example.com"));
    EXPECT_TRUE(log.Contains("inkblade-no-such-opener"));
}

// The stub writes its arguments one per line, then renames the file into place so the test
// never reads it half written.
TEST(LinkOpener, AcceptedLinkIsTheOpenersOnlyArgumentAndTheChildIsReaped) {
    TempDir dir;
    const auto out = dir.Path() / "argv";
    const auto stub = dir.Path() / "opener";
    // The argument count is written first, so a link that arrives whole gives "1" and then the
    // link itself. A link split or expanded on the way would change these lines.
    WriteText(stub, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + out.string() + ".tmp'\nmv '" +
                        out.string() + ".tmp' '" + out.string() + "'\n");
    chmod(stub.c_str(), 0755);

    const std::string url = "https://example.com/a;b&c=$(touch%20x)|`id`";
    ASSERT_TRUE(eng::LinkOpener(stub.string()).Open(url));

    // Both loops below share this deadline, so the second gets only the time the first has left.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(out) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(ReadText(out), "1\n" + url + "\n");

    // Peek, without collecting, until this process has no child left: the stub has finished,
    // so the opener must collect it rather than leave a zombie behind.
    int result = 0;
    // A result of 0 means that a child still exists, running or finished; -1 with ECHILD means
    // that none is left. WNOWAIT keeps this loop from collecting the child itself, which would
    // hide an opener that does not. P_ALL covers every child of the process, so a child left by
    // another test would hold this up as well.
    do {
        siginfo_t info{};
        result = waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (result == 0 && std::chrono::steady_clock::now() < deadline);
    EXPECT_TRUE(result == -1 && errno == ECHILD) << "the finished opener was never collected";
}

}  // namespace
