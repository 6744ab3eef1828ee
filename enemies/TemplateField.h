#pragma once
#include <functional>
#include <string>

#include "engine/anim/BehaviourFields.h"
#include "engine/core/Ref.h"

namespace eng {
class Object;
}

// Object templates that controller data names in a behaviour's field ("prefabsThrow":
// "Arrow"). Whoever builds a fighter's template opens a Scope that knows the templates made
// so far, then sets the controller; each template field reads its name through it. Without
// an open scope (a controller read only to be checked) a name is accepted and left unset.
class TemplateField {
public:
    using Lookup = std::function<eng::Object*(const std::string& name)>;

    class Scope {
    public:
        explicit Scope(Lookup lookup);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Lookup m_previous;
    };

    // A reader for `field`: a template name that the open scope knows, or a load error.
    static eng::BehaviourFields::Reader Reader(eng::Ref<eng::Object>& field);
};
