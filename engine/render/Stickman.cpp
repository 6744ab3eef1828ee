/*
 * Poses and draws a figure from a shared Skeleton while keeping its own pose, part looks and
 * attachments. The skeleton loads on first use through Ready, which also sizes the pose and looks,
 * so methods that index them go through it first. Pose changes only mark the bone matrices dirty;
 * UpdateMatrices rebuilds them when they are next needed. Draw culls, fetches the atlas, then
 * paints the outlines, followed by the cores with attachments in between. Animated properties are
 * turned into integer ids that PropertyOf maps back to the stored values.
 */
#include "engine/render/Stickman.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/ResourceStore.h"
#include "engine/render/ColorOps.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Skeleton.h"

namespace eng {
namespace {

const SDL_Color kInkBytes = RenderContext::ToSdl(Stickman::kInk);

// The translation moves from the third column to the fourth and z passes through unchanged. The
// bottom row of the input is not read, so it has to be an affine matrix.
glm::mat4 ToMat4(const glm::mat3& m) {
    return glm::mat4(m[0][0], m[0][1], 0.0f, 0.0f, m[1][0], m[1][1], 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, m[2][0],
                     m[2][1], 0.0f, 1.0f);
}

// Splits "<name>.<field>" at its last dot.
bool SplitField(std::string_view text, std::string_view& name, std::string_view& field) {
    // Using the last dot lets names contain dots themselves: "arm.left.angle" splits into
    // "arm.left" and "angle".
    const std::size_t dot = text.rfind('.');
    if (dot == std::string_view::npos) return false;
    name = text.substr(0, dot);
    field = text.substr(dot + 1);
    return true;
}

}  // namespace

// Loads nothing yet; clearing m_loadTried gives the new path its own attempt at the next Ready.
// m_layout goes up here and again after a successful load, because bone and part indices from the
// old skeleton need not fit the new one.
void Stickman::SetSkeleton(const std::string& path) {
    m_skeletonPath = path;
    m_skeleton.reset();
    ++m_layout;
    m_loadTried = false;
    m_attachmentsDirty = true;
}

bool Stickman::Ready() const {
    if (m_skeleton) return true;
    if (m_loadTried) return false;
    // Set before loading so that a failure, even one that throws, is not repeated every frame;
    // only SetSkeleton allows another attempt.
    m_loadTried = true;
    RenderSystem* system = GetWorld().GetSystem<RenderSystem>();
    if (system) {
        m_skeleton = system->GetSkeleton(m_skeletonPath);
    } else if (const ResourceStore* resources = RenderSystem::ResourcesOf(GetWorld())) {
        m_skeleton = Skeleton::Load(*resources, m_skeletonPath);
    }
    if (!m_skeleton) return false;
    // Looks and pose are rebuilt to match the new lists, so earlier part changes and bone angles
    // are lost. The look colour starts white because Draw multiplies it with the part's own colour
    // from the file.
    m_looks.clear();
    for (const Skeleton::Part& part : m_skeleton->Parts()) m_looks.push_back({Color::White(), part.visible});
    m_pose.clear();
    for (const Skeleton::Bone& bone : m_skeleton->Bones()) m_pose.push_back({bone.angle, bone.offset});
    m_matricesDirty = true;
    ++m_layout;
    return true;
}

const Skeleton* Stickman::GetSkeleton() const { return Ready() ? m_skeleton.get() : nullptr; }

int Stickman::BoneIndex(std::string_view name) const { return Ready() ? m_skeleton->BoneIndex(name) : -1; }

int Stickman::PartIndex(std::string_view name) const {
    // Also warns when the skeleton could not be loaded. BoneIndex stays silent, and AnimatedId
    // asks the skeleton directly to avoid this warning.
    const int index = Ready() ? m_skeleton->PartIndex(name) : -1;
    if (index < 0) Log::Warning("Stickman \"" + GetObject().Name() + "\" has no part \"" + std::string(name) + "\"");
    return index;
}

void Stickman::ResetPose() {
    if (!Ready()) return;
    // Restores angles and offsets only; part colours and visibility stay as they were set.
    for (std::size_t i = 0; i < m_pose.size(); ++i) m_pose[i] = {m_skeleton->Bones()[i].angle, m_skeleton->Bones()[i].offset};
    m_matricesDirty = true;
}

void Stickman::SetBoneAngle(int bone, float degrees) {
    if (!Ready() || bone < 0 || bone >= static_cast<int>(m_pose.size())) return;
    m_pose[static_cast<std::size_t>(bone)].angle = degrees;
    m_matricesDirty = true;
}

// Callers must have had true from Ready, as m_skeleton is used here without a check.
void Stickman::UpdateMatrices() const {
    if (!m_matricesDirty) return;
    const auto& bones = m_skeleton->Bones();
    m_boneMatrices.resize(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const glm::mat3 local = Placement2D(m_pose[i].offset, m_pose[i].angle);
        const int parent = bones[i].parent;  // parents come first in the list
        // The parent's matrix is already the one for this pose, so one forward pass is enough.
        // With the hip at (0, 0.97) turned 90 degrees, a child offset of (0.62, 0) ends up at (0,
        // 1.59) in the figure's frame.
        m_boneMatrices[i] = parent < 0 ? local : m_boneMatrices[static_cast<std::size_t>(parent)] * local;
    }
    m_matricesDirty = false;
}

glm::mat3 Stickman::BoneLocalMatrix(int bone) const {
    // A bad index or an unusable skeleton gives the identity, so whatever follows the bone sits at
    // the figure's origin.
    if (!Ready() || bone < 0 || bone >= static_cast<int>(m_pose.size())) return glm::mat3(1.0f);
    UpdateMatrices();
    return m_boneMatrices[static_cast<std::size_t>(bone)];
}

glm::mat4 Stickman::BoneWorldMatrix(int bone) const {
    // Built on WorldMatrix, whereas Draw places the figure with RenderMatrix.
    return GetTransform().WorldMatrix() * ToMat4(BoneLocalMatrix(bone));
}

void Stickman::SetPartVisible(std::string_view part, bool visible) {
    const int index = PartIndex(part);
    if (index >= 0) m_looks[static_cast<std::size_t>(index)].visible = visible;
}

void Stickman::SetPartColor(std::string_view part, const Color& partColor) {
    const int index = PartIndex(part);
    if (index >= 0) m_looks[static_cast<std::size_t>(index)].color = partColor;
}

// Each bone holds at most one attachment, and an empty sprite removes it. Replacing one overwrites
// only the fields passed here, so its colour, pivot, pixelsPerUnit and visibility carry over. The
// bone name is not checked until Draw, which warns about an unknown one.
void Stickman::SetAttachment(const std::string& bone, const std::string& sprite, glm::vec2 offset, float angle,
                             float scale) {
    m_attachmentsDirty = true;
    auto it = std::find_if(m_attachments.begin(), m_attachments.end(),
                           [&bone](const Attachment& a) { return a.bone == bone; });
    if (sprite.empty()) {
        if (it != m_attachments.end()) m_attachments.erase(it);
        return;
    }
    if (it == m_attachments.end()) it = m_attachments.insert(m_attachments.end(), Attachment{});
    Attachment& attachment = *it;
    attachment.bone = bone;
    attachment.sprite = sprite;
    attachment.offset = offset;
    attachment.angle = angle;
    attachment.scale = scale;
}

// The pointer leads into m_attachments, so do not keep it across SetAttachment, which may insert
// or erase entries. Leave its bone field alone: Draw groups attachments by bone only when
// m_attachmentsDirty is set, while the other fields are read at each draw.
Stickman::Attachment* Stickman::GetAttachment(std::string_view bone) {
    for (Attachment& attachment : m_attachments)
        if (attachment.bone == bone) return &attachment;
    return nullptr;
}

void Stickman::Draw(RenderContext& context) {
    if (color.a <= 0.0f || !Ready()) return;
    const Skeleton& skeleton = *m_skeleton;
    const glm::mat3 object = Affine2D(GetTransform().RenderMatrix());
    // The reach covers the parts at any bone angles, so the test needs no matrices and a figure
    // out of view costs no pose update.
    const float reach = skeleton.Reach() * RenderContext::PixelsPerLocalUnit(object);
    const glm::vec2 origin(object[2]);
    if (!context.IsVisible(origin - glm::vec2(reach), origin + glm::vec2(reach))) return;
    UpdateMatrices();

    const glm::mat3 toPixels = context.PixelMatrix() * object;
    ArtCache& art = context.Art();
    // The document is stored under the skeleton's atlas name, so figures sharing a skeleton add it
    // once.
    if (!art.HasDocument(skeleton.AtlasName())) art.AddDocument(skeleton.AtlasName(), skeleton.AtlasSvg());
    // The atlas has 100 art units per skeleton unit, so a figure shown at 250 pixels per unit asks
    // for a raster scale of 2.5.
    const ArtRaster atlas =
        art.Get(context.Sdl(), skeleton.AtlasName(), RenderContext::PixelsPerLocalUnit(toPixels) / Skeleton::kAtlasUnits);
    if (!atlas.texture) return;

    // A fading figure is drawn whole, then blended in, so its overlapping parts do not show.
    Color figure = color;
    const glm::vec2 centre(context.PixelMatrix() * glm::vec3(origin, 1.0f));
    // The extra pixels leave room for edges and for the casts, which drop fractions. A reach of 2
    // at 100 pixels per unit gives 202, and so a square of 405 pixels.
    const float reachPixels = reach * context.GetView().pixelsPerUnit + 2.0f;
    const SDL_Rect area{static_cast<int>(centre.x - reachPixels), static_cast<int>(centre.y - reachPixels),
                        static_cast<int>(2.0f * reachPixels) + 1, static_cast<int>(2.0f * reachPixels) + 1};
    const bool layered = color.a < 1.0f && context.BeginLayer(area);
    // The layer applies the fade once in EndLayer; leaving 0.5 here as well would give 0.25. If no
    // layer can be started, the parts keep the figure's alpha and fade one by one.
    if (layered) figure.a = 1.0f;

    const auto& parts = skeleton.Parts();
    if (m_attachmentsDirty) {
        // One list per part holds the attachments drawn right after it, and the extra last list is
        // for bones that have no part. Attachments on unknown bones are left out, so the drawing
        // code can use the bone index unchecked, and the warning comes once per rebuild, not every
        // frame.
        m_attachmentsAfterPart.assign(parts.size() + 1, {});
        for (std::size_t a = 0; a < m_attachments.size(); ++a) {
            const int bone = skeleton.BoneIndex(m_attachments[a].bone);
            if (bone < 0) {
                Log::Warning("Stickman \"" + GetObject().Name() + "\" has no bone \"" + m_attachments[a].bone + "\"");
                continue;
            }
            // The last part on the bone wins: with parts 2 and 5 on it, the attachment follows
            // part 5.
            std::size_t after = parts.size();
            for (std::size_t p = 0; p < parts.size(); ++p)
                if (parts[p].bone == bone) after = p;
            m_attachmentsAfterPart[after].push_back(static_cast<int>(a));
        }
        m_attachmentsDirty = false;
    }

    // Cells in art units to fractions of this raster (its rows are rounded up).
    const auto uvOf = [&atlas](const SDL_FRect& cell) {
        // A cell at x 6 in a raster of scale 2.5 and width 500 starts at pixel 15, which is 0.03.
        const float u = atlas.scale / static_cast<float>(atlas.width);
        const float v = atlas.scale / static_cast<float>(atlas.height);
        return SDL_FRect{cell.x * u, cell.y * v, cell.w * u, cell.h * v};
    };
    // Every outline first, then every core: the figure reads as one silhouette with no
    // ink lines across its joints.
    for (std::size_t p = 0; p < parts.size(); ++p) {
        if (!m_looks[p].visible) continue;
        const Color tint = Multiply(Multiply(parts[p].color, m_looks[p].color), figure);
        // The outline cell already holds the ink colour, so the quad stays white and takes only
        // the alpha of the tint.
        const SDL_Color ink = RenderContext::ToSdl({1.0f, 1.0f, 1.0f, tint.a});
        context.DrawQuad(atlas.texture, toPixels * m_boneMatrices[static_cast<std::size_t>(parts[p].bone)],
                         parts[p].localMin, parts[p].localMax, uvOf(parts[p].outlineCell), ink);
    }
    const auto drawAttachments = [&](std::size_t after) {
        for (int a : m_attachmentsAfterPart[after]) {
            const Attachment& attachment = m_attachments[static_cast<std::size_t>(a)];
            // Hidden attachments and pictures without a natural size are skipped.
            const glm::vec2* natural = attachment.visible ? art.NaturalSize(attachment.sprite) : nullptr;
            if (!natural) continue;
            const glm::vec2 extent = *natural / attachment.pixelsPerUnit * attachment.scale;
            const glm::vec2 low = -attachment.pivot * extent;
            const int bone = skeleton.BoneIndex(attachment.bone);
            const glm::mat3 place = toPixels * m_boneMatrices[static_cast<std::size_t>(bone)] *
                                    Placement2D(attachment.offset, attachment.angle);
            Color tint = attachment.color;
            // Attachments fade with the figure but do not take its colour. Inside a layer this
            // alpha is 1.
            tint.a *= figure.a;
            context.DrawArt(attachment.sprite, place, low, low + extent, RenderContext::ToSdl(tint));
        }
    };
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const Color tint = Multiply(Multiply(parts[p].color, m_looks[p].color), figure);
        // An ink-coloured core would only repaint its outline's inside the same colour.
        const SDL_Color core = RenderContext::ToSdl(tint);
        // Compared as bytes, the form in which the tint reaches the renderer. A translucent ink
        // core is still drawn, since it would change what lies beneath.
        const bool inkCore = core.r == kInkBytes.r && core.g == kInkBytes.g && core.b == kInkBytes.b && core.a == 255;
        if (m_looks[p].visible && !inkCore) {
            context.DrawQuad(atlas.texture, toPixels * m_boneMatrices[static_cast<std::size_t>(parts[p].bone)],
                             parts[p].localMin, parts[p].localMax, uvOf(parts[p].coreCell), core);
        }
        // Outside the visibility test, so hiding a part does not hide what its bone carries. Cores
        // of later parts still cover the attachment.
        drawAttachments(p);
    }
    drawAttachments(parts.size());
    if (layered) context.EndLayer(color.a);
}

