#pragma once
// `MainStory`: plays a short scripted conversation over whatever screen shows. A black band rises,
// the speakers' portraits slide in from the sides, each line stays up for the larger of 4 s and
// 0.2 s per character unless the player taps, and at the end the speaking portrait leaves, the
// band drops, the layer goes and the caller's callback runs. A new player for every story; the
// screen manager's ShowStory makes it from "Story.json" and adds its layer to the top layer.
#include <functional>
#include <string>
#include <vector>

#include "engine/scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/value.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_base.h"
#include "game/ui/ui_ports_hub.h"

namespace engine {
class Armature;
}

class MainStory : public UIBase, public StoryPort {
public:
    static constexpr const char* kLayoutFile = "Story.json";
    static constexpr float kCurtainTime = 0.5f;
    static constexpr float kSlideTime = 0.3f;
    static constexpr float kMinLineTime = 4.0f;
    static constexpr float kTimePerChar = 0.2f;
    static constexpr int kAdviserDaji = 10641;
    static constexpr int kAdviserSiegfried = 10671;
    static const LayoutLookups& Layout();

    MainStory();
    ~MainStory() override;

    void Init(engine::RefPtr<engine::Widget> root) override;
    engine::Node* Show(const StoryShowArgs& args) override;
    bool IsGone() const override { return gone_; }
    void Destroy() override;

    // For tests and callers that look at the player's state.
    std::size_t LineCount() const { return lines_.size(); }
    std::size_t LineIndex() const { return index_; }
    int EntranceState() const { return entranceState_; }
    bool IsAnimating() const { return animating_; }
    bool IsFinished() const { return finished_; }
    float AutoDelay() const;

    // The name shown for the adviser, the adviser's and the player's large portrait names.
    static std::string AdviserName(std::int64_t adviserId);
    static std::string AdviserPortrait(std::int64_t adviserId);
    static std::string PlayerPortrait(std::int64_t sex);

private:
    void InitEvents() override;
    void AppendRange(std::int64_t first, std::int64_t last);
    void OpenCurtain();
    void NextSentence();
    void BodyGetInEff(const engine::Value& line);
    void AutoPlaySentence();
    void StopAutoTimer();
    void StoryFinish();
    void putDownBlackImage();
    std::int64_t CurrentSex() const;
    std::int64_t CurrentAdviser() const;
    void ShowPortrait(int side, const std::string& picture);

    std::vector<engine::Value> lines_;
    std::size_t index_ = 0;
    std::function<void()> finishCallback_;
    engine::ScheduleHandle autoTimer_ = engine::kNoSchedule;
    bool finished_ = false;
    bool gone_ = false;
    int entranceState_ = 0;
    bool leftEntered_ = false, rightEntered_ = false;
    bool animating_ = false;
    std::int64_t sex_ = 0, adviserId_ = 0;
    std::string lastText_;
    int type_ = 0;
    bool arrowLoaded_ = false;

    engine::ImageView* imgBg = nullptr;
    engine::Widget* panelStory = nullptr;
    engine::ImageView* imgBodyLeft = nullptr;
    engine::ImageView* imgBodyRight = nullptr;
    engine::Widget* downBlackImage = nullptr;
    engine::Button* btnSkip = nullptr;
    engine::Widget* panelDialog = nullptr;
    engine::Label* lblDialog = nullptr;
    engine::Label* lblName = nullptr;
    engine::Widget* jiantouPanel = nullptr;
    engine::Widget* leftNameImage = nullptr;
    engine::Label* leftNameLabel = nullptr;
    engine::Widget* rightNameImage = nullptr;
    engine::Label* rightNameLabel = nullptr;
};

// Registers the story player's maker and declares its layout.
class UIMgr;
void RegisterStoryScreens(UIMgr& mgr);
