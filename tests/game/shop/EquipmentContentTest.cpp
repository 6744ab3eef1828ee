/*
 * Checks the packaged equipment definitions against the rules that the shop and the chest build
 * on. The definitions are loaded once for the whole suite from one resource store, and the tests
 * only read them. One test walks the hats, swords and spears, the other pairs each glove with its
 * icon and its particle effect.
 */
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "data/GameManagerData.h"
#include "engine/core/Log.h"
#include "engine/platform/JsonReader.h"
#include "engine/platform/ResourceStore.h"
#include "engine/render/ParticleSettings.h"
#include "scenes/EquipmentDefinitions.h"

namespace {

// The packaged shop: faults here would sell the wrong item, grant a bit nobody can see, or
// show a glove without its effect.
class EquipmentContent : public testing::Test {
protected:
    // Runs once before the first test, when the static store has already been constructed.
    static void SetUpTestSuite() { s_items = LoadEquipmentDefinitions(s_store); }
    static bool Exists(const std::string& path) { return s_store.ResolvePath(path).has_value(); }

    static eng::ResourceStore s_store;
    static EquipmentDefinitions s_items;
};

eng::ResourceStore EquipmentContent::s_store{INKBLADE_SOURCE_ASSETS};
EquipmentDefinitions EquipmentContent::s_items;

TEST_F(EquipmentContent, EveryListIsLongEnoughAndIndexedByPosition) {
    struct List {
        const char* name;
        const std::vector<CreateItems>* items;
        std::size_t least;
    };
    // The third value is the least number of items a list may have; longer lists pass as long as
    // their indexes fit the mask.
    for (const List& list : {List{"hats", &s_items.hats, 10}, List{"swords", &s_items.swords, 12},
                             List{"spears", &s_items.spears, 8}}) {
        SCOPED_TRACE(list.name);
        const std::vector<CreateItems>& items = *list.items;
        EXPECT_GE(items.size(), list.least);
        EXPECT_LE(items.size(), 32u) << "an index is a bit of a 32-bit mask";
        std::set<std::string> pictures;
        bool someForViewCoins = false;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const CreateItems& item = items[i];
            SCOPED_TRACE(item.name);
            EXPECT_EQ(item.index, static_cast<int>(i)) << "the chest grants by position, the shop tests by index";
            EXPECT_TRUE(Exists(item.icon)) << item.icon;
            EXPECT_TRUE(Exists(item.image)) << item.image;
            // insert reports false for a picture already in the set, so a second item with the
            // same image fails here.
            EXPECT_TRUE(pictures.insert(item.image).second) << "every item has a picture of its own";
            // The first item has no predecessor, so this branch also keeps items[i - 1] inside the
            // list.
            if (i == 0) {
                EXPECT_EQ(item.cost, 0) << "item 0 is a new player's";
            } else {
                EXPECT_GT(item.cost, items[i - 1].cost) << "prices rise along the list";
            }
            // Item 0 is left out because it costs nothing; at least one item that must be bought
            // has to be within reach of 10 view coins.
            someForViewCoins |= i > 0 && item.costView <= 10;
        }
        EXPECT_TRUE(someForViewCoins);
    }
    for (const CreateItems& weapon : s_items.swords) EXPECT_GT(weapon.sizeEffect.x, 0.0f) << weapon.name;
    for (const CreateItems& weapon : s_items.spears) EXPECT_GT(weapon.sizeEffect.x, 0.0f) << weapon.name;
}

TEST_F(EquipmentContent, EachGloveHasAnIconAPriceAndAnEffectOfItsOwn) {
    const std::vector<std::filesystem::path> icons = s_store.ListSprites(GameManagerData::kGloveSprites);
    EXPECT_GE(s_items.gloves.size(), 8u);
    // Stops the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(s_items.gloves.size(), icons.size()) << "one glove per icon of the glove folder";
    std::set<std::string> effects;
    for (std::size_t i = 0; i < s_items.gloves.size(); ++i) {
        const GloveDefinition& glove = s_items.gloves[i];
        SCOPED_TRACE(glove.name);
        // Position decides which icon a glove gets. In plain text order glow10 would come before
        // glow2, and the gloves from there on would show the wrong icons.
        EXPECT_EQ(icons[i].stem().string(), "glow" + std::to_string(i)) << "icons load in glove order";
        EXPECT_TRUE(effects.insert(glove.effect).second) << "not a recolour of another glove";
        // The capture has to exist before the load, as problems with an effect are looked for in
        // the log.
        eng::LogCapture log;
        eng::ParticleSettings::Load(s_store, glove.effect);
        // The message is built only when the check fails, and then there is a first line to print.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        if (i > 0) { EXPECT_GT(glove.cost, s_items.gloves[i - 1].cost); }
    }
    EXPECT_EQ(s_items.gloves.front().cost, 0);
}

}  // namespace
