#pragma once
// The summon data holder: it hears the draw reply (1703) while the summon screen shows, keeps
// the cards of the last successful draw in reply order, tells the screen through callback slot 1
// that a draw is done, and shows why a draw was refused. Owned by the summon screen's module
// object, so it lives as long as the module.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/value.h"
#include "game/system/event/event_arg.h"

// One drawn card: the reply's fields, then what the decoration adds from the design tables.
struct DrawnCard {
    std::int64_t attack = 0, cardId = 0, defence = 0, exp = 0, level = 0, quality = 0, userCardId = 0;
    std::array<std::int64_t, 3> skillIds{};  // skill1..skill3; 0 is the skill table's empty row
    // Decoration.
    std::int64_t camp = 0, rarity = 0, cardType = 0, wakeStage = 1;
    std::string name, resouname, smallresou;
    std::array<std::string, 3> skillname{};
    std::array<std::int64_t, 3> skillnamecolor{};  // the skill's rarity
};

class ValhallaData {
public:
    static constexpr int kCodeSuccess = 1000;
    static constexpr int kCodeLackDiamond = 1006;
    static constexpr int kCodeLackSoulStone = 1005;
    static constexpr int SHOW_LACK_DIAMOND = 1001;  // the common box of too few diamonds

    using DrawCallback = std::function<void(int code)>;

    ValhallaData() = default;
    ~ValhallaData();
    ValhallaData(const ValhallaData&) = delete;
    ValhallaData& operator=(const ValhallaData&) = delete;

    // Starts hearing the draw reply; a second call adds nothing.
    void Init();
    // Stops hearing it.
    void Destroy();
    // The last registration of a slot wins; slots are never cleared.
    void RegNetCallback(int slot, DrawCallback callback);
    // Doors 1 to 3: the soul stones piece1..piece3; door 4: diamonds. 0 for another door.
    static std::int64_t Getpiece(int door);
    // Rebuilds the drawn cards from the reply's list (not a list: none).
    void SetRespCalldata(const engine::Value& list);
    // Decorates the drawn cards from the card, card-art and skill tables and returns them.
    std::vector<DrawnCard>& GetCalltab();
    const std::vector<DrawnCard>& Callresptab() const { return callresptab_; }
    void CallSpriteResp(const EventArg& arg);

    engine::Vec2 oStartPos{};
    bool bDisplayStyle = false;  // the results list: false attack and defence, true skill names

private:
    std::vector<DrawnCard> callresptab_;
    std::map<int, DrawCallback> tNetCallbackFunc_;
};
