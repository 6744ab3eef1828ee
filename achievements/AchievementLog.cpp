/*
 * Turns one achievement definition into a filled row of the achievement screen and pays out its
 * reward when the row is claimed. AcceptAchievement copies the player's counters, has Filled build
 * the texts from the kKinds table, then takes the finished percent text as the test for
 * completion. A complete row adds its id to one of the screen's two lists, and a claimed one also
 * raises the shared cntAchivement; Achievement::Start reads these once all rows are spawned, for
 * its share text and Sort. ReceivedReward runs later, from the button's listener, and works on the
 * record rather than on the row's copy.
 */
#include "achievements/AchievementLog.h"

#include <algorithm>
#include <cstdio>

#include "achievements/Achievement.h"
#include "data/GameManagerAudio.h"
#include "data/GameManagerData.h"
#include "engine/core/Object.h"
#include "engine/core/Trace.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fighters/GameManagerTAM.h"

namespace {

// What each kind of achievement counts and how its row reads. {0} in the title is the tier;
// the description is `before` counter "/" target `after`.
struct Kind {
    const char* type;
    int kind;
    const char* title;
    const char* before;
    const char* after;
    // A pointer to member, so each table entry names the counter it reads and Filled needs no
    // switch over kinds.
    int MyAchievement::*counter;
    int icon;  // entry of spriteIcon; -1 keeps the row's own picture
};

constexpr Kind kKinds[] = {
    {"ITEM", 0, "Gold Miner ", "Collect ", " coin.", &MyAchievement::gold, 8},
    {"ITEM", 1, "Survival ", "Pick up ", " HP potion.", &MyAchievement::hp, -1},
    {"ITEM", 2, "Magical ", "Pick up ", " MP potion.", &MyAchievement::mp, -1},
    {"ITEM", 3, "Scroll ", "Pick up ", " scroll.", &MyAchievement::inc, -1},
    {"KILL", 0, "Stickman Killer ", "Kill ", " green stickman.", &MyAchievement::enemy1, 0},
    {"KILL", 1, "Spearman Killer ", "Kill ", " spearman.", &MyAchievement::enemy2, 1},
    {"KILL", 2, "Gaint Killer ", "Kill ", " Gaint.", &MyAchievement::enemy3, 2},
    {"KILL", 10, "White Knight Killer ", "Kill ", " White Knight.", &MyAchievement::boss1, 3},
    {"KILL", 11, "Minotaur Killer ", "Kill ", " Minotaur.", &MyAchievement::boss2, 4},
    {"KILL", 12, "Archie Killer ", "Kill ", " Archie.", &MyAchievement::boss3, 5},
    {"KILL", 13, "Ice King Killer ", "Kill ", " Ice King.", &MyAchievement::boss4, 6},
    {"KILL", 99, "Son of Dead ", "Dead ", " Times.", &MyAchievement::dead, 7},
};

// Type and kind form the key together: kind 0 is the gold counter under ITEM but enemy1 under
// KILL.
const Kind* FindKind(const AchimentData& data) {
    for (const Kind& k : kKinds)
        if (data.type == k.type && data.kind == k.kind) return &k;
    return nullptr;
}

void Show(const eng::Ref<eng::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void Tint(const eng::Ref<eng::Text>& label, const eng::Color& color) {
    if (label) label->color = color;
}

}  // namespace

float AchievementLog::CalculatorPercent(float progess, float target) {
    // Written as a negated test so that a NaN target is caught along with zero and negative ones,
    // before the division.
    if (!(target > 0.0f)) return 0.0f;
    return std::clamp(progess / target * 100.0f, 0.0f, 100.0f);
}

// Fills title, description and percent from the definition. False for a definition whose
// type is known but whose kind is not: such a row shows nothing of its own.
bool AchievementLog::Filled(const AchimentData& data) {
    // With percent left empty the row can't pass as complete, so AcceptAchievement locks its
    // button.
    if (data.type != "ITEM" && data.type != "KILL") {
        title.clear();
        description.clear();
        percent.clear();
        return true;
    }
    const Kind* kind = FindKind(data);
    if (!kind) return false;
    if (kind->icon >= 0 && icon && static_cast<std::size_t>(kind->icon) < spriteIcon.size())
        icon->sprite = spriteIcon[static_cast<std::size_t>(kind->icon)];
    // Reads the row's own copy, so AcceptAchievement must refresh mydata before it calls Filled.
    const int counter = mydata.*(kind->counter);
    title = kind->title + std::to_string(data.level);
    description = kind->before + std::to_string(counter) + "/" + std::to_string(data.target) + kind->after;
    char text[32];
    // 150 of 200 gives "75.0%"; 250 of 200 is clamped and gives "100.0%", the exact text
    // AcceptAchievement compares with.
    std::snprintf(text, sizeof text, "%.1f%%",
                  CalculatorPercent(static_cast<float>(counter), static_cast<float>(data.target)));
    percent = text;
    return true;
}

void AchievementLog::AcceptAchievement(const AchimentData& data) {
    GameManagerData* record = GameManagerData::Instance();
    if (record) mydata = record->GetAchivement();
    if (btn) {
        btn->onClick.RemoveAllListeners();
        // The definition is captured by value, so the listener doesn't depend on the caller's
        // reference when the click comes.
        btn->onClick.AddListener([this, data] { ReceivedReward(data); });
    }
    Filled(data);
    Show(achievementContents, description);
    Show(achievementTitle, title);

    Achievement* screen = Achievement::Instance();
    if (percent == "100.0%") {
        // Shortened only after the comparison, for display.
        percent = "100%";
        const std::vector<int>& completed = mydata.completed;
        if (std::find(completed.begin(), completed.end(), data.id) != completed.end()) {
            if (done) done->SetActive(true);
            if (GameManagerTAM* tam = GameManagerTAM::Instance()) tam->cntAchivement += 1.0f;
            if (screen) screen->questAlreadyDone.push_back(data.id);
            if (btn) btn->interactable = false;
        } else {
            // Sort matches these ids against row positions, so it has to wait until every row has
            // been accepted.
            if (screen) screen->questDone.push_back(data.id);
            if (btn) {
                btn->interactable = true;
                if (auto* image = btn->GetObject().GetComponent<eng::Image>()) image->color = cDone;
            }
            for (const auto* label : {&achimentGold, &achievementContents, &achievementTitle, &achimentPercent})
                Tint(*label, cDone);
            if (bg) bg->color = cDone;
        }
    } else {
        if (btn) btn->interactable = false;
        if (done) done->SetActive(false);
    }
    Show(achimentPercent, percent);
    Show(achimentGold, std::to_string(data.gold));
    // Tiers 0 to 2 have a tint; a level of 3 or more, or a negative one, leaves the icon's colour
    // alone.
    if (icon && data.level >= 0 && static_cast<std::size_t>(data.level) < cLevel.size())
        icon->color = cLevel[static_cast<std::size_t>(data.level)];
}

void AchievementLog::ReceivedReward(const AchimentData& data) {
    if (done) done->SetActive(true);
    if (btn) btn->interactable = false;
    GameManagerData* record = GameManagerData::Instance();
    if (!record) return;
    // Fetched afresh because mydata dates from when the row was filled, and other rows may have
    // been claimed since; a list built on it would lack their ids.
    std::vector<int> completed = record->GetAchivement().completed;
    // An id already in the list ends here, so a repeated call pays no second reward.
    if (std::find(completed.begin(), completed.end(), data.id) != completed.end()) return;
    completed.push_back(data.id);
    record->SetCompletedAchi(completed);
    record->SetGold(data.gold, true);
    if (GameManagerTAM* tam = GameManagerTAM::Instance()) tam->SetTextGold();
    // Called once the id and the gold are both set, so the claim and its reward go into the same
    // write.
    record->WriteData();
    if (GameManagerAudio* audio = GameManagerAudio::Instance()) audio->Play("AchiGold");
    eng::Trace::Emit("achievement_claimed", {{"id", data.id}, {"gold", data.gold}});
}
