#pragma once
// What the team set screen, the card list picker's team delegate and the automatic formation
// pass to each other, `teamSetData`: the team type and position being filled, the card that
// stood there, the first opener's close callback and the mark of another team changed by a
// choice. One record for the whole run, never reset.
#include <cstdint>
#include <functional>
#include <optional>

#include "game/ui/team/team_base_data.h"

class TeamSetData : public TeamBaseData {
public:
    struct TeamInfo {
        std::optional<int> teamType;
        std::optional<int> position;
    };

    std::string_view ClassName() const override { return "TeamSetData"; }

    // Stores the type and, when a position is given, the position and the card standing there
    // (read from the stored teams); without a position both keep their values.
    void SetTeamInfo(int teamType, std::optional<int> position = std::nullopt);
    const TeamInfo& GetTeamInfo() const { return tTeamInfo; }
    // The card at the saved position when it was saved; nothing when the position was empty.
    std::optional<std::int64_t> GetLastUserCardId() const { return nUserCardId; }
    const std::function<void()>& GetCBFunc() const { return fCBFunc; }
    void SetCBFunc(std::function<void()> f) { fCBFunc = std::move(f); }
    bool IsNonCurTmUpdated() const { return bNonCurTeamUpdate; }
    void SetNonCurTmUpdated(bool b) { bNonCurTeamUpdate = b; }
    std::optional<int> GetNonCurTeamType() const { return nNonCurTeamType; }
    void SetNonCurTeamType(std::optional<int> t) { nNonCurTeamType = t; }

private:
    TeamInfo tTeamInfo;
    std::optional<std::int64_t> nUserCardId = 0;
    std::function<void()> fCBFunc;
    bool bNonCurTeamUpdate = false;
    std::optional<int> nNonCurTeamType;
};

TeamSetData& teamSetData();
