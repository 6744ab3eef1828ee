#include "engine/app/Application.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <glm/glm.hpp>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/app/BrowserTestHook.h"
#include "engine/app/CommandLine.h"
#include "engine/app/EngineSystems.h"
#include "engine/app/Screenshot.h"
#include "engine/app/StartupTimes.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputReplayer.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/BrowserPage.h"
#include "engine/platform/Display.h"
#include "engine/platform/SdlEventListener.h"
#include "engine/render/RenderSystem.h"

namespace eng {
namespace {

constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;
constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr const char* kFullscreenKey = "fullscreen";
constexpr const char* kWindowWidthKey = "windowWidth";
constexpr const char* kWindowHeightKey = "windowHeight";
constexpr int kMinimumWidth = 480;
constexpr int kMinimumHeight = 270;
constexpr int kIconPixels = 64;

int Fail(const std::string& reason) {
    std::fprintf(stderr, "inkblade: %s\n", reason.c_str());
    return 1;
}

// SDL and its add-ons, shut down in reverse order whatever way the run ends.
struct SdlSession {
    bool sdl = false, ttf = false, img = false;
    ~SdlSession() {
        if (img) IMG_Quit();
        if (ttf) TTF_Quit();
        if (sdl) SDL_Quit();
    }
};

// Where the frames go: a window with a vsync'd renderer, or (headless) a software
// renderer on a surface of the window's size that is read only for a screenshot.
class Screen {
public:
    ~Screen() {
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_window) SDL_DestroyWindow(m_window);
        if (m_surface) SDL_FreeSurface(m_surface);
    }

    std::string OpenWindow(const std::string& title, bool fullscreen, glm::ivec2 size, const std::string& iconFile) {
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        // In the browser the page fills the screen, and only from a tap (BrowserPage).
        if (fullscreen && !BrowserPage::InBrowser()) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    size.x, size.y, flags);
        if (!m_window) return std::string("cannot open a window: ") + SDL_GetError();
        SDL_SetWindowMinimumSize(m_window, kMinimumWidth, kMinimumHeight);
        // Window managers show the icon small; drawing the art at its full 256 units cost
        // more than all the rest of opening the window.
        if (SDL_RWops* file = SDL_RWFromFile(iconFile.c_str(), "rb")) {
            if (SDL_Surface* icon = IMG_LoadSizedSVG_RW(file, kIconPixels, kIconPixels)) {
                SDL_SetWindowIcon(m_window, icon);
                SDL_FreeSurface(icon);
            }
            SDL_RWclose(file);
        }
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        if (!m_renderer) return std::string("cannot draw into the window: ") + SDL_GetError();
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        Refresh();
        return {};
    }

    std::string OpenOffscreen() {
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, kDefaultWidth, kDefaultHeight, 32, SDL_PIXELFORMAT_RGBA32);
        if (!m_surface) return std::string("cannot make an offscreen picture: ") + SDL_GetError();
        m_renderer = SDL_CreateSoftwareRenderer(m_surface);
        if (!m_renderer) return std::string("cannot draw offscreen: ") + SDL_GetError();
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        m_display.headless = true;
        Refresh();
        return {};
    }

    // Keeps the display's sizes in step with the window (resizes, fullscreen, DPI moves).
    void Refresh() {
        m_display.window = m_window;
        m_display.renderer = m_renderer;
        int pw = kDefaultWidth, ph = kDefaultHeight;
        SDL_GetRendererOutputSize(m_renderer, &pw, &ph);
        m_display.pixelWidth = pw;
        m_display.pixelHeight = ph;
        if (m_window) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(m_window, &ww, &wh);
            m_display.pixelsPerPoint = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
        }
        m_display.fullscreen = IsFullscreen();
        m_display.safeArea = BrowserPage::SafeArea();
    }

    bool IsFullscreen() const {
        if (BrowserPage::InBrowser()) return BrowserPage::IsFullscreen();
        return m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }
    void SetFullscreen(bool fullscreen) {
        if (!m_window || fullscreen == IsFullscreen()) return;
        if (BrowserPage::InBrowser())
            BrowserPage::RequestFullscreen(fullscreen);
        else
            SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        Refresh();
    }

    // The window's size when not fullscreen, to open it alike next time (the page's size is
    // the browser's).
    std::optional<glm::ivec2> WindowedSize() const {
        if (!m_window || IsFullscreen() || BrowserPage::InBrowser()) return std::nullopt;
        glm::ivec2 size;
        SDL_GetWindowSize(m_window, &size.x, &size.y);
        return size;
    }

    void Present() {
        if (m_window) SDL_RenderPresent(m_renderer);
    }

    Display& GetDisplay() { return m_display; }
    SDL_Renderer* Renderer() const { return m_renderer; }

private:
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_surface = nullptr;
    Display m_display;
};

