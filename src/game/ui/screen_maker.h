#pragma once
// Screens that are new on every use (battle scenes, reward tables, pop-ups held only while shown)
// are reached through a maker registered in the catalogue like any other port: the catalogue
// holds the maker, and every Make gives a new screen that its caller owns.
//
//     RegisterNewScreen<FightRankPort>(mgr.Catalogue(), [] { return std::make_shared<FightRankUI>(); });
//     std::shared_ptr<FightRankPort> rank = NewScreen<FightRankPort>(mgr.Catalogue(), "ShowFightRank");
#include <functional>
#include <memory>
#include <string_view>

#include "game/ui/screen_catalogue.h"

template <typename Screen>
class ScreenMaker {
public:
    static constexpr std::string_view kScreenName = Screen::kScreenName;
    using Make = std::function<std::shared_ptr<Screen>()>;

    explicit ScreenMaker(Make make) : make_(std::move(make)) {}
    std::shared_ptr<Screen> New() const { return make_ ? make_() : nullptr; }

private:
    Make make_;
};

template <typename Screen>
void RegisterNewScreen(ScreenCatalogue& catalogue, typename ScreenMaker<Screen>::Make make) {
    catalogue.Register<ScreenMaker<Screen>>(
        [make = std::move(make)] { return std::make_unique<ScreenMaker<Screen>>(make); });
}

// A new screen, or nothing (with the catalogue's one log line naming `operation`) when none is
// registered or the maker made none.
template <typename Screen>
std::shared_ptr<Screen> NewScreen(ScreenCatalogue& catalogue, std::string_view operation) {
    auto* maker = catalogue.Get<ScreenMaker<Screen>>(operation);
    if (maker == nullptr) return nullptr;
    std::shared_ptr<Screen> made = maker->New();
    if (!made) ScreenCatalogue::ReportMissing(operation, Screen::kScreenName);
    return made;
}
