#pragma once
#include <cstdint>
#include <optional>

namespace eng {
class Button;
class Object;
class Random;
class World;
}  // namespace eng
class BotHands;
class ChangeEquipment;
struct BotSight;

// The bot's round between two fights. In the main menu it claims every achievement that
// pays, takes the free lucky spin, trains the fighter up to the newest map level's number
// (counted from 1, as a player who keeps up with the map would), and buys the cheapest item
// its gold covers after that; then it leaves the hands to the stage bot, which presses start
// and picks the newest level. When a run that came through the menu clears a level, it goes
// back to the menu from the stage (the map level panel's home button). Like the stage bot it acts
// only through the input: a click where a button shows, else the focus keys, each a reaction
// time after it sees what it answers, with a pause between two deeds for the screen to settle.
class MenuBot {
public:
    static constexpr float kSettle = 1.0f;  // seconds between two deeds: a panel opens in half of it
    static constexpr int kPatience = 120;   // deeds one chore may take before the bot moves on

    // Called by the stage bot once a frame, before it decides: true while the menu bot has
    // the hands this frame.
    bool Act(eng::World& world, const BotSight& sight, BotHands& hands, eng::Random& random);

private:
    enum class Chore { Claim, Spin, Train, Shop, Done };
    struct Pick {  // an item of the shop: page 0 hats, 1 weapons, 2 gloves
        int page = 0;
        int index = 0;
        int price = 0;
    };

    bool InMenu(eng::World& world, BotHands& hands);
    // One step of the chore under way; true once it is done (its panel may still be open:
    // the next chore closes it).
    bool DoChore(eng::World& world, BotHands& hands);
    bool LeaveStage(eng::World& world, BotHands& hands);
    bool Claim(eng::World& world, BotHands& hands);
    bool Spin(eng::World& world, BotHands& hands);
    bool Train(eng::World& world, BotHands& hands);
    bool Shop(eng::World& world, BotHands& hands);
    void Browse(const ChangeEquipment& shop, int page);

    // Shows `panel`, closing another one first; true once it is the open one.
    bool Open(eng::World& world, BotHands& hands, eng::Object* panel, const char* opener);
    // Closes whatever panel is open; true once the menu's own buttons show.
    bool CloseAll(eng::World& world, BotHands& hands);
    void Press(eng::World& world, BotHands& hands, const eng::Button* button);
    void PressAction(BotHands& hands, const char* action);
    void Deed();
    std::uint64_t Later();
    bool Ready() const { return m_clock >= m_nextDeed; }

    eng::Random* m_random = nullptr;
    std::uint64_t m_frame = 0;
    float m_frameSeconds = 1.0f / 60.0f;
    double m_clock = 0.0;
    double m_nextDeed = kSettle;  // a scene is looked at before anything in it is pressed
    Chore m_chore = Chore::Claim;
    int m_choreDeeds = 0;
    bool m_spun = false;
    int m_browsed = 0;  // shop pages looked through
    std::optional<Pick> m_pick;
};
