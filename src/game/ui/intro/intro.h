#pragma once
// `Intor` (`gIntor`): the animated prologue a new player sees before the opening dialogue. One
// armature animation clipped to the centred design area, with screen shakes and white flashes
// cued by its frame events and a "跳过" label in the top right corner; its end or the label
// removes the layer and calls the end callback once.
#include <functional>

#include "engine/clipping_node.h"
#include "engine/scene.h"
#include "engine/ui/touch_group.h"
#include "game/ui/ui_ports_hub.h"

class Intor : public IntroPort {
public:
    static constexpr const char* kArmature = "begin1016";
    static constexpr float kShakeStep = 0.05f;
    static constexpr float kShakeDistance = 20.0f;
    static constexpr float kFlashTime = 1.0f / 6;
    static constexpr float kSkipInset = 10.0f;

    Intor() = default;
    ~Intor() override;

    void Init(std::function<void()> callback) override;
    engine::Node* getIntroLayer() override { return layer_.Get(); }
    void DesToryAllRes() override;

    // Inner steps, reachable for tests.
    void CloseUI();
    void ZhenPingEff();
    void ShanPingEff();
    engine::ClippingNode* GetClippingNode() const { return clipping_.Get(); }
    engine::ColorLayer* GetFlashLayer() const { return flash_.Get(); }

private:
    engine::RefPtr<engine::TouchGroup> layer_;
    std::function<void()> callback_;
    engine::RefPtr<engine::ColorLayer> flash_;
    engine::RefPtr<engine::ClippingNode> clipping_;
    bool armatureLoaded_ = false;
};
