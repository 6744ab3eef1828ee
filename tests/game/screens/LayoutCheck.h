#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/platform/Display.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace screens_test {

// Every widget of `group` (paths below `root`) on screen, every text inside its box, and no
// two widgets of the group on each other (a widget's own children are part of it). Each
// widget is shown first, as its screen would show it.
inline void CheckLayoutGroup(eng::Object& root, const eng::Display& display, const std::vector<std::string>& group,
                             const std::string& where) {
    const eng::UiRect screen{{0.0f, 0.0f}, {static_cast<float>(display.pixelWidth), static_cast<float>(display.pixelHeight)}};
    std::vector<eng::UiRect> rects;
    for (const std::string& path : group) {
        eng::Object* found = root.FindChild(path);
        EXPECT_NE(found, nullptr) << path;
        eng::Object& widget = found ? *found : root;
        widget.SetActive(true);
        const eng::UiRect rect = widget.GetComponent<eng::RectTransform>()->ScreenRect();
        const eng::UiRect inside = rect.Intersect(screen);
        EXPECT_TRUE(inside.size == rect.size) << where << ": " << path << " leaves the screen";
        for (eng::Text* text : widget.GetComponentsInChildren<eng::Text>(true)) {
            const glm::vec2 need = text->PreferredSize();
            const glm::vec2 box = text->GetObject().GetComponent<eng::RectTransform>()->Size();
            EXPECT_LE(need.x, box.x + 0.5f) << where << ": \"" << text->text << "\" overflows the width of " << path << "/"
                                            << text->GetObject().Name() << " (" << need.x << " > " << box.x << ")";
            EXPECT_LE(need.y, box.y + 0.5f) << where << ": \"" << text->text << "\" overflows the height of " << path << "/"
                                            << text->GetObject().Name() << " (" << need.y << " > " << box.y << ")";
        }
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const eng::UiRect both = rect.Intersect(rects[i]);
            EXPECT_TRUE(both.size.x <= 0.0f || both.size.y <= 0.0f) << where << ": " << path << " lies on " << group[i];
        }
        rects.push_back(rect);
    }
}

// The paths `names` below `parent`.
inline std::vector<std::string> Under(const std::string& parent, const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    for (const std::string& name : names) paths.push_back(parent + "/" + name);
    return paths;
}

// The three screen shapes a layout must hold on: 4:3, 16:9 and 21:9.
struct ScreenShape {
    int width, height;
};
inline const ScreenShape kScreenShapes[] = {{1024, 768}, {1280, 720}, {2560, 1080}};

}  // namespace screens_test
