#pragma once
// `gUnionWarsMain`: the guild-war city map, module 1 of the guild-war frame. The eight cities
// with the initial of each holder and a mark on those the player's guild has applied to attack,
// the phase of the round (status image, cover, title) with a countdown to its end, and a popup
// of the tapped city where an officer applies to attack it. Built on the frame's first opening
// of the module, laid out again from every all-cities reply, closed with the frame.
#include <cstdint>

#include "engine/scheduler.h"
#include "engine/ui/widget.h"
#include "engine/value.h"
#include "game/ui/layout_lookups.h"

class UnionWarsMain {
public:
    static constexpr const char* kLayoutFile = "unionWarsMain.json";
    static constexpr int kCities = 8;
    static constexpr int kDefaultLimit = 5;
    static const LayoutLookups& Layout();

    // The phase of a round at `now` by the countdown rule: 1 not open, 2 preparation, 3 fight,
    // 0 past the fight's end; and the status image by the strict rule.
    static int PhaseAt(std::int64_t now, std::int64_t apply, std::int64_t fight, std::int64_t over);
    static const char* StatusImageAt(std::int64_t now, std::int64_t apply, std::int64_t fight, std::int64_t over);
    // The first character of a holder's name, by the UTF-8 first-byte rule.
    static std::string CheakCityName(const std::string& name);

    ~UnionWarsMain() { CloseUi(); }
    void Init();
    void GetData(const engine::Value& data);
    engine::Widget* GetRoot();
    void CloseUi();

    // What tests read back.
    int SelectIndex() const { return selectIndex; }
    std::int64_t ApplyCount() const { return currApplyCount; }
    std::int64_t CountdownLeft() const { return cutdowntime; }
    bool IsCounting() const { return TimerFunc != engine::kNoSchedule; }
    engine::Widget& W(const std::string& path) const;

private:
    void InitUi();
    void InitTouchEvent();
    void RefreshCountdownTime();
    void Tick();
    void StopCountdown();
    void InitAllCityPos();
    void InitAllCity();
    void TapCity(int cityId);
    void ShowCityInforOfSelectCity(bool show, const std::string& holder = {});
    void Apply();
    void MarkCity(int cityId);
    void setStatusUi();
    std::string HolderOf(int cityId) const;

    engine::RefPtr<engine::Widget> root;
    int selectIndex = 0;
    engine::Value nData = engine::Value::object();
    std::int64_t currApplyCount = 0;
    std::int64_t limitCount = kDefaultLimit;
    engine::ScheduleHandle TimerFunc = engine::kNoSchedule;
    std::int64_t cutdowntime = 0;
};

UnionWarsMain& gUnionWarsMain();
