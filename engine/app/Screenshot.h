#pragma once
#include <string>

#include <SDL.h>

namespace eng {

// Saves what the renderer holds now as a PNG. Call after the frame is drawn and before it is
// presented (after a present the back buffer's content is undefined).
bool SaveScreenshot(SDL_Renderer* renderer, const std::string& path, std::string* error);

// A fresh file name for a screenshot taken with the key: inkblade-YYYYMMDD-HHMMSS.png.
std::string ScreenshotFileName();

}  // namespace eng