// Answers what needs no window: a usage error, --help, --version, --dump-save. Returns the
// exit status when that ends the run.
std::optional<int> AnswerWithoutHost(const CommandLineResult& parsed, const GameDefinition& game) {
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "inkblade: %s (try 'inkblade --help')\n", parsed.error.c_str());
        return 2;
    }
    const CommandLine& options = parsed.options;
    if (options.help) {
        std::cout << CommandLineHelp("inkblade");
        return 0;
    }
    if (options.version) {
        std::cout << "inkblade " << AppServices::VersionText() << "\n";
        return 0;
    }
    if (!options.dumpSave.empty()) return game.dumpSave ? game.dumpSave(options.dumpSave) : 1;
    return std::nullopt;
}

// Starts SDL and its add-ons; returns the reason it could not.
std::string StartSdl(SdlSession& sdl, bool headless) {
    if (headless) {
        // No window, no sound card: SDL's dummy drivers, so nothing on the machine is touched.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        return std::string("cannot start SDL: ") + SDL_GetError();
    sdl.sdl = true;
    if (TTF_Init() != 0) return std::string("cannot start the font renderer: ") + TTF_GetError();
    sdl.ttf = true;
    sdl.img = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    return {};
}

glm::ivec2 SavedWindowSize(PreferenceStore& prefs) {
    return {std::max(prefs.GetInt(kWindowWidthKey, kDefaultWidth), kMinimumWidth),
            std::max(prefs.GetInt(kWindowHeightKey, kDefaultHeight), kMinimumHeight)};
}

// Opens the window (at its saved size and mode) or the offscreen picture.
std::string OpenScreen(Screen& screen, const CommandLine& options, AppServices& services, const std::string& title,
                       glm::ivec2 windowSize) {
    if (options.headless) return screen.OpenOffscreen();
    const bool fullscreen = options.fullscreen.value_or(services.Preferences().GetInt(kFullscreenKey, 0) != 0);
    const std::string iconFile = services.Resources().ResolvePath("icon/inkblade.svg").value_or("").string();
    return screen.OpenWindow(title, fullscreen, windowSize, iconFile);
}

// Hands the world the host's services and the engine's systems.
Input& InstallHost(World& world, Display& display, AppServices& services, AudioDevice& audio,
                   AnimationLibrary& animations) {
    world.SetService<Display>(&display);
    world.SetService<AppServices>(&services);
    world.SetService<AudioDevice>(&audio);
    world.SetService<AnimationLibrary>(&animations);
    InstallEngineSystems(world, services.Resources());
    // What earlier runs rasterised, so a start does not rasterise all the art again.
    world.GetSystem<RenderSystem>()->Art().UseDiskCache(ArtDiskCache(ArtDiskCache::DefaultFolder()));
    Input* input = world.GetSystem<Input>();
    input->EnableGamepads((services.Paths().ConfigDir() / "gamecontrollerdb.txt").string());
    return *input;
}

// How the run starts: its first scene, or the exit status that ends it before it starts.
struct RunStart {
    std::string scene;
    int status = 0;
};

// Picks the seed and the first scene and sets up recording or replaying. A replay repeats its
// run: its seed and first scene unless the command line says otherwise.
RunStart ResolveRun(const CommandLine& options, World& world, Input& input, const std::string& defaultScene) {
    std::unique_ptr<InputReplayer> replayer;
    if (!options.replay.empty()) {
        std::string error;
        replayer = InputReplayer::Load(options.replay, error);
        if (!replayer) return {{}, Fail(error)};
    }
    std::uint32_t seed = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    if (replayer && replayer->Seed()) seed = *replayer->Seed();
    if (options.seed) seed = *options.seed;
    std::string firstScene = defaultScene;
    if (replayer && !replayer->Scene().empty()) firstScene = replayer->Scene();
    if (!options.scene.empty()) firstScene = options.scene;
    if (!world.HasScene(firstScene)) {
        if (options.scene.empty() && replayer && !replayer->Scene().empty())  // a fault of the record
            return {{}, Fail(EscapedText(replayer->SceneWhere() + ": unknown scene '" + firstScene + "'"))};
        std::fprintf(stderr, "inkblade: unknown scene '%s' (try 'inkblade --help')\n", EscapedText(firstScene).c_str());
        return {{}, 2};
    }
    world.GetRandom().Seed(seed);
    if (replayer) input.Replay(std::move(replayer));
    if (!options.record.empty()) {
        std::string error;
        auto recorder = InputRecorder::Open(options.record, error, InputRecorder::RunSettings{seed, firstScene});
        if (!recorder) return {{}, Fail(error)};
        input.Record(std::move(recorder));
    }
    return {firstScene, 0};
}

// One frame of the run at a time: events, the frame's time, the world's frame, screenshots.
class FrameLoop {
public:
    enum class Step { Continue, Finished, Failed };

    FrameLoop(const CommandLine& options, Screen& screen, World& world, AppServices& services, AudioDevice& audio,
              Input& input)
        : m_options(options), m_screen(screen), m_display(screen.GetDisplay()), m_world(world), m_services(services),
          m_audio(audio), m_input(input), m_last(SDL_GetPerformanceCounter()),
          m_frequency(static_cast<double>(SDL_GetPerformanceFrequency())) {
        world.ForEachSystem([&](WorldSystem& system) {
            if (auto* listener = dynamic_cast<SdlEventListener*>(&system)) m_listeners.push_back(listener);
        });
    }

    Step Run() {
        if (m_world.QuitRequested() || (m_options.frames && m_framesRun >= *m_options.frames)) return Step::Finished;
        bool screenshotNow = false;
        if (!PollEvents(screenshotNow)) return Step::Finished;

        float frameTime = kHeadlessFrame;
        const Uint64 now = SDL_GetPerformanceCounter();
        // Coming back from a hidden page or a minimised window, the time away is not played:
        // the frame counts as one, and the game pauses in it.
        if (!m_options.headless && !m_options.steady && !m_display.focusLost)
            frameTime = static_cast<float>((now - m_last) / m_frequency);
        m_last = now;
        if (m_input.IsReplaying()) {
            const std::optional<float> recorded = m_input.NextReplayFrameTime();
            if (!recorded) return Step::Finished;  // the record is over: so is the run
            frameTime = *recorded;
        }

        // The run's last frame: the asked number of frames, or the end of a replayed record.
        const bool lastFrame = (m_options.frames && m_framesRun + 1 >= *m_options.frames) ||
                               (m_input.IsReplaying() && m_input.ReplayFramesLeft() == 1);
        m_display.drawThisFrame =
            !m_options.headless || (lastFrame && !m_options.screenshot.empty()) || screenshotNow;
        m_audio.Poll(frameTime);
        m_world.Frame(frameTime);
        ++m_framesRun;
        if (screenshotNow) SaveScreenshotToDataDir();
        if (lastFrame && !m_options.screenshot.empty()) {
            std::string error;
            if (!SaveScreenshot(m_screen.Renderer(), m_options.screenshot, &error)) {
                Fail("cannot save the screenshot: " + error);
                return Step::Failed;
            }
        }
        m_screen.Present();
        m_startup.FrameDone();
        return Step::Continue;
    }

    long FramesRun() const { return m_framesRun; }

private:
    // Handles the host's own keys and passes every event on; false when the player quits.
    bool PollEvents(bool& screenshotNow) {
        bool quit = false;
        m_display.focusLost = false;
        if (BrowserPage::InBrowser()) {
            // The player may leave fullscreen, and a phone turned round moves its notch to the
            // other side without a change of size.
            m_display.fullscreen = m_screen.IsFullscreen();
            m_display.safeArea = BrowserPage::SafeArea();
            // The page tells a hidden tab itself: SDL also reports the canvas hidden and shown
            // again while it sets up its renderer, which is no player going away.
            if (BrowserPage::TakeWasHidden() && !m_options.headless && !m_input.IsReplaying()) m_display.focusLost = true;
        }
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) quit = true;
            if (event.type == SDL_WINDOWEVENT && !m_options.headless && !m_input.IsReplaying() &&
                (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED))
                m_display.focusLost = true;
            if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                                  event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED))
                m_screen.Refresh();
            if (event.type == SDL_KEYDOWN && !event.key.repeat) {
                const SDL_Scancode key = event.key.keysym.scancode;
                const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
                if ((key == SDL_SCANCODE_F11 || (alt && key == SDL_SCANCODE_RETURN)) && m_display.setFullscreen)
                    m_display.setFullscreen(!m_screen.IsFullscreen());
                if (key == SDL_SCANCODE_F12) screenshotNow = true;
                if (key == SDL_SCANCODE_F9) m_display.showColliders = !m_display.showColliders;
            }
            for (SdlEventListener* listener : m_listeners) listener->OnSdlEvent(event);
        }
        return !quit;
    }

    void SaveScreenshotToDataDir() {
        const std::filesystem::path file = m_services.Paths().DataDir() / "screenshots" / ScreenshotFileName();
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
        std::string error;
        if (SaveScreenshot(m_screen.Renderer(), file.string(), &error))
            Log::Warning("screenshot saved to " + file.string());
        else
            Log::Warning("cannot save a screenshot: " + error);
    }

    const CommandLine& m_options;
    Screen& m_screen;
    Display& m_display;
    World& m_world;
    AppServices& m_services;
    AudioDevice& m_audio;
    Input& m_input;
    std::vector<SdlEventListener*> m_listeners;
    Uint64 m_last;
    double m_frequency;
    long m_framesRun = 0;
    StartupTimes m_startup;
};

