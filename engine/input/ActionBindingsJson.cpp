/*
 * Builds bindings from a JSON object one member at a time, and returns them only if no JsonError
 * is thrown on the way.
 */
#include "engine/input/ActionBindingsJson.h"

#include "engine/platform/JsonReader.h"

namespace eng {

std::optional<ActionBindings> ReadActionBindings(const std::string& text, const std::string& file,
                                                 std::string& error) {
    try {
        const JsonDocument document(text, file);
        ActionBindings bindings;
        for (const auto& [name, inputs] : document.Root().Members()) {
            // Fresh for each action, since Set takes a non-empty reason as a failed read.
            std::string reason;
            if (!bindings.Set(name, inputs.As<std::vector<std::string>>(), reason)) inputs.Fail(reason);
        }
        return bindings;
    } catch (const JsonError& fault) {
        error = fault.what();
        return std::nullopt;
    }
}

}  // namespace eng
