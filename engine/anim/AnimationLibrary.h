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
// `<folder>/clips/<name>.json`. Both are our own files: a missing controller, a broken file
// or a key no reader knows throws a JsonError naming the file and the JSON path.
class AnimationLibrary {
public:
    AnimationLibrary(const ResourceStore& store, std::string folder = "anim");

    std::shared_ptr<const AnimatorController> Controller(const std::string& name);
    // Null when there is no clip file of that name.
    std::shared_ptr<const AnimationClip> Clip(const std::string& name);

private:

    const ResourceStore& m_store;
    std::string m_folder;
    std::map<std::string, std::shared_ptr<const AnimatorController>> m_controllers;
    std::map<std::string, std::shared_ptr<const AnimationClip>> m_clips;
};

}  // namespace eng
