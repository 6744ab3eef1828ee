#pragma once
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"

// Holds the game status and type that every per-frame routine of the stage consults, and
// the map level picked on the map screen. Lives on the object that survives scene loads,
// so the chosen level reaches the stage.
class GM_CORE : public eng::Cloneable<GM_CORE> {
public:
    enum class GameStatus : int {
        BeforeGameStart = 0,
        GameInProgress = 1,
        Paused = 2,
        GameOver = 3,
        BornBoss = 4,
        BossBattle = 5,
        Watching = 6,
    };
    enum class GameType : int { Menu = 0, Main1 = 1 };

    static GM_CORE* Instance() { return instance.Get(); }

    GameStatus CurrentStatus() const { return m_CurrentStatus; }
    GameType CurrentType() const { return m_CurrentType; }
    virtual void SetStatus(GameStatus newStatus);
    virtual void SetType(GameType newType);

    int CurrentGameLevel = 1;

    void Awake() override;
    void Start() override;

    static const char* StatusName(GameStatus status);

private:
    GameStatus m_CurrentStatus = GameStatus::BeforeGameStart;
    GameType m_CurrentType = GameType::Menu;
    static eng::InstanceSlot<GM_CORE> instance;
};
