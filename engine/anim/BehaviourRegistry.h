#pragma once
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/anim/StateMachineBehaviour.h"

namespace eng {

// The behaviour classes that controller data may name. Game code registers its classes at
// start-up, before any controller is set on an animator:
// `eng::BehaviourRegistry::Register<BePlaySound>("BePlaySound");`
class BehaviourRegistry {
public:
    template <typename T>
    static void Register(const std::string& name);

    // A fresh instance of the class registered as `name`, or null when there is none.
    static std::unique_ptr<StateMachineBehaviour> Create(const std::string& name);
    static bool Contains(const std::string& name);

private:
    using Factory = std::unique_ptr<StateMachineBehaviour> (*)();
    static std::map<std::string, Factory>& Factories();

    template <typename T>
    static std::unique_ptr<StateMachineBehaviour> Make() {
        auto made = std::make_unique<T>();
        static_cast<StateMachineBehaviour&>(*made).m_clone = &CopyOf<T>;
        return made;
    }
    template <typename T>
    static std::unique_ptr<StateMachineBehaviour> CopyOf(const StateMachineBehaviour& original) {
        return std::make_unique<T>(static_cast<const T&>(original));
    }
};

template <typename T>
void BehaviourRegistry::Register(const std::string& name) {
    static_assert(std::is_base_of_v<StateMachineBehaviour, T>, "register StateMachineBehaviour classes");
    static_assert(std::is_copy_constructible_v<T>, "a behaviour's copy constructor is its clone");
    Factories()[name] = &Make<T>;
}

}  // namespace eng
