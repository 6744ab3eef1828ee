#pragma once
#include <filesystem>
#include <functional>

namespace eng {

class World;
struct Display;

// What the page's test hook reads in the browser build: the run's world and display, how many
// frames it has run, and its data folder. The browser tests ask through `inkblade_state`
// (exported to the page); nothing in the game reads it.
struct BrowserTestView {
    const World* world = nullptr;
    const Display* display = nullptr;
    std::function<long()> framesRun;
    std::filesystem::path dataDir;
};

// Called once the run is built; the run lives as long as the page.
void ShowToBrowserTests(BrowserTestView view);
// The work of one browser frame, in milliseconds (the page measures the frame time with it).
void NoteBrowserFrameWork(double milliseconds);

}  // namespace eng
