#pragma once
// `expandCardData`: the card bag dialog's reply handler. While the dialog is open it listens for
// the card-limit reply (1705) and the prop-use reply (1702): a refusal goes to `onRefused` (the
// dialog shows the code's error text and stays), a success runs the action the dialog's button
// stored for that reply. The dialog's opening clears all three, so a reply no button of this opening asked for does
// nothing. The single instance lives in the module registry.
#include <functional>
#include <map>

#include "game/system/event/event_arg.h"

class ExpandCardData {
public:
    ~ExpandCardData();

    void Init();
    void Destroy();
    // Replaces the success action of that reply.
    void RegNetCallback(int protoId, std::function<void()> fn);
    void ClearCallbacks() {
        tCallBackFunc.clear();
        onRefused = nullptr;
    }
    void AddCardResp(const EventArg& reply);
    void UsePropResp(const EventArg& reply);

    std::map<int, std::function<void()>> tCallBackFunc;
    std::function<void(const engine::Value& reply)> onRefused;

private:
    void Answer(int protoId, const engine::Value& reply);

    bool registered_ = false;
};

ExpandCardData& expandCardData();
