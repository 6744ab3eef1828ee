/*
 * Gathers names from two sides and compares them: the docs file yields a set of table rows, then
 * the .cpp and .h files under the listed folders are searched for trace calls and each name found
 * is looked up in that set. The comparison runs one way, so a row whose event is no longer written
 * passes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "tests/engine/platform/PlatformTestSupport.h"

namespace {

using platform_test::ReadText;

// Tests and tools read the trace by its event names: every event the game or the engine
// writes has its row in docs/trace-events.md, so a new one cannot slip in unexplained.
TEST(TraceEvents, EveryEventTheCodeWritesHasItsRowInTheDocs) {
    const std::filesystem::path source = std::filesystem::path(INKBLADE_SOURCE_ASSETS).parent_path();
    const std::string docs = ReadText(source / "docs" / "trace-events.md");
    ASSERT_FALSE(docs.empty()) << "no docs/trace-events.md under " << source;
    std::set<std::string> documented;
    // The row pattern takes lowercase letters and underscores only. An event named with a digit or
    // a capital is therefore reported as undocumented even if the table lists it.
    const std::regex row(R"(\n\| `([a-z_]+)` \|)");
    for (std::sregex_iterator it(docs.begin(), docs.end(), row), end; it != end; ++it) documented.insert((*it)[1]);

    const std::regex emit(R"(Trace::Emit\(\s*"([^"]+)\")");
    std::set<std::string> emitted;
    for (const char* folder : {"engine", "core", "data", "enemies", "fighters", "screens", "shop", "achievements", "scenes", "autoplay"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(source / folder)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
            const std::string code = ReadText(entry.path());
            for (std::sregex_iterator it(code.begin(), code.end(), emit), end; it != end; ++it) {
                emitted.insert((*it)[1]);
                EXPECT_EQ(documented.count((*it)[1].str()), 1u)
                    << entry.path().lexically_relative(source) << " writes \"" << (*it)[1] << "\": add its row to docs/trace-events.md";
            }
        }
    // Without two known names as proof, a scan that matched nothing would reach no expectation in
    // the loop and pass.
    EXPECT_TRUE(emitted.count("scene_loaded") && emitted.count("chest_spun")) << "the scan found no events under " << source;
}

}  // namespace
