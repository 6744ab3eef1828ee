#include "engine/anim/AnimationLibrary.h"

#include "engine/core/Log.h"

namespace eng {

AnimationLibrary::AnimationLibrary(const ResourceStore& store, std::string folder)
    : m_store(store), m_folder(std::move(folder)) {}

std::optional<nlohmann::json> AnimationLibrary::ReadDocument(const std::string& path, std::string* error) const {
    const auto text = m_store.LoadText(path);
    if (!text) {
        *error = path + ": not found";
        return std::nullopt;
    }
    nlohmann::json data = nlohmann::json::parse(*text, nullptr, false);
    if (data.is_discarded()) {
        *error = path + ": not valid JSON";
        return std::nullopt;
    }
    return data;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::LoadClip(const std::string& name, std::string* error) {
    if (auto found = m_clips.find(name); found != m_clips.end()) {
        if (!found->second) *error = "failed to load earlier";
        return found->second;
    }
    std::shared_ptr<const AnimationClip> clip;
    const std::string path = m_folder + "/clips/" + name;
    if (const auto data = ReadDocument(path, error)) {
        std::string reason;
        if (auto parsed = AnimationClip::FromJson(*data, name, &reason))
            clip = std::make_shared<const AnimationClip>(std::move(*parsed));
        else
            *error = path + ": " + reason;
    }
    m_clips[name] = clip;
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::Clip(const std::string& name) {
    const bool known = m_clips.count(name) > 0;
    std::string error;
    auto clip = LoadClip(name, &error);
    if (!clip && !known) Log::Error("Animation clip " + error);
    return clip;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Controller(const std::string& name) {
    if (auto found = m_controllers.find(name); found != m_controllers.end()) return found->second;
    std::shared_ptr<const AnimatorController> controller;
    const std::string path = m_folder + "/" + name;
    std::string error;
    if (const auto data = ReadDocument(path, &error)) {
        const AnimatorController::ClipSource clips = [this](const std::string& clip, std::string* reason) {
            return LoadClip(clip, reason);
        };
        controller = AnimatorController::FromJson(*data, name, clips, &error);
        if (!controller) error = path + ": " + error;
    }
    if (!controller) Log::Error("Animation controller " + error);
    m_controllers[name] = controller;
    return controller;
}

}  // namespace eng
