/*
 * Sets a behaviour's fields from JSON through a table that DeclareFields fills and that lives only
 * for the one call.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include <nlohmann/json.hpp>

namespace eng {

std::vector<std::string> StateMachineBehaviour::Configure(const nlohmann::json& fields) {
    BehaviourFields table;
    DeclareFields(table);
    std::vector<std::string> problems;
    // A bad field does not stop the loop: the others are still set, and fields the JSON leaves out
    // keep their values.
    for (const auto& [name, value] : fields.items()) {
        switch (table.Read(name, value)) {
            case BehaviourFields::Result::Set:
                break;
            case BehaviourFields::Result::Unknown:
                problems.push_back("unknown field \"" + name + "\"");
                break;
            case BehaviourFields::Result::WrongType:
                problems.push_back("field \"" + name + "\" cannot take " + value.dump());
                break;
        }
    }
    return problems;
}

}  // namespace eng