// Everything a run holds, built in this order and torn down in reverse.
struct Run {
    CommandLine options;  // the frame loop reads it for as long as the run lasts
    SdlSession sdl;
    std::unique_ptr<AppServices> services;
    Screen screen;
    glm::ivec2 windowSize{kDefaultWidth, kDefaultHeight};
    std::unique_ptr<AudioDevice> audio;  // opens the sound device: after SDL has started
    std::unique_ptr<World> world;
    std::unique_ptr<AnimationLibrary> animations;
    std::unique_ptr<FrameLoop> loop;
};

// Keeps what the player would want kept next time, and closes the trace.
void FinishRun(Run& run) {
    if (const auto size = run.screen.WindowedSize(); size && *size != run.windowSize) {
        run.services->Preferences().SetInt(kWindowWidthKey, size->x);
        run.services->Preferences().SetInt(kWindowHeightKey, size->y);
    }
    Trace::Close();
}

#ifdef __EMSCRIPTEN__
// The browser calls this once per animation frame; the run lives as long as the page.
void BrowserFrame(void* context) {
    Run& run = *static_cast<Run*>(context);
    const double start = emscripten_get_now();
    const FrameLoop::Step step = run.loop->Run();
    NoteBrowserFrameWork(emscripten_get_now() - start);
    if (step != FrameLoop::Step::Continue) {
        FinishRun(run);
        emscripten_cancel_main_loop();
    }
}
#endif

}  // namespace

