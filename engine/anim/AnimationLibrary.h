#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/platform/ResourceStore.h"

namespace eng {

// Loads controllers and clips by name from a folder of the resource store and keeps them:
// every animator that names the same controller shares one copy. Controller "fighter" is
// `<folder>/fighter.json`; a clip that its controller does not carry inline is
// `<folder>/clips/<name>.json`. A name that fails to load is reported once and stays failed.
class AnimationLibrary {
public:
    AnimationLibrary(const ResourceStore& store, std::string folder = "anim");

    // Nothing (with one error naming the file and the JSON path) when the file is missing
    // or malformed.
    std::shared_ptr<const AnimatorController> Controller(const std::string& name);
    std::shared_ptr<const AnimationClip> Clip(const std::string& name);

private:
    std::shared_ptr<const AnimationClip> LoadClip(const std::string& name, std::string* error);
    std::optional<nlohmann::json> ReadDocument(const std::string& path, std::string* error) const;

    const ResourceStore& m_store;
    std::string m_folder;
    std::map<std::string, std::shared_ptr<const AnimatorController>> m_controllers;
    std::map<std::string, std::shared_ptr<const AnimationClip>> m_clips;
};

}  // namespace eng
