/*
 * Loads clips and controllers on first request and serves later requests from two maps keyed by
 * name. A controller is given a callback into Clip, so the clips it fetches by name land in the
 * same cache.
 */
#include "engine/anim/AnimationLibrary.h"

#include "engine/platform/JsonReader.h"

namespace eng {

// The store is held by reference and must outlive the library.
AnimationLibrary::AnimationLibrary(const ResourceStore& store, std::string folder)
    : m_store(store), m_folder(std::move(folder)) {}

std::shared_ptr<const AnimationClip> AnimationLibrary::Clip(const std::string& name) {
    if (auto found = m_clips.find(name); found != m_clips.end()) return found->second;
    const std::string path = m_folder + "/clips/" + name + ".json";
    const std::optional<std::string> text = m_store.LoadText(path);
    // A missing clip is not remembered, so the next request looks for the file again.
    if (!text) return nullptr;
    const JsonDocument document(*text, path);
    auto clip = std::make_shared<const AnimationClip>(AnimationClip::FromJson(document.Root(), name));
    // Checked before caching, so a file with unread keys throws and leaves no entry behind.
    document.CheckAllRead();
    m_clips[name] = clip;
    return clip;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Controller(const std::string& name) {
    if (auto found = m_controllers.find(name); found != m_controllers.end()) return found->second;
    const JsonDocument document = JsonDocument::Load(m_store, m_folder + "/" + name + ".json");
    auto controller = AnimatorController::FromJson(document.Root(), name, [this](const std::string& clip) { return Clip(clip); });
    document.CheckAllRead();
    m_controllers[name] = controller;
    return controller;
}

}  // namespace eng
