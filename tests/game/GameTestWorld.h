#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace game_test {

// A headless world with the app's services pointed at a fresh folder, as the game sees it
// when started with --data-dir and --config-dir (and --assets when `assetsRoot` is given).
// The local clock is pinned.
class GameTestWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    // 2026-12-23 12:00 local: a day of month the daily check can compare against.
    static constexpr std::int64_t kNoonTicks = 639335808000000000 + 12LL * 3600 * 10'000'000;

    explicit GameTestWorld(const std::filesystem::path& assetsRoot = {}) : m_services(Options(m_dir, assetsRoot)) {
        m_services.Clock().SetFixedTicks(kNoonTicks);
        world.SetService<eng::AppServices>(&m_services);
        eng::Trace::SetListener(&GameTestWorld::OnTrace, this);
    }
    ~GameTestWorld() { eng::Trace::SetListener(nullptr, nullptr); }

    eng::AppServices& Services() { return m_services; }
    std::filesystem::path DataDir() const { return m_dir.Path() / "data"; }
    std::filesystem::path ConfigDir() const { return m_dir.Path() / "config"; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(kFrame);
    }
    // The trace lines of one event kind, in order.
    std::vector<nlohmann::json> Events(const std::string& kind) const {
        std::vector<nlohmann::json> found;
        for (const auto& line : trace)
            if (line["event"] == kind) found.push_back(line);
        return found;
    }

    std::vector<nlohmann::json> trace;

private:
    static eng::AppOptions Options(const platform_test::TempDir& dir, const std::filesystem::path& assetsRoot) {
        eng::AppOptions options;
        options.assetsRoot = assetsRoot;
        options.dataDir = dir.Path() / "data";
        options.configDir = dir.Path() / "config";
        return options;
    }
    static void OnTrace(const nlohmann::json& line, void* self) {
        static_cast<GameTestWorld*>(self)->trace.push_back(line);
    }

    platform_test::TempDir m_dir;
    eng::AppServices m_services;

public:
    eng::World world;  // last: goes first, while the services still exist
};

}  // namespace game_test
