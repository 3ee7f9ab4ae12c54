#pragma once
// `libraryInfoUI`: tab 1 of the data room, the player's record: cards against the bag size,
// the adviser's picture, attack and defence battles with their victory rates, the totals of the
// three teams, the two bosses' best attacks and ranks, and the weekly battle-points rank. The
// bag button opens the card-bag expansion, and the card count follows the bag size at once
// through the record observer. The adviser chooser is built by InitAdviserUI; its only opener
// stays hidden. Built by the data room on the tab's first showing, destroyed when it closes.
#include <cstdint>
#include <string>
#include <utility>

#include "game/data/user_info.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/library/library_base_ui.h"
#include "game/ui/library/library_custom_control.h"

class LibraryInfoUI : public LibraryBaseUI, public KeyObserver {
public:
    static constexpr const char* kLayoutFile = "LibraryInfo.json";
    static constexpr const char* kAdviserLayoutFile = "LibraryPInfoAdviser.json";

    LibraryInfoUI() = default;
    static const LayoutLookups& Layout();
    static const LayoutLookups& AdviserLayout();

    void InitControl() override;
    void InitData() override;
    void Destroy() override;
    void ObservedKeyChange(const std::string& key, const engine::Value& value) override;
    void InitAdviserUI();

    static std::string GetRank(const engine::Value& value);
    static std::int64_t GetVectoryRate(const FightCountEntry& counts);
    // {total attack, total defence} of one team.
    static std::pair<std::int64_t, std::int64_t> GetTeamTotalAttack(int teamType);

    // What tests read back.
    engine::Widget* GetAdviserRoot() const { return adviserRoot_.Get(); }
    CoverView* GetAdviserCarousel() const { return carousel_.Get(); }

private:
    void RefreshRecordPanel();
    void RefreshCardNum();
    void BtnChangeAdviser();
    void CloseAdviser();
    engine::Widget& W(const std::string& path) const;
    void SetLabel(const std::string& path, const std::string& text) const;

    bool observing_ = false;
    engine::RefPtr<engine::Widget> adviserRoot_;
    engine::RefPtr<engine::Node> adviserGroup_;
    engine::RefPtr<CoverView> carousel_;
};

LibraryInfoUI& libraryInfoUI();
