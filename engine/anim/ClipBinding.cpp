#include "engine/anim/ClipBinding.h"

#include <utility>

#include "engine/core/Animatable.h"
#include "engine/core/Object.h"

namespace eng {
ClipBinding::ClipBinding(Object& root, const AnimationClip& clip) : m_clip(clip), m_rootName(root.Name()) {
    for (const ClipCurve& curve : clip.curves) Bind(root, curve);
}

void ClipBinding::Bind(Object& root, const ClipCurve& curve) {
    Object* object = curve.path.empty() ? &root : root.FindChild(curve.path);
    if (!object) return Warn(curve, "no object at that path");
    if (curve.target == "Transform") {
        static constexpr std::pair<std::string_view, Channel> kProperties[] = {
            {"localPosition.x", Channel::PositionX}, {"localPosition.y", Channel::PositionY},
            {"localPosition.z", Channel::PositionZ}, {"localScale.x", Channel::ScaleX},
            {"localScale.y", Channel::ScaleY},       {"localScale.z", Channel::ScaleZ},
            {"angle", Channel::Angle}};
        for (const auto& [name, channel] : kProperties)
            if (curve.property == name) {
                m_tracks.push_back({&curve, channel, object->GetHandle(), nullptr});
                return;
            }
        return Warn(curve, "Transform has no such property");
    }
    if (curve.target == "Object") {
        if (curve.property != "active") return Warn(curve, "Object has only \"active\"");
        m_tracks.push_back({&curve, Channel::Active, object->GetHandle(), nullptr});
        return;
    }
    for (const auto& component : object->Components())
        if (auto* animatable = dynamic_cast<Animatable*>(component.get()))
            if (animatable->AnimatableType() == curve.target) {
                m_tracks.push_back({&curve, Channel::Animatable, component->GetHandle(), animatable});
                return;
            }
    Warn(curve, "no component of that type on the object");
}

void ClipBinding::Apply(float time) {
    for (Track& track : m_tracks) {
        void* target = HandleTable::Get().Resolve(track.target);
        if (!target) continue;
        const float value = track.curve->curve.Evaluate(time);
        if (track.channel == Channel::Animatable) {
            if (!track.animatable->SetAnimatedValue(track.curve->property, value)) {
                Warn(*track.curve, "the component has no such property");
                track.target = Handle{};
            }
            continue;
        }
        Object& object = *static_cast<Object*>(target);
        Transform& transform = object.GetTransform();
        switch (track.channel) {
            case Channel::PositionX: transform.localPosition.x = value; break;
            case Channel::PositionY: transform.localPosition.y = value; break;
            case Channel::PositionZ: transform.localPosition.z = value; break;
            case Channel::ScaleX: transform.localScale.x = value; break;
            case Channel::ScaleY: transform.localScale.y = value; break;
            case Channel::ScaleZ: transform.localScale.z = value; break;
            case Channel::Angle: transform.SetLocalAngle(value); break;
            case Channel::Active: object.SetActive(value > 0.5f); break;
            case Channel::Animatable: break;
        }
    }
}

void ClipBinding::Warn(const ClipCurve& curve, std::string_view problem) const {
    m_clip.Warnings().Warn("Animation clip \"" + m_clip.name + "\" on \"" + m_rootName + "\": curve (\"" +
                           curve.path + "\", " + curve.target + ", " + curve.property + "): " +
                           std::string(problem));
}

}  // namespace eng
