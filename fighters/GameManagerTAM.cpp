/*
 * Dresses a fighter figure from the equipped indices in GameManagerData and fills the gold and
 * view labels. Awake claims the shared instance; Start then prepares the saved data, colours the
 * body, sets the hat, shows one of the two weapons and passes its item to SetGlow and SetWeapon.
 * ChangeColor, SetEffect and SetWeapon can also be called on their own to show an item without
 * changing the record.
 */
#include "fighters/GameManagerTAM.h"

#include <string>

#include "data/GameManagerData.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Stickman.h"
#include "engine/ui/Text.h"

eng::InstanceSlot<GameManagerTAM> GameManagerTAM::instance;

namespace {
// An equipped index the lists do not hold (an old save, a shorter item list) leaves the
// figure as it was built rather than reading past the list.
const CreateItems* Entry(const std::vector<CreateItems>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

eng::Object* EffectPoint(eng::Object* wea) { return wea ? wea->Child(1) : nullptr; }
}  // namespace

void GameManagerTAM::Awake() {
    instance.Offer(*this);
    // Scale 1 is normal speed, so the scene runs even if the clock had been slowed or stopped.
    GetWorld().GetTime().SetTimeScale(1.0f);
}

void GameManagerTAM::Start() {
    // Comes first so that the theme key exists and WriteData has run before the equipped items are
    // read.
    CheckData();
    if (viewText) SetTextView();
    GameManagerData* data = GameManagerData::Instance();
    if (!data) return;
    // The equip slots read in this method are 8 for body colour, 0 for hat, 9 for fighter, 6 for
    // spear, 2 for sword and 4 for glove effect.
    ChangeColor(data->GetEquip(8));
    if (const CreateItems* hat = Entry(data->itemHats, data->GetEquip(0)); hat && partHAT) partHAT->sprite = hat->image;

    // A figureType of 0 or 1 overrides the record: with 0 the sword shows even if slot 9 holds 1.
    // At -1 slot 9 decides, and anything but 1 there means the swordsman.
    const bool spearman = figureType >= 0 ? figureType == 1 : data->GetEquip(9) == 1;
    if (partWEA) partWEA->SetActive(!spearman);
    if (partSpear) partSpear->SetActive(spearman);
    eng::Object* shown = spearman ? partSpear.Get() : partWEA.Get();
    const CreateItems* worn =
        spearman ? Entry(data->itemWeaSpears, data->GetEquip(6)) : Entry(data->itemWeas, data->GetEquip(2));
    // With no matching item the chosen weapon is still shown, but keeps its built picture and
    // effects.
    if (worn) {
        SetGlow(shown, *worn, data->GetEquip(4));
        SetWeapon(shown, *worn);
    }
    if (goldText) SetTextGold();
}

void GameManagerTAM::CheckData() {
    if (eng::AppServices* services = GetWorld().GetService<eng::AppServices>()) {
        eng::PreferenceStore& preferences = services->Preferences();
        // Written only when absent, so a theme already picked is kept.
        if (!preferences.HasKey(kThemeKey)) preferences.SetInt(kThemeKey, 0);
    }
    if (GameManagerData* data = GameManagerData::Instance()) data->WriteData();
}

void GameManagerTAM::SetTextView() {
    const GameManagerData* data = GameManagerData::Instance();
    if (viewText && data) viewText->text = std::to_string(data->GetView()) + "/10";
}

void GameManagerTAM::SetTextGold() {
    const GameManagerData* data = GameManagerData::Instance();
    if (goldText && data) goldText->text = std::to_string(data->GetGold());
}

void GameManagerTAM::ChangeColor(int index) {
    // Stored before the range check, so it takes the new index even when no such colour exists and
    // the meshes keep their old one.
    colorIndex = index;
    const GameManagerData* data = GameManagerData::Instance();
    if (!data || index < 0 || index >= static_cast<int>(data->colorList.size())) return;
    for (const eng::Ref<eng::Stickman>& mesh : skinColor)
        if (mesh) mesh->color = data->colorList[static_cast<std::size_t>(index)];
}

void GameManagerTAM::SetEffect(int typeCharacter, const CreateItems& asset, int index) {
    // Goes by the caller's type alone, not by figureType or by which weapon is active; any value
    // but 1 means the sword.
    SetGlow(typeCharacter == 1 ? partSpear.Get() : partWEA.Get(), asset, index);
}

void GameManagerTAM::SetWeapon(eng::Object* wea, const CreateItems& asset) {
    eng::Object* picture = wea ? wea->Child(0) : nullptr;
    eng::Object* effectPoint = wea ? wea->Child(1) : nullptr;
    // Without an effect point the picture is left unchanged too.
    if (!picture || !effectPoint) return;
    if (auto* renderer = picture->GetComponent<eng::SpriteRenderer>()) renderer->sprite = asset.image;
    eng::Transform& point = effectPoint->GetTransform();
    // posEffect packs two things: x and y are the offset, z is the angle.
    point.localPosition = {asset.posEffect.x, asset.posEffect.y, 0.0f};
    point.SetLocalAngle(asset.posEffect.z);
}

void GameManagerTAM::SetGlow(eng::Object* wea, const CreateItems& asset, int index) {
    eng::Object* point = EffectPoint(wea);
    if (!point) return;
    const std::vector<eng::Object*>& effects = point->Children();
    for (int i = 0; i < static_cast<int>(effects.size()); ++i) {
        eng::Object* effect = effects[static_cast<std::size_t>(i)];
        // Index 2 among four effects leaves only child 2 active; an index outside the children
        // turns them all off.
        effect->SetActive(i == index);
        // Effect 0 is switched on like the others, but its particle scale is left alone.
        if (i != index || index <= 0) continue;
        // The weapon worn decides how large the glove's aura is.
        if (auto* particles = effect->GetComponent<eng::ParticleSystem>())
            particles->settings.shape.scale = asset.sizeEffect;
    }
}