int RunApplication(int argc, char** argv, const GameDefinition& game) {
    const CommandLineResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (const std::optional<int> status = AnswerWithoutHost(parsed, game)) return *status;
    auto run = std::make_unique<Run>();
    run->options = parsed.options;
    const CommandLine& options = run->options;
    Log::SetVerbose(options.verbose);

    std::error_code noFolder;
    if (!options.assets.empty() && !std::filesystem::is_directory(options.assets, noFolder))
        return Fail("no game data folder at '" + options.assets + "'");

    if (std::string error = StartSdl(run->sdl, options.headless); !error.empty()) return Fail(error);
    // The browser keeps the player's files only once the page copies them to its storage.
    if (BrowserPage::InBrowser()) SetFileReplacedListener([](const std::filesystem::path&) { BrowserPage::KeepFiles(); });
    AppOptions appOptions;
    appOptions.dataDir = options.dataDir;
    appOptions.configDir = options.configDir;
    appOptions.assetsRoot = options.assets;
    appOptions.debug = options.debug;
    appOptions.autoplay = options.autoplay;
    appOptions.level = options.level;
    run->services = std::make_unique<AppServices>(appOptions);
    AppServices& services = *run->services;
    if (!options.trace.empty()) {
        std::string error;
        if (!Trace::Open(options.trace, &error)) return Fail("cannot write the trace: " + error);
    }
    run->windowSize = SavedWindowSize(services.Preferences());
    if (std::string error = OpenScreen(run->screen, options, services, game.title, run->windowSize); !error.empty())
        return Fail(error);
    if (!options.headless) {
        run->screen.GetDisplay().setFullscreen = [&screen = run->screen, &services](bool fullscreen) {
            screen.SetFullscreen(fullscreen);
            services.Preferences().SetInt(kFullscreenKey, screen.IsFullscreen() ? 1 : 0);
        };
        // A phone's page fills the screen from the first tap, unless the player turned it off.
        BrowserPage::SetFullscreenOnFirstTap(services.Preferences().GetInt(kFullscreenKey, 1) != 0);
    }

    run->audio = std::make_unique<AudioDevice>();
    run->world = std::make_unique<World>();
    World& world = *run->world;
    run->animations = std::make_unique<AnimationLibrary>(services.Resources());
    Input& input = InstallHost(world, run->screen.GetDisplay(), services, *run->audio, *run->animations);
    const std::string defaultScene = game.install(world, services);
    const RunStart start = ResolveRun(options, world, input, defaultScene);
    if (start.status != 0) return start.status;
    world.LoadSceneNow(start.scene);

    run->loop = std::make_unique<FrameLoop>(options, run->screen, world, services, *run->audio, input);
#ifdef __EMSCRIPTEN__
    ShowToBrowserTests({run->world.get(), &run->screen.GetDisplay(),
                        [&loop = *run->loop] { return loop.FramesRun(); }, services.Paths().DataDir()});
    // The page keeps running after main returns; the browser drives the frames.
    emscripten_set_main_loop_arg(BrowserFrame, run.release(), 0, false);
    return 0;
#else
    FrameLoop::Step step = FrameLoop::Step::Continue;
    while ((step = run->loop->Run()) == FrameLoop::Step::Continue) {
    }
    if (step == FrameLoop::Step::Failed) return 1;
    FinishRun(*run);
    return 0;
#endif
}


}  // namespace eng
