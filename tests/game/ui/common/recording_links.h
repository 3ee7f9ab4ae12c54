/*
 * One call to RegisterRecordingLinks puts a recorder behind each of three ports, and the calls a
 * dialog then makes on them land in the caller's trace in the order they happen. The trace is held
 * by reference in the makers and in the recorders, so it must outlive their use.
 */
#pragma once
// Test controllers for the screens the shared dialogs lead to (store, training hall, dungeon
// hub): each appends "<who>:<what>" to one trace, so a test sees where a dialog's button went.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports_hub.h"
#include "game/ui/ui_ports_modules.h"

namespace dialog_test {

using Trace = std::vector<std::string>;

class RecordingStore : public StoreCtlPort {
public:
    explicit RecordingStore(Trace& trace) : trace_(trace) {}
    void Init() override { trace_.push_back("store:Init"); }
    engine::RefPtr<engine::Node> GetRoot() override { return root_; }
    void SelectOpenTab(int nIndex) override { trace_.push_back("store:tab " + std::to_string(nIndex)); }
    void WillOpen() override { trace_.push_back("store:WillOpen"); }
    void DidHide() override {}
    // Reports closed at all times, whatever was called before, so callers take the path for a
    // store that is not yet open.
    bool IsOpen() const override { return false; }

private:
    Trace& trace_;
    // Made with the recorder and kept, so each GetRoot gives the same node.
    engine::RefPtr<engine::Node> root_ = engine::MakeRef<engine::Layer>();
};

class RecordingTrain : public TrainMainCtlPort {
public:
    explicit RecordingTrain(Trace& trace) : trace_(trace) {}
    // Only the number is traced. The second argument is ignored.
    void Init(int nUId, const engine::Value&) override { trace_.push_back("train:Init " + std::to_string(nUId)); }
    engine::RefPtr<engine::Node> GetRoot() override { return nullptr; }
    void Destroy() override { trace_.push_back("train:Destroy"); }
    void HypeLinkToCardList(int tab) override { trace_.push_back("train:page " + std::to_string(tab)); }

private:
    Trace& trace_;
};

class RecordingCopyHub : public CopyCommonUIPort {
public:
    explicit RecordingCopyHub(Trace& trace) : trace_(trace) {}
    void SetFormMainUi(int mode, std::int64_t fubenId) override {
        trace_.push_back("copy:from main " + std::to_string(mode) + " " + std::to_string(fubenId));
    }
    void ReqDailyCopyInfo() override { trace_.push_back("copy:ReqDailyCopyInfo"); }
    // Left out of the trace on purpose of exact comparison: an added entry here would change the
    // lists that tests compare in full.
    void Init() override {}
    // Part, chapter and section are joined with dashes, so 1, 1, 1 is traced as "copy:stage
    // 1-1-1".
    void OpenStage(int part, int chapter, int section) override {
        trace_.push_back("copy:stage " + std::to_string(part) + "-" + std::to_string(chapter) + "-" + std::to_string(section));
    }

private:
    Trace& trace_;
};

// Registers makers only. A recorder comes into being when the catalogue runs its maker.
inline void RegisterRecordingLinks(UIMgr& mgr, Trace& trace) {
    mgr.Catalogue().Register<StoreCtlPort>([&trace] { return std::make_unique<RecordingStore>(trace); });
    mgr.Catalogue().Register<TrainMainCtlPort>([&trace] { return std::make_unique<RecordingTrain>(trace); });
    mgr.Catalogue().Register<CopyCommonUIPort>([&trace] { return std::make_unique<RecordingCopyHub>(trace); });
}

}  // namespace dialog_test
