#include "screens/UI_ButtonURL.h"

#include "engine/core/Object.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/ui/Button.h"

void UI_ButtonURL::Start() {
    if (auto* button = GetObject().GetComponent<eng::Button>())
        button->onClick.AddListener([this] { OpenURL(URLlink); });
}

bool UI_ButtonURL::OpenURL(const std::string& link) {
    eng::AppServices* services = GetWorld().GetService<eng::AppServices>();
    // The opener checks the link itself; asking first keeps a refused link from ever
    // reaching a program, and tells the trace why nothing opened.
    const bool allowed = eng::LinkOpener::IsAllowedUrl(link);
    const bool opened = allowed && services && services->Links().Open(link);
    eng::Trace::Emit("link_opened", {{"url", link}, {"allowed", allowed}, {"opened", opened}});
    return opened;
}
