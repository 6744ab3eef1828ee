/*
 * Holds one program-wide current lookup, which a reader consults when it parses a value, not when
 * it is made. Scopes replace it and put the previous one back, so nested scopes must close in
 * reverse order.
 */
#include "enemies/TemplateField.h"

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

namespace {
TemplateField::Lookup& Current() {
    static TemplateField::Lookup lookup;
    return lookup;
}
}  // namespace

TemplateField::Scope::Scope(Lookup lookup) : m_previous(std::move(Current())) { Current() = std::move(lookup); }

TemplateField::Scope::~Scope() { Current() = std::move(m_previous); }

eng::BehaviourFields::Reader TemplateField::Reader(eng::Ref<eng::Object>& field) {
    // The reader keeps a reference, so the field must outlive it.
    return [&field](const nlohmann::json& value) {
        if (!value.is_string()) return false;
        const Lookup& lookup = Current();
        if (!lookup) return true;
        eng::Object* found = lookup(value.get<std::string>());
        if (!found) return false;
        field = found;
        return true;
    };
}