// An id is the index times kIdKinds plus the kind, so "bone.arm.angle" with arm as bone 3 gives 3
// * kIdKinds + kBoneAngle. Colour ids have index 0 and use the channel's distance from r, so the
// channels in Color and the kColor constants must keep the same consecutive order. Unknown
// properties give -1.
int Stickman::AnimatedId(std::string_view property) {
    if (const float* channel = ColorChannel(color, property)) return static_cast<int>(kColorR + (channel - &color.r));
    std::string_view name, field;
    // The length test must come before substr(5), which throws on a shorter string.
    if (!Ready() || property.size() < 5 || !SplitField(property.substr(5), name, field)) return -1;
    if (property.substr(0, 5) == "bone.") {
        const int bone = m_skeleton->BoneIndex(name);
        if (bone < 0) return -1;
        if (field == "angle") return bone * kIdKinds + kBoneAngle;
        if (field == "x") return bone * kIdKinds + kBoneX;
        if (field == "y") return bone * kIdKinds + kBoneY;
    } else if (property.substr(0, 5) == "part." && field == "visible") {
        const int part = m_skeleton->PartIndex(name);
        if (part >= 0) return part * kIdKinds + kPartVisible;
    }
    return -1;
}

// Undoes the packing of AnimatedId. The range checks matter because an id may come from an earlier
// skeleton with more bones or parts. The returned pointers lead into color, m_looks or m_pose and
// must be used at once, as a reload refills both lists.
Stickman::PropertyRef Stickman::PropertyOf(int id) {
    if (id < 0) return {};
    const int kind = id % kIdKinds;
    const auto index = static_cast<std::size_t>(id / kIdKinds);
    switch (kind) {
        case kColorR: return {&color.r, nullptr};
        case kColorG: return {&color.g, nullptr};
        case kColorB: return {&color.b, nullptr};
        case kColorA: return {&color.a, nullptr};
        case kPartVisible: return index < m_looks.size() ? PropertyRef{nullptr, &m_looks[index].visible} : PropertyRef{};
        default: break;
    }
    if (index >= m_pose.size()) return {};
    BonePose& pose = m_pose[index];
    if (kind == kBoneAngle) return {&pose.angle, nullptr};
    return {kind == kBoneX ? &pose.offset.x : &pose.offset.y, nullptr};
}

bool Stickman::SetAnimatedValue(std::string_view property, float value) {
    return SetAnimatedById(AnimatedId(property), value);
}

bool Stickman::SetAnimatedById(int id, float value) {
    const PropertyRef target = PropertyOf(id);
    if (target.number) *target.number = value;
    // Flags switch above one half: 0.5 is off and 0.51 is on.
    if (target.flag) *target.flag = value > 0.5f;
    // The write went straight into the pose without SetBoneAngle, so the matrices have to be
    // marked here.
    m_matricesDirty = true;
    return target.number || target.flag;
}

std::optional<float> Stickman::GetAnimatedValue(std::string_view property) const {
    // Finding needs write access to the pose; this only reads through what it finds.
    auto& self = const_cast<Stickman&>(*this);
    const PropertyRef target = self.PropertyOf(self.AnimatedId(property));
    if (target.number) return *target.number;
    // Reads back as 1 or 0, which SetAnimatedById turns into the same flag again.
    if (target.flag) return *target.flag ? 1.0f : 0.0f;
    return std::nullopt;
}

}  // namespace eng
