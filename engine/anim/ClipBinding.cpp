/*
 * Resolves a clip's curves once into tracks, then samples the clip through them. The constructor
 * binds the curves and registers each track's property in the rest pose, whose indices become the
 * driven list; Apply evaluates the tracks and writes the values. Tracks point at the clip's curves
 * and view their property names, so the clip must outlive the binding and its curves must not
 * move.
 */
#include "engine/anim/ClipBinding.h"

#include <utility>

#include "engine/core/Animatable.h"
#include "engine/core/Object.h"

namespace eng {

ClipBinding::ClipBinding(Object& root, const AnimationClip& clip, RestPose& restPose)
    : m_clip(clip), m_rootName(root.Name()) {
    for (const ClipCurve& curve : clip.curves) Bind(root, curve);
    // Registering a new property reads its present value, so this has to run before the clip's
    // first Apply. Two curves on one property list the same index twice, which RestoreAllBut
    // accepts.
    for (const Track& track : m_tracks) m_driven.push_back(restPose.Register(track.property));
}

void ClipBinding::Bind(Object& root, const ClipCurve& curve) {
    using Channel = AnimatedProperty::Channel;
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
                m_tracks.push_back({&curve, {channel, object->GetHandle(), nullptr, {}}});
                return;
            }
        return Warn(curve, "Transform has no such property");
    }
    if (curve.target == "Object") {
        if (curve.property != "active") return Warn(curve, "Object has only \"active\"");
        m_tracks.push_back({&curve, {Channel::Active, object->GetHandle(), nullptr, {}}});
        return;
    }
    // The first matching component takes the curve, even if the object has another of that type.
    // The track keeps its handle beside the raw pointer, because the handle is what tells whether
    // the pointer may still be used.
    for (const auto& component : object->Components())
        if (auto* animatable = dynamic_cast<Animatable*>(component.get()))
            if (animatable->AnimatableType() == curve.target) {
                m_tracks.push_back(
                    {&curve, {Channel::Animatable, component->GetHandle(), animatable, curve.property}});
                return;
            }
    Warn(curve, "no component of that type on the object");
}

void ClipBinding::Apply(float time) {
    for (Track& track : m_tracks) {
        // A null handle marks a track given up below; it stays in the list but is no longer
        // evaluated.
        if (track.property.target.IsNull()) continue;
        if (track.property.Write(track.curve->curve.Evaluate(time))) continue;
        // A live Animatable that refuses the name is a bad binding; a destroyed target is not.
        if (HandleTable::Get().Resolve(track.property.target)) {
            Warn(*track.curve, "the component has no such property");
            // Without this the refused curve would be evaluated, and its warning text built again,
            // on every later call.
            track.property.target = Handle{};
        }
    }
}

void ClipBinding::Warn(const ClipCurve& curve, std::string_view problem) const {
    m_clip.Warnings().Warn("Animation clip \"" + m_clip.name + "\" on \"" + m_rootName + "\": curve (\"" +
                           curve.path + "\", " + curve.target + ", " + curve.property + "): " +
                           std::string(problem));
}

}  // namespace eng
